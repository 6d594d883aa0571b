#pragma once
// The script execution engine: runs the batches of a scanned script document
// one at a time on the target connection, follows the script's own
// transaction statements, stops on errors, breakpoints, a pause and a
// termination request, and on an error inside a transaction offers to roll
// back to the batch that began it. Everything the user sees or answers goes
// through a TExecutionHost (the execution view, or the command line).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "db/connection.h"
#include "db/query.h"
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
// Batches run as one command each, with the long time-out of the readers'
// statements: a rebuild of a big table may take its time.
inline constexpr int kBatchTimeoutSeconds = kReadCommandTimeout;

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

// How the engine sends a batch. The window sends it off its own thread and
// answers later; the command line sends it at once.
class TBatchSender {
 public:
  // The batch's outcome: the error message, or none when it ran.
  using Done = std::function<void(std::optional<std::string> error)>;

  virtual ~TBatchSender() = default;
  // Sends `sql`; `done` runs exactly once, before Send returns or later on
  // the thread that called Send.
  virtual void Send(std::string sql, Done done) = 0;
  // Asks the server to stop the batch on its way; its `done` then reports
  // the failure.
  virtual void Cancel() = 0;
};

// The view side of the engine. Every member has a harmless default except the
// three dialogs.
class TExecutionHost {
 public:
  virtual ~TExecutionHost() = default;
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
  // A command (run, step, terminate) has done all it will do: no batch of it
  // is on its way any more.
  virtual void CommandEnded() {}
};

class TScripts {
 public:
  TScripts(TScriptDocument& document, TExecutionHost& host);
  ~TScripts();

  // The target connection (not owned), on which batches are sent at once;
  // none makes every batch fail.
  void SetConnection(TDbConnection* connection);
  TDbConnection* Connection() const { return connection_; }
  // Sends the batches through `sender` instead (not owned); none goes back
  // to the connection.
  void SetSender(TBatchSender* sender);

  void Reset();
  int BatchCount() const;
  // Line of a batch-start mark, -1 outside 0..count-1.
  int BatchLine(int index) const;
  const TLineMark* CurrentBatchMark() const;
  bool IsActive() const { return RunState == rsRunning || RunState == rsStopped; }
  // The batch's lines, each followed by CR LF; `print '0'` outside 0..count-1.
  std::string BatchText(int index) const;

  // The commands of the view. With a sender that answers later they return
  // at once and the host hears CommandEnded when they are done; meanwhile
  // only Terminate is taken.
  // Step: one batch (F8). Does nothing once the script has finished.
  void StepCommand();
  // Run: batch after batch until the end, a breakpoint, an error, a
  // termination or the pause button (F5).
  void Run();
  // Terminate (Shift+F5): asks a running loop to stop; served at once when
  // stopped. A batch being sent meanwhile is cancelled on the server, and
  // one not sent yet is not sent.
  void Terminate();
  // A new script: replaces the document's text and resets the engine.
  void LoadScript(std::string_view text);
  // Gives up the command under way without reporting anything (its view is
  // going): a batch on its way is cancelled on the server and its outcome
  // ignored; the run counts as terminated.
  void Abandon();

  // One step as the run loop makes it; the outcome is in LastResult.
  void Step();

  // A command is under way (a batch or the rollback may be on its way).
  bool Busy() const { return phase_ != TPhase::Idle; }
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
  // Where a command stands; Drive moves it on until it has to wait for the sender.
  enum class TPhase : std::uint8_t {
    Idle,
    StepStart,      // the next step begins
    BatchSending,   // waits for the batch's outcome
    BatchDone,      // the batch's outcome is in
    StepFailed,     // the error dialog is due
    RollbackSending,
    RollbackDone,
    StepEnd,        // the step is over: caret, repaint, what the command does next
  };
  enum class TCommandKind : std::uint8_t { Single, Step, Run };

  void Start(TCommandKind kind);
  void Drive();
  void Advance();
  void BeginStep();
  void BeginBatch();
  void TakeBatchOutcome();
  void ReportFailure();
  void TakeRollbackOutcome();
  void EndStep();
  void Send(std::string sql, TPhase waiting, TPhase answered);

  void TrackTransaction(int index, const std::string& text, TExecutionResultRec& result);
  void RecordError(int startLine, const std::string& message, TExecutionResultRec& result);
  void RecordTermination(int startLine, TExecutionResultRec& result);
  void Finish();

  TScriptDocument& document_;
  TExecutionHost& host_;
  TDbConnection* connection_ = nullptr;
  std::unique_ptr<TBatchSender> direct_;  // sends on connection_
  TBatchSender* sender_ = nullptr;
  bool terminateRequested_ = false;
  TExecutionResultRec lastResult_;

  TPhase phase_ = TPhase::Idle;
  TCommandKind command_ = TCommandKind::Single;
  bool driving_ = false;
  // The step under way: its batch, the batch's start line, its result and
  // the outcome the sender reported.
  int stepBatch_ = 0;
  int stepStartLine_ = 0;
  TExecutionResultRec step_;
  std::optional<std::string> outcome_;
  // Tells a sender's late answer apart from one of an abandoned command.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dbv
