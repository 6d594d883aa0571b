/*
 * Runs a scanned script one batch at a time as a small state machine. Each command sets phase_ and
 * calls Drive, which calls Advance until the phase waits on the sender or reaches Idle; the
 * sender's done callback stores outcome_, sets the answered phase and enters Drive again.
 * BeginBatch builds the batch text from the document's batch marks, records its transaction effect
 * and sends it. TakeBatchOutcome moves CurrentBatch on or records the error, ReportFailure may
 * send the rollback, and EndStep keeps the result in lastResult_ and decides whether a run goes
 * on. Abandon swaps alive_ so that late answers of a given-up command are dropped.
 */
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

// Throws when no connection is set, so every batch then fails through the sender's catch with this
// message instead of being sent.
void ExecuteOn(TDbConnection* connection, std::string_view sql) {
  if (connection == nullptr) throw EDatabaseError("no connection to the target database");
  connection->Execute(sql, kBatchTimeoutSeconds);
}

// Prefixes tested against the cleaned batch text; "begin tran" also matches "begin transaction"
// and "commit" also matches "commit transaction".
constexpr std::string_view kBeginBlock = "if (@@trancount = 0) begin transaction";
constexpr std::string_view kBeginTran = "begin tran";
constexpr std::string_view kCommitBlock = "while (@@trancount > 0) commit";
constexpr std::string_view kCommit = "commit";

}  // namespace

// Builds the message, then a rule of 48 underscores, the error, the rule again, and then the
// rollback question or the notification, with CR LF breaks throughout.
std::string ExecutionErrorText(std::string_view message, bool inTransaction) {
  std::string text = "Execution stopped due to:\r\n" + kRule + "\r\n\r\n";
  text.append(message);
  text += "\r\n" + kRule + "\r\n\r\n";
  text.append(inTransaction ? kRollbackQuestion : kOutsideTransaction);
  return text;
}

// Only the start of the text counts, so a batch that begins with other statements has no effect
// even if it opens a transaction later. The begin and commit prefixes start differently, so at
// most one of Begins and Ends is true.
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

namespace {

// Sends on the connection at once, on the caller's thread.
class TDirectSender : public TBatchSender {
 public:
  // Send calls done before it returns, so the engine's Drive loop picks up the answer. running_ is
  // true only while Execute runs, so Cancel outside a send does nothing.
  explicit TDirectSender(TDbConnection* connection) : connection_(connection) {}

