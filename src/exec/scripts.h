#pragma once
// The script execution engine: runs the batches of a scanned script document
// one at a time on the target connection, follows the script's own
// transaction statements, stops on errors, breakpoints, a pause and a
// termination request, and on an error inside a transaction offers to roll
// back to the batch that began it. Everything the user sees or answers goes
// through a TExecutionHost (the execution view, or the command line).

#include <cstdint>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "exec/script_document.h"

namespace dbv {

enum TRunState : std::uint8_t { rsIdle = 0, rsRunning = 1, rsStopped = 2, rsFinished = 3 };
enum TStopReason : std::uint8_t { srError = 0, srBreakpoint = 1, srTerminated = 2, srNone = 3 };

// Messages of the engine.
inline constexpr std::string_view kTerminatedByUser = "Execution terminated by the user";
inline constexpr std::string_view kRollbackIssued =
    "Rollback issued. Execution point returned to the beginning of transaction.";
inline constexpr std::string_view kScriptFinished = "Synchronization script executed successfully.";
inline constexpr std::string_view kRollbackStatement = "while (@@trancount > 0) rollback";
inline constexpr std::string_view kEmptyBatchText = "print '0'";

// The text shown for a failed step: the message framed by rules, then inside a
// transaction the rollback question, outside it the notification.
std::string ExecutionErrorText(std::string_view message, bool inTransaction);

// How a batch's text touches the transaction, judged on its start after
// comments are removed and blanks normalised.
struct TTransactionEffect {
  bool Begins = false;
  bool Ends = false;
};
TTransactionEffect TransactionEffect(std::string_view batchText);

// The 1-based line within a batch that an error message names ("Line N: ..."),
// 1 when it names none.
int ErrorLineInBatchOf(std::string_view message);

struct TExecutionResultRec {
  bool Success = false;
  bool AtBreakpoint = false;
  bool BeginsTransaction = false;
  bool EndsTransaction = false;
  bool RolledBack = false;
  std::string ErrorMessage;
};

// The view side of the engine. Every member has a harmless default except the
// three dialogs.
class TExecutionHost {
 public:
  virtual ~TExecutionHost() = default;
  // Lets pending window messages (pause and terminate clicks) through.
  virtual void ProcessMessages() {}
  virtual void Repaint() {}
  // A batch has been executed (the error highlight depends on it).
  virtual void SetExecuted() {}
  virtual void ShowErrorPane(const std::string& /*message*/) {}
  virtual void HideErrorPane() {}
  // The error dialog inside a transaction: true means "roll back".
  virtual bool ConfirmRollback(const std::string& text) = 0;
  // The error dialog outside a transaction.
  virtual void ShowError(const std::string& text) = 0;
  virtual void ShowInformation(const std::string& text) = 0;
  virtual void MoveCaret(int /*line*/) {}
  // Pause button state, read by the run loop after each step.
  virtual bool PauseDown() { return false; }
  // Run started (true) or stopped before the end (false): button states.
  virtual void RunButtons(bool /*running*/) {}
  // The terminate button was pressed by Terminate().
  virtual void TerminatePressed() {}
  // After every executed batch (not after a stop at a breakpoint).
  virtual void BatchExecuted(int /*index*/, const TExecutionResultRec& /*result*/) {}
  // The script has run to its end: disable the commands and external buttons.
  virtual void ScriptFinished() {}
};

class TScripts {
 public:
  TScripts(TScriptDocument& document, TExecutionHost& host);

  // The target connection (not owned); none makes every batch fail.
  void SetConnection(TDbConnection* connection) { connection_ = connection; }
  TDbConnection* Connection() const { return connection_; }

  void Reset();
  int BatchCount() const;
  // Line of a batch-start mark, -1 outside 0..count-1.
  int BatchLine(int index) const;
  const TLineMark* CurrentBatchMark() const;
  bool IsActive() const { return RunState == rsRunning || RunState == rsStopped; }
  // The batch's lines, each followed by CR LF; `print '0'` outside 0..count-1.
  std::string BatchText(int index) const;

  void ExecuteBatch(int index, TExecutionResultRec& result);
  void ExecuteCurrent(TExecutionResultRec& result) { ExecuteBatch(CurrentBatch, result); }
  // Rolls the connection's transaction back and returns the execution point
  // to the batch that began it; `tell` shows the confirmation.
  void Rollback(TExecutionResultRec& result, bool tell);

  // The commands of the view.
  // Step: one batch (F8). Does nothing once the script has finished.
  void StepCommand();
  // Run: batch after batch until the end, a breakpoint, an error, a
  // termination or the pause button (F5).
  void Run();
  // Terminate (Shift+F5): asks a running loop to stop; served at once when
  // stopped. A batch being sent meanwhile is cancelled on the connection,
  // and one not sent yet is not sent.
  void Terminate();
  // A new script: replaces the document's text and resets the engine.
  void LoadScript(std::string_view text);

  // One step as the run loop makes it; the outcome is in LastResult.
  void Step();

  bool TerminationRequested() const { return terminateRequested_; }
  const TExecutionResultRec& LastResult() const { return lastResult_; }

  int CurrentBatch = 0;
  TRunState RunState = rsIdle;
  int PreviousBatch = 0;
  int TransactionStartBatch = 0;
  TStopReason StopReason = srNone;
  int CurrentBatchLine = 0;
  bool InTransaction = false;
  int CommitBatch = 0;
  int ErrorLineInBatch = 1;
  int ErrorLine = 0;

 private:
  void TrackTransaction(int index, const std::string& text, TExecutionResultRec& result);
  void RecordError(int startLine, const std::string& message, TExecutionResultRec& result);
  void RecordTermination(int startLine, TExecutionResultRec& result);
  // Shows the error dialog for a failed step and rolls back on Yes.
  void ReportFailure(TExecutionResultRec& result);
  void Finish();

  TScriptDocument& document_;
  TExecutionHost& host_;
  TDbConnection* connection_ = nullptr;
  bool terminateRequested_ = false;
  TExecutionResultRec lastResult_;
};

}  // namespace dbv
