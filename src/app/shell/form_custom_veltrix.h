#pragma once
// The main window's frame and workflow: menus, tool bar, status bar, the
// difference area (side-by-side view above the tree) and the execution view
// stacked over it, the progress panel, the two connections, the option
// records and the comparison. The workflow reads both databases on worker
// threads, compares them, builds the script and runs it; the points where
// it hands over to dialogs and views are the virtual hooks below, which
// TMainForm provides.

#include <QMainWindow>
#include <QMessageBox>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "connections/node_info.h"
#include "db/connection.h"
#include "db/odbc_connection.h"
#include "model/options.h"
#include "shell/command_table.h"
#include "shell/misc_storage.h"
#include "sync/database_comparator.h"

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QToolBar;

namespace dbv {
class TSQLDatabase;
}

namespace dbv::app {

class TFrameSQLStepByStep;
class TFrameTextCompare;
class TProgressPanel;
class TSchemaReading;

class TFormCustomVeltrix : public QMainWindow {
  Q_OBJECT

 public:
  // Makes the window's connections (by default live server connections).
  using ConnectionFactory = std::function<std::unique_ptr<TDbConnection>()>;

  explicit TFormCustomVeltrix(QWidget* parent = nullptr, ConnectionFactory connections = {});
  ~TFormCustomVeltrix() override;

  // Compares the two read models and shows the result.
  virtual void CompareDatabases() {}
  // Chooses the databases, reads them, compares them.
  virtual void ConnectAndCompare() {}

  // Empties the display and reads the chosen databases on worker threads;
  // `then` runs on this thread once both are read. A failure shows its
  // message and leaves the display empty.
  void ReadDatabases(std::function<void()> then);
  void CancelReading();
  void BuildScript();
  void ExecuteScript();
  // True when the script editor holds no manual changes or the user agrees
  // to lose them.
  bool ConfirmDiscardScript();
  // A side's step report: the step into status panel 3, the side's bar moved.
  void ShowProgress(int bar, const QString& caption, int count, int total);

  void ShowExecutionView(bool front);
  bool ExecutionViewInFront() const;
  void SetSideBySideVisible(bool visible);

  QAction* Action(TCommand command) const { return actions_.at(command); }
  TWindowState State() const { return state_; }
  bool Reading() const { return state_ == TWindowState::Reading; }
  TDatabaseComparator* CurrentComparator() const { return Comparator.get(); }
  const ComparisonOptions& ActiveOptions() const { return UseConnectionOptions ? ConnectionOptions : DefaultOptions; }
  bool UsingConnectionOptions() const { return UseConnectionOptions; }
  TFrameSQLStepByStep* ExecutionView() const { return executionView_; }
  TFrameTextCompare* CompareView() const { return compareView_; }
  TProgressPanel* ProgressPanel() const { return progressPanel_; }
  QRadioButton* OptionSetButton(bool connectionOptions) const { return optionSetButtons_[connectionOptions ? 1 : 0]; }
  QLabel* StatusPanel(int index) const { return statusPanels_[static_cast<std::size_t>(index)]; }
  QSplitter* DifferenceArea() const { return differenceArea_; }
  QToolBar* CoolBar() const { return coolBar_; }

 signals:
  // A reading has ended and, when it succeeded, the comparison is shown.
  void ReadingFinished(bool succeeded);

 protected:
  // ---- shell hooks ----
  // Obtains the choice of databases; on success sets the mode and schema
  // file fields, both option records and the two server records.
  virtual bool ChooseDatabases() { return false; }
  virtual void ClearDifferences() {}
  virtual void ShowDifferences(bool ignoreCase) { (void)ignoreCase; }
  virtual void StoreHistoryEntry() {}
  virtual void AskFileNames() {}
  virtual void AskNewFieldValues() {}
  virtual void RefreshRequiredUsers() {}
  virtual void ShowWarnings() {}
  // The two models of a successful reading now belong to the comparator.
  virtual void ModelsRead(TSQLDatabase* sourceModel, TSQLDatabase* targetModel) {
    (void)sourceModel;
    (void)targetModel;
  }

  // ---- what the user sees and answers (replaceable in tests) ----
  virtual void ShowMessage(QMessageBox::Icon icon, const QString& text);
  virtual bool AskYesNo(const QString& question);
  virtual int ExecDialog(QDialog& dialog);

  void SetState(TWindowState state);
  // Enables every command by the state and the workflow's flags.
  void UpdateCommands();
  void SetOptionSetButtons(bool useConnectionOptions);
  // Builds the commands, menus and tool bar; the handlers are bound by TMainForm.
  void BuildCommands();

  // ---- owned state ----
  std::unique_ptr<TDbConnection> SourceConnection;
  std::unique_ptr<TDbConnection> TargetConnection;
  std::unique_ptr<TDatabaseComparator> Comparator;
  std::unique_ptr<TServerInfo> SourceServer;
  std::unique_ptr<TServerInfo> TargetServer;
  ComparisonOptions DefaultOptions = DefaultComparisonOptions();
  ComparisonOptions ConnectionOptions = DefaultComparisonOptions();
  bool UseConnectionOptions = false;
  bool ScriptOneDatabase = false;
  bool CreateSchemaFile = false;
  int SingleSide = 0;
  std::string NewSchemaFileName;
  bool SourceIsSchemaFile = false;
  bool TargetIsSchemaFile = false;
  std::string SourceSchemaFileName;
  std::string TargetSchemaFileName;
  TTdsVersion SourceTdsVersion = TTdsVersion::tvAuto;
  TTdsVersion TargetTdsVersion = TTdsVersion::tvAuto;
  TMiscStorage Settings;

  // The execute command is blocked from choosing new databases until a
  // script is shown again.
  bool ExecuteBlocked = true;
  // A connect succeeded once: compare again may start over.
  bool Connected = false;
  bool NewFieldsAvailable = false;

  QMenu* editorMenu_ = nullptr;

 private:
  void BuildLayout();
  void BuildStatusBar();
  void AddReadingSides(std::unique_ptr<TSQLDatabase> source, std::unique_ptr<TSQLDatabase> target);
  void OnReadingFinished();
  void TakeReadModels(TSchemaReading& reading);
  void ShowBuiltScript();
  bool Executable() const;

  std::map<TCommand, QAction*> actions_;
  TWindowState state_ = TWindowState::Started;
  TSchemaReading* reading_ = nullptr;
  std::function<void()> afterReading_;
  // In the single-database modes: the model that stands for the empty side.
  std::unique_ptr<TSQLDatabase> emptySide_;

  QToolBar* coolBar_ = nullptr;
  std::array<QRadioButton*, 2> optionSetButtons_{};
  std::array<QLabel*, 5> statusPanels_{};
  QStackedWidget* stack_ = nullptr;
  QSplitter* differenceArea_ = nullptr;
  TFrameTextCompare* compareView_ = nullptr;
  TFrameSQLStepByStep* executionView_ = nullptr;
  TProgressPanel* progressPanel_ = nullptr;
};

}  // namespace dbv::app
