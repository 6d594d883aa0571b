#include "exec/scripts.h"

#include <charconv>

#include "model/text.h"

namespace dbv {
namespace {

const std::string kRule(48, '_');

constexpr std::string_view kRollbackQuestion =
    "Script execution terminated! You have the opportunity to manually change the script (by clicking the 'No' "
    "button).\r\n\r\n\tNOTIFICATION: improper changes might harm your database!\r\n\r\nDo you want to issue the "
    "rollback without manually changing the script?";
constexpr std::string_view kOutsideTransaction = "NOTIFICATION: Error ocurred outside the transaction!";

// Batches run as one command each, with the long time-out of the readers'
// statements: a rebuild of a big table may take its time.
constexpr int kBatchTimeoutSeconds = 65535;

void ExecuteOn(TDbConnection* connection, std::string_view sql) {
  if (connection == nullptr) throw EDatabaseError("no connection to the target database");
  connection->Execute(sql, kBatchTimeoutSeconds);
}

constexpr std::string_view kBeginBlock = "if (@@trancount = 0) begin transaction";
constexpr std::string_view kBeginTran = "begin tran";
constexpr std::string_view kCommitBlock = "while (@@trancount > 0) commit";
constexpr std::string_view kCommit = "commit";

}  // namespace

std::string ExecutionErrorText(std::string_view message, bool inTransaction) {
  std::string text = "Execution stopped due to:\r\n" + kRule + "\r\n\r\n";
  text.append(message);
  text += "\r\n" + kRule + "\r\n\r\n";
  text.append(inTransaction ? kRollbackQuestion : kOutsideTransaction);
  return text;
}

TTransactionEffect TransactionEffect(std::string_view batchText) {
  Lines lines = LinesFromText(batchText);
  StripComments(lines);
  NormalizeBlanks(lines);
  const std::string text = LinesText(lines);
  return {StartsWith(text, kBeginBlock) || StartsWith(text, kBeginTran),
          StartsWith(text, kCommitBlock) || StartsWith(text, kCommit)};
}

int ErrorLineInBatchOf(std::string_view message) {
  if (!StartsWith(message, "Line ")) return 1;
  const std::size_t colon = message.find(':');
  if (colon == std::string_view::npos) return 1;
  const std::string number = Trim(message.substr(5, colon - 5));
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc{} || end != number.data() + number.size() || value <= 0) return 1;
  return value;
}

TScripts::TScripts(TScriptDocument& document, TExecutionHost& host) : document_(document), host_(host) {}

void TScripts::Reset() {
  RunState = rsIdle;
  StopReason = srNone;
  CurrentBatch = 0;
  PreviousBatch = 0;
  TransactionStartBatch = 0;
  InTransaction = false;
  ErrorLineInBatch = 1;
}

int TScripts::BatchCount() const { return static_cast<int>(document_.BatchMarks.size()); }

int TScripts::BatchLine(int index) const {
  if (index < 0 || index >= BatchCount()) return -1;
  return document_.BatchMarks[static_cast<std::size_t>(index)]->Line;
}

const TLineMark* TScripts::CurrentBatchMark() const {
  if (CurrentBatch < 0 || CurrentBatch >= BatchCount()) return nullptr;
  return document_.BatchMarks[static_cast<std::size_t>(CurrentBatch)];
}

std::string TScripts::BatchText(int index) const {
  const int start = BatchLine(index);
  if (start < 0) return std::string(kEmptyBatchText);
  // A batch ends at the next go line or batch start. A breakpoint further down
  // (one disabled because its batch was merged into this one) is no end: the
  // lines below it belong to this batch and would otherwise never be sent.
  const TLineMark* next = document_.FirstMarkAfter(
      start, [](const TLineMark& mark) { return mark.Kind == mkGo || mark.Kind == mkBatchStart; });
  const int end = next != nullptr ? next->Line - 1 : document_.LineCount();
  std::string text;
  for (int line = start; line <= end; ++line) text += document_.Line(line) + "\r\n";
  return text;
}

void TScripts::TrackTransaction(int index, const std::string& text, TExecutionResultRec& result) {
  const TTransactionEffect effect = TransactionEffect(text);
  result.BeginsTransaction = effect.Begins;
  result.EndsTransaction = effect.Ends;
  if (effect.Begins) {
    TransactionStartBatch = index;
    InTransaction = true;
  } else if (effect.Ends) {
    CommitBatch = index;
    InTransaction = false;
  }
}