  void Send(std::string sql, Done done) override {
    std::optional<std::string> error;
    running_ = true;
    try {
      ExecuteOn(connection_, sql);
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    running_ = false;
    done(std::move(error));
  }

  void Cancel() override {
    if (running_ && connection_ != nullptr) connection_->Cancel();
  }

 private:
  TDbConnection* connection_;
  bool running_ = false;
};

}  // namespace

// Until SetConnection is called, the direct sender has no connection and every batch fails with
// the no-connection error.
TScripts::TScripts(TScriptDocument& document, TExecutionHost& host)
    : document_(document), host_(host), direct_(std::make_unique<TDirectSender>(nullptr)), sender_(direct_.get()) {}

// Any callback still held by a sender has its own copy of this flag and returns without touching
// the destroyed engine.
TScripts::~TScripts() { *alive_ = false; }

// The old direct sender is destroyed here, so sender_ is repointed when it was the direct one; an
// external sender stays in use.
void TScripts::SetConnection(TDbConnection* connection) {
  const bool direct = sender_ == direct_.get();
  connection_ = connection;
  direct_ = std::make_unique<TDirectSender>(connection);
  if (direct) sender_ = direct_.get();
}

void TScripts::SetSender(TBatchSender* sender) { sender_ = sender != nullptr ? sender : direct_.get(); }

// CommitBatch, CurrentBatchLine, ErrorLine and lastResult_ keep their values.
void TScripts::Reset() {
  RunState = rsIdle;
  StopReason = srNone;
  CurrentBatch = 0;
  PreviousBatch = 0;
  TransactionStartBatch = 0;
  InTransaction = false;
  ErrorLineInBatch = 1;
}

// Counts the batch-start marks the document's last scan collected; with no scan this is 0 and
// BatchLine returns -1 for every index.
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

// TransactionStartBatch is where a rollback returns to. A batch that neither begins nor ends a
// transaction leaves InTransaction as it was.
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

// Clearing the request means it is served once. srTerminated overrides the srError that
// RecordError sets.
void TScripts::RecordTermination(int startLine, TExecutionResultRec& result) {
  terminateRequested_ = false;
  RecordError(startLine, std::string(kTerminatedByUser), result);
  StopReason = srTerminated;
}

// ---- commands ------------------------------------------------------------------

void TScripts::Step() {
  // Unlike StepCommand, it neither refuses a finished script nor forces rsStopped, so an enabled
  // breakpoint on the current batch stops it unless the engine is already stopped.
  if (Busy()) return;
  Start(TCommandKind::Single);
}

void TScripts::StepCommand() {
  if (RunState == rsFinished || Busy()) return;
  RunState = rsStopped;  // passes over a breakpoint on the current batch
  Start(TCommandKind::Step);
}

void TScripts::Run() {
  if (RunState == rsFinished || Busy()) return;
  // The error pane of an earlier failure goes before the run starts.
  host_.HideErrorPane();
  host_.RunButtons(true);
  RunState = rsStopped;  // passes over a breakpoint on the current batch
  Start(TCommandKind::Run);
}

void TScripts::Terminate() {
  // While an error is being reported or rolled back the command ends by itself.
  const bool reporting =
      phase_ == TPhase::StepFailed || phase_ == TPhase::RollbackSending || phase_ == TPhase::RollbackDone;
  // Nothing to stop when the engine is idle or finished.
  if (!IsActive() || reporting) return;
  terminateRequested_ = true;
  host_.TerminatePressed();
  // The cancelled batch's done reports an error, which TakeBatchOutcome turns into a termination
  // because the request is set. In other busy phases, BeginStep or BeginBatch picks up the flag.
  if (phase_ == TPhase::BatchSending) {
    sender_->Cancel();  // the batch being sent stops on the server
  } else if (!Busy() && RunState == rsStopped) {
    Start(TCommandKind::Single);  // reported at once
  }
}

// SetText deletes every mark; the engine returns to rsIdle with batch 0 current, and a pending
// termination request is dropped.
void TScripts::LoadScript(std::string_view text) {
  document_.SetText(text);
  host_.HideErrorPane();
  terminateRequested_ = false;
  Reset();
}

// The fresh flag makes the cancelled batch's callback see false and return, while later commands
// get a live flag. Drive does not run, so the host hears no CommandEnded. Afterwards IsActive is
// true (rsStopped).
void TScripts::Abandon() {
  if (!Busy()) return;
  if (phase_ == TPhase::BatchSending) sender_->Cancel();
  *alive_ = false;
  alive_ = std::make_shared<bool>(true);
  phase_ = TPhase::Idle;
  terminateRequested_ = false;
  RunState = rsStopped;
  StopReason = srTerminated;
}

void TScripts::Finish() {
  host_.ScriptFinished();
  host_.ShowInformation(std::string(kScriptFinished));
}

// ---- the steps -------------------------------------------------------------------

void TScripts::Start(TCommandKind kind) {
  command_ = kind;
  phase_ = TPhase::StepStart;
  Drive();
}

// Moves the command on until it waits for the sender or is done. A sender
// that answers at once calls back into Drive from Send: the loop below then
// goes on with the answer instead of nesting a second loop.
void TScripts::Drive() {
  if (driving_) return;
  driving_ = true;
  while (phase_ != TPhase::Idle && phase_ != TPhase::BatchSending && phase_ != TPhase::RollbackSending) Advance();
  driving_ = false;
  // When the loop stopped to wait for a sender, CommandEnded comes later from the Drive call in
  // the sender's callback.
  if (phase_ == TPhase::Idle) host_.CommandEnded();
}

void TScripts::Advance() {
  switch (phase_) {
    case TPhase::StepStart: BeginStep(); break;
    case TPhase::BatchDone: TakeBatchOutcome(); break;
    case TPhase::StepFailed: ReportFailure(); break;
    case TPhase::RollbackDone: TakeRollbackOutcome(); break;
    case TPhase::StepEnd: EndStep(); break;
    case TPhase::Idle:
    case TPhase::BatchSending:
    case TPhase::RollbackSending: break;
  }
}

// phase_ is set before sending because a direct sender answers inside Send, and the callback
// accepts only an answer that finds the engine still in `waiting`. An answer after Abandon or a
// repeated answer is dropped.
void TScripts::Send(std::string sql, TPhase waiting, TPhase answered) {
  phase_ = waiting;
  sender_->Send(std::move(sql), [this, alive = alive_, waiting, answered](std::optional<std::string> error) {
    if (!*alive || phase_ != waiting) return;
    outcome_ = std::move(error);
    phase_ = answered;
    Drive();
  });
}

// A termination asked for while stopped is recorded against the current batch's start line, and
// nothing is sent.
void TScripts::BeginStep() {
  StopReason = srNone;
  step_ = {};
  if (terminateRequested_) {
    RecordTermination(BatchLine(CurrentBatch), step_);
    phase_ = TPhase::StepFailed;
    return;
  }
  BeginBatch();
}

void TScripts::BeginBatch() {
  host_.SetExecuted();
  host_.Repaint();
  stepBatch_ = CurrentBatch;
  stepStartLine_ = BatchLine(stepBatch_);
  // Only enabled breakpoints stop, and only when the engine is not already stopped. Run and
  // StepCommand set rsStopped first, so the batch they stand on is sent; a run stopped at batch 2
  // sends batch 2 on Run and stops again at a breakpoint on batch 3. stepStartLine_ > 0 skips an
  // empty batch list.
  if (stepStartLine_ > 0 && document_.FindMark(stepStartLine_, mkBreakpoint) != nullptr && RunState != rsStopped) {
    step_.AtBreakpoint = true;
    step_.Success = true;
    RunState = rsStopped;
    StopReason = srBreakpoint;
    phase_ = TPhase::StepEnd;
    return;
  }
  RunState = rsRunning;
  ErrorLineInBatch = 1;
  // A termination asked for meanwhile stops the run before this batch is sent.
  if (terminateRequested_) {
    RecordTermination(stepStartLine_, step_);
    phase_ = TPhase::StepFailed;
    return;
  }
  // Tracked before sending, so InTransaction already reflects this batch when its failure is
  // reported.
  std::string text = BatchText(stepBatch_);
  TrackTransaction(stepBatch_, text, step_);
  Send(std::move(text), TPhase::BatchSending, TPhase::BatchDone);
}

void TScripts::TakeBatchOutcome() {
  // On failure CurrentBatch does not move, so the next step sends the failed batch again.
  if (outcome_) {
    // A batch cancelled on the server by Terminate is the user's termination.
    if (terminateRequested_)
      RecordTermination(stepStartLine_, step_);
    else
      RecordError(stepStartLine_, *outcome_, step_);
    host_.BatchExecuted(stepBatch_, step_);
    phase_ = TPhase::StepFailed;
    return;
  }
  step_.Success = true;
  // After the last batch, CurrentBatch stays on it and the script counts as finished.
  if (CurrentBatch < BatchCount() - 1) {
    PreviousBatch = CurrentBatch;
    ++CurrentBatch;
    CurrentBatchLine = BatchLine(CurrentBatch);
  } else {
    RunState = rsFinished;
  }
  host_.BatchExecuted(stepBatch_, step_);
  phase_ = TPhase::StepEnd;
}

// The error dialog of a failed step; inside a transaction Yes rolls back.
void TScripts::ReportFailure() {
  // StepEnd is set first so that a declined rollback ends the step; Send overwrites it with
  // RollbackSending. Terminations come here too, so inside a transaction they also offer the
  // rollback.
  host_.ShowErrorPane(step_.ErrorMessage);
  const std::string text = ExecutionErrorText(step_.ErrorMessage, InTransaction);
  phase_ = TPhase::StepEnd;
  if (!InTransaction) {
    host_.ShowError(text);
    return;
  }
  if (host_.ConfirmRollback(text)) Send(std::string(kRollbackStatement), TPhase::RollbackSending, TPhase::RollbackDone);
}

// A failed rollback leaves CurrentBatch unchanged. After a successful one, the next step resends
// the batch that began the transaction; InTransaction stays set until that batch runs.
void TScripts::TakeRollbackOutcome() {
  phase_ = TPhase::StepEnd;
  if (outcome_) {
    // The transaction's fate is unknown: the execution point stays where it is.
    host_.ShowError("Rollback failed:\r\n" + *outcome_);
    return;
  }
  step_.RolledBack = true;
  CurrentBatch = TransactionStartBatch;
  host_.ShowInformation(std::string(kRollbackIssued));
}

void TScripts::EndStep() {
  // After success (including a breakpoint stop) the caret goes to the now-current batch's start,
  // after a failure to the error line; -1 from an empty batch list moves nothing.
  const int caretLine = step_.Success ? BatchLine(CurrentBatch) : ErrorLine;
  if (caretLine > 0) host_.MoveCaret(caretLine);
  host_.Repaint();
  lastResult_ = std::move(step_);
  step_ = {};
  phase_ = TPhase::Idle;
  // A Single step leaves RunState as the step set it. A Run goes on by setting StepStart, which
  // the Drive loop that called EndStep picks up, so with a direct sender the whole run happens in
  // one loop.
  switch (command_) {
    case TCommandKind::Single: return;
    case TCommandKind::Step:
      if (RunState == rsFinished)
        Finish();
      else
        RunState = rsStopped;
      return;
    case TCommandKind::Run:
      if (RunState == rsFinished) {
        Finish();
      } else if (lastResult_.AtBreakpoint || !lastResult_.Success || host_.PauseDown()) {
        RunState = rsStopped;
        host_.RunButtons(false);
      } else {
        phase_ = TPhase::StepStart;
      }
      return;
  }
}

}  // namespace dbv
