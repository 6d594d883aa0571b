#pragma once
// The main window's workflow without its widgets: the choice of the two
// databases, their reading, the comparison, the building and the execution
// of the script, the state with the commands each state enables, the chosen
// pair, the option records and the history. The window shows what the
// session asks of its views (TWorkflowViews), draws its state on every
// Changed and forwards the user's commands to it; the session's own tests
// run it without a window.

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "connections/history.h"
#include "connections/node_info.h"
#include "db/odbc_connection.h"
#include "model/options.h"
#include "model/text.h"
#include "selection/database_choice.h"
#include "session/background_work.h"
#include "session/connection_slot.h"
#include "session/script_check.h"
#include "shell/command_table.h"
#include "shell/misc_storage.h"
#include "sync/database_comparator.h"
#include "sync/difference_tree.h"

namespace dbv {
class TSQLDatabase;
}

namespace dbv::app {

class TSchemaReading;
class TUserPrompts;

// What the workflow shows and asks through the window's views.
class TWorkflowViews {
 public:
  virtual ~TWorkflowViews() = default;

  // The difference display: emptied; filled from the comparator (the
  // side-by-side view told whether case counts) and brought to the front;
  // the users the last script needs added.
  virtual void ClearDifferences() = 0;
  virtual void ShowDifferences(TDatabaseComparator& comparator, bool ignoreCase) = 0;
  virtual void RefreshRequiredUsers() = 0;

  // The script view: whether its text holds manual changes; emptied (not
  // counting as a change) and sent to the back; its run forgotten; a new
  // script shown in front; the shown script run; the connection it runs on
  // (none while no executable script is shown).
  virtual bool ScriptModified() const = 0;
  virtual void SetScriptModified(bool modified) = 0;
  virtual void ClearScript() = 0;
  virtual void ResetExecution() = 0;
  virtual void ShowScript(const Lines& script, const QString& caption) = 0;
  virtual void RunScript() = 0;
  virtual void SetExecutionTarget(std::shared_ptr<TDbConnection> connection) = 0;

  // The dialogs of a build.
  virtual void AskFileNames() = 0;
  virtual void AskNewFieldValues() = 0;
  virtual void ShowWarnings() = 0;
  virtual void ShowNotCreatedObjects(const TMissingObjPairs& pairs) = 0;

  // The check of a script: what the editor holds, manual changes included;
  // the ticked difference tree (null while none is shown); the report shown,
  // and before a run the user's answer whether to run the script anyway.
  virtual Lines ScriptText() const = 0;
  virtual const TDifferenceTree* DifferenceTree() const = 0;
  virtual bool ShowScriptCheck(const TScriptCheck& check, bool beforeRun) = 0;
  // Writes the lines to the file (a failure is said to the user); whether it did.
  virtual bool WriteFile(const QString& path, const Lines& lines) = 0;
};

class TSession : public QObject {
  Q_OBJECT

 public:
  using ConnectionFactory = TConnectionSlot::Factory;

  // `connections` makes the two sides' connections (by default live server
  // connections).
  TSession(TWorkflowViews& views, TUserPrompts& prompts, ConnectionFactory connections = {},
           QObject* parent = nullptr);
  // A reading still running is cancelled and left to end on its own.
  ~TSession() override;

  // ---- how the databases are chosen ----
  // Replaces the chooser (the selection dialog plugs in here); answers the
  // one it replaced.
  std::unique_ptr<TDatabaseChooser> SetDatabaseChooser(std::unique_ptr<TDatabaseChooser> chooser);
  TDatabaseChooser* DatabaseChooser() const { return chooser_.get(); }
  // Builds the script as soon as the next successful comparison is shown.
  void BuildScriptAfterNextComparison() { scriptAfterComparison_ = true; }

  // ---- the commands ----
  // The connect-and-compare command: the edited script given up first.
  void ConnectAndCompareCommand();
  // Chooses the databases, reads them, compares them.
  void ConnectAndCompare();
  // Reads the chosen pair again and compares it (the edited script given up first).
  void CompareAgain();
  void CancelReading();
  // Compares the two read models and shows the result.
  void CompareDatabases();
  void BuildScript();
  void ExecuteScript();
  // Checks the script in the editor off this thread and shows the report.
  void VerifyScript();
  // The script view's start check: a run from the script's beginning first
  // checks the script; a script that fails the check runs only once the
  // user agrees. `proceed` gets the answer.
  void CheckBeforeRun(std::function<void(bool)> proceed);
  // Saves the script in the editor to run elsewhere: guarded (a failed batch
  // makes the later ones do nothing and the end roll back), with the data
  // it destroys in its head once checked (the check runs off this thread
  // first when the script shown is the comparison's).
  void SaveScript(const QString& path);
  // True when the script view holds no manual changes or the user agrees to
  // lose them.
  bool ConfirmDiscardScript();
  // The options dialog's OK: `edited` becomes the record in force, the
  // history keeps it, and a change of the comparison or encryption options
  // compares again.
  void ChangeOptions(const ComparisonOptions& edited);
  void SelectOptionSet(bool useConnectionOptions);
  // Records the pair and the options in force in the history and the settings.
  void StoreHistoryEntry();

  // ---- what the script view reports ----
  void ExecutionChanged(bool executing);
  // The shown script has run to its end.
  void ScriptCompleted();