void TScripts::RecordError(int startLine, const std::string& message, TExecutionResultRec& result) {
  RunState = rsStopped;
  StopReason = srError;
  result.Success = false;
  result.ErrorMessage = message;
  ErrorLineInBatch = ErrorLineInBatchOf(message);
  ErrorLine = startLine + ErrorLineInBatch - 1;
}

void TScripts::RecordTermination(int startLine, TExecutionResultRec& result) {
  terminateRequested_ = false;
  RecordError(startLine, std::string(kTerminatedByUser), result);
  StopReason = srTerminated;
}

void TScripts::ExecuteBatch(int index, TExecutionResultRec& result) {
  host_.SetExecuted();
  host_.Repaint();
  result = {};
  const int startLine = BatchLine(index);
  if (startLine > 0 && document_.FindMark(startLine, mkBreakpoint) != nullptr && RunState != rsStopped) {
    result.AtBreakpoint = true;
    result.Success = true;
    RunState = rsStopped;
    StopReason = srBreakpoint;
    return;
  }
  RunState = rsRunning;
  host_.ProcessMessages();
  ErrorLineInBatch = 1;
  // A termination asked for meanwhile stops the run before this batch is sent.
  if (terminateRequested_) {
    RecordTermination(startLine, result);
    return;
  }
  const std::string text = BatchText(index);
  TrackTransaction(index, text, result);
  try {
    ExecuteOn(connection_, text);
  } catch (const std::exception& error) {
    // A batch cancelled on the server by Terminate is the user's termination.
    if (terminateRequested_)
      RecordTermination(startLine, result);
    else
      RecordError(startLine, error.what(), result);
    host_.BatchExecuted(index, result);
    return;
  }
  result.Success = true;
  if (CurrentBatch < BatchCount() - 1) {
    PreviousBatch = CurrentBatch;
    ++CurrentBatch;
    CurrentBatchLine = BatchLine(CurrentBatch);
  } else {
    RunState = rsFinished;
  }
  host_.BatchExecuted(index, result);
}

void TScripts::Rollback(TExecutionResultRec& result, bool tell) {
  try {
    ExecuteOn(connection_, kRollbackStatement);
  } catch (const std::exception& error) {
    // The transaction's fate is unknown: the execution point stays where it is.
    host_.ShowError("Rollback failed:\r\n" + std::string(error.what()));
    return;
  }
  result.RolledBack = true;
  CurrentBatch = TransactionStartBatch;
  if (tell) host_.ShowInformation(std::string(kRollbackIssued));
}

void TScripts::ReportFailure(TExecutionResultRec& result) {
  host_.ShowErrorPane(result.ErrorMessage);
  const std::string text = ExecutionErrorText(result.ErrorMessage, InTransaction);
  if (!InTransaction) {
    host_.ShowError(text);
    return;
  }
  if (host_.ConfirmRollback(text)) Rollback(result, true);
}

void TScripts::Step() {
  StopReason = srNone;
  TExecutionResultRec result;
  if (terminateRequested_) {
    RecordTermination(BatchLine(CurrentBatch), result);
    ReportFailure(result);
  } else {
    ExecuteCurrent(result);
    if (!result.Success) ReportFailure(result);
  }
  const int caretLine = result.Success ? BatchLine(CurrentBatch) : ErrorLine;
  if (caretLine > 0) host_.MoveCaret(caretLine);
  host_.Repaint();
  lastResult_ = std::move(result);
}

void TScripts::StepCommand() {
  if (RunState == rsFinished) return;
  RunState = rsStopped;  // passes over a breakpoint on the current batch
  Step();
  if (RunState == rsFinished)
    Finish();
  else
    RunState = rsStopped;
}

void TScripts::Run() {
  if (RunState == rsFinished) return;
  host_.HideErrorPane();
  host_.RunButtons(true);
  RunState = rsStopped;  // passes over a breakpoint on the current batch
  for (;;) {
    Step();
    if (RunState == rsFinished) break;
    if (lastResult_.AtBreakpoint || !lastResult_.Success || host_.PauseDown()) {
      RunState = rsStopped;
      host_.RunButtons(false);
      return;
    }
  }
  Finish();
}

void TScripts::Terminate() {
  if (!IsActive()) return;
  terminateRequested_ = true;
  host_.TerminatePressed();
  if (RunState == rsStopped) {
    Step();
  } else if (connection_ != nullptr) {
    connection_->Cancel();  // the batch being sent stops on the server
  }
}

void TScripts::LoadScript(std::string_view text) {
  document_.SetText(text);
  host_.HideErrorPane();
  terminateRequested_ = false;
  Reset();
}

void TScripts::Finish() {
  host_.ScriptFinished();
  host_.ShowInformation(std::string(kScriptFinished));
}

}  // namespace dbv