  // ---- the state ----
  TWindowState State() const { return state_; }
  bool Reading() const { return state_ == TWindowState::Reading; }
  bool Executing() const { return executing_; }
  // The script is being checked.
  bool Checking() const { return checking_; }
  // The state table: the command may be used now.
  bool IsEnabled(TCommand command) const;
  // The script view may run the shown script (run, step, pause, terminate).
  bool ExecutionAllowed() const;
  // A comparator exists and its script may be built.
  bool ComparisonShown() const;
  // A connect has succeeded: compare again may start over.
  bool Connected() const { return connected_; }

  TDatabaseComparator* Comparator() const { return comparator_.get(); }
  TSQLDatabase* SourceModel() const { return sourceModel_; }
  TSQLDatabase* TargetModel() const { return targetModel_; }
  const TServerInfo* SourceServer() const { return chosen_.SourceServer.get(); }
  const TServerInfo* TargetServer() const { return chosen_.TargetServer.get(); }
  const std::shared_ptr<TDbConnection>& SourceConnection() const { return source_.Current(); }
  const std::shared_ptr<TDbConnection>& TargetConnection() const { return target_.Current(); }

  const ComparisonOptions& ActiveOptions() const {
    return useConnectionOptions_ ? connectionOptions_ : defaultOptions_;
  }
  const ComparisonOptions& DefaultOptions() const { return defaultOptions_; }
  const ComparisonOptions& ConnectionOptions() const { return connectionOptions_; }
  bool UsingConnectionOptions() const { return useConnectionOptions_; }
  // The settings kept between runs: the window loads them at start-up.
  TMiscStorage& Settings() { return settings_; }
  // The default options from the settings.
  void TakeDefaultOptionsFromSettings() { defaultOptions_ = settings_.Options(); }
  // Copies the default options and the history into the settings.
  void PutIntoSettings();
  const TConnections& History() const { return history_; }

  // ---- the progress of a reading ----
  bool ProgressShown() const { return progressShown_; }
  bool CancelEnabled() const { return cancelEnabled_; }
  // What a side's bar stands for ("Source: [server].[database]").
  const QString& SideCaption(int bar) const { return sideCaptions_[static_cast<std::size_t>(bar)]; }
  // The line of status panel 3: the current reading step, or what became of the reading.
  const QString& StatusText() const { return statusText_; }
  void SetStatusText(const QString& text);

 signals:
  // The state, a flag or the option set changed: the window draws them anew.
  void Changed();
  // A reading begins: the bars start from nothing.
  void ReadingStarted();
  // A side reported a step.
  void Step(int bar, const QString& caption, int count, int total);
  // A reading has ended and, when it succeeded, the comparison is shown.
  void ReadingFinished(bool succeeded);

 private:
  bool ChooseDatabases();
  // Empties the display and reads the chosen databases off this thread;
  // `then` runs once both are read.
  void ReadDatabases(std::function<void()> then);
  void StartReading(std::unique_ptr<TSQLDatabase> source, std::unique_ptr<TSQLDatabase> target);
  void OnReadingFinished();
  void TakeReadModels(TSchemaReading& reading);
  void ShowBuiltScript();
  bool Executable() const;
  // A script runs or is being checked: only the views may change.
  bool Working() const { return executing_ || checking_; }
  // The script may be checked against the comparison on screen now.
  bool Checkable() const;
  void StartCheck(std::function<void(const TScriptCheck&)> done);
  TVerifyInput CheckInput() const;
  void SetState(TWindowState state);

  TWorkflowViews& views_;
  TUserPrompts& prompts_;
  std::unique_ptr<TDatabaseChooser> chooser_;
  TConnectionSlot source_;
  TConnectionSlot target_;

  // ---- the chosen pair (its option records are kept below) and the options ----
  TDatabaseChoice chosen_;
  ComparisonOptions defaultOptions_ = DefaultComparisonOptions();
  ComparisonOptions connectionOptions_ = DefaultComparisonOptions();
  bool useConnectionOptions_ = false;
  TMiscStorage settings_;
  TConnections history_;

  // ---- the comparison ----
  std::unique_ptr<TDatabaseComparator> comparator_;
  // The models of the comparison, owned by the comparator.
  TSQLDatabase* sourceModel_ = nullptr;
  TSQLDatabase* targetModel_ = nullptr;
  // In the single-database modes: the model that stands for the empty side.
  std::unique_ptr<TSQLDatabase> emptySide_;
  std::unique_ptr<TSchemaReading> reading_;
  std::function<void()> afterReading_;

  // ---- the state ----
  TWindowState state_ = TWindowState::Started;
  // The execute command waits for a script to be shown again.
  bool executeBlocked_ = true;
  bool connected_ = false;
  bool newFieldsAvailable_ = false;
  // The shown script has run to its end: building and executing wait for a
  // new comparison.
  bool scriptRan_ = false;
  // The script view holds a built script (possibly of an earlier comparison).
  bool scriptInView_ = false;
  bool executing_ = false;
  bool checking_ = false;
  bool scriptAfterComparison_ = false;

  bool progressShown_ = false;
  bool cancelEnabled_ = false;
  std::array<QString, 2> sideCaptions_;
  QString statusText_;
  // The script checks; declared last so that their answers stop first.
  TBackgroundWork checks_{this};
};

}  // namespace dbv::app
