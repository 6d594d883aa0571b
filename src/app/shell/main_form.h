#pragma once
// The main window: menus, tool bar and status bar, the difference area (the
// side-by-side view above the difference tree) with the execution view
// stacked over it, and the progress panel. The workflow is the session's
// (TSession): the window shows what the session asks of its views, draws
// the session's state whenever it changes, and turns the user's commands
// into the session's calls. It also keeps the window's own settings and
// opens the choice of databases once it has painted.

#include <QMainWindow>

#include <array>
#include <map>
#include <memory>

#include "session/session.h"
#include "shell/command_table.h"
#include "shell/user_prompts.h"

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QToolBar;

namespace dbv::app {

class TFormFind;
class TFrameSQLDifferences;
class TFrameSQLStepByStep;
class TFrameTextCompare;
class TProgressPanel;

class TMainForm : public QMainWindow, public TWorkflowViews {
  Q_OBJECT

 public:
  using ConnectionFactory = TSession::ConnectionFactory;

  // `prompts` answers for the user (by default message boxes and file
  // dialogs); `connections` makes the two sides' connections.
  explicit TMainForm(std::unique_ptr<TUserPrompts> prompts = {}, ConnectionFactory connections = {},
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  TSession& Session() const { return *session_; }
  TUserPrompts& Prompts() const { return *prompts_; }

  // ---- the commands (each as its menu item or button runs it) ----
  void ActionConnectAndCompareExecute() { session_->ConnectAndCompareCommand(); }
  void ConnectAndCompare() { session_->ConnectAndCompare(); }
  void CompareAgain() { session_->CompareAgain(); }
  void CompareDatabases() { session_->CompareDatabases(); }
  void BuildScript() { session_->BuildScript(); }
  void ExecuteScript() { session_->ExecuteScript(); }
  void SelectOptionSet(bool useConnectionOptions) { session_->SelectOptionSet(useConnectionOptions); }
  void ActionOptionsExecute();
  void ActionViewNewFieldsExecute();
  void ActionViewFileNamesExecute();
  void SaveScript();
  void SaveDifferencesReport();

  // Replaces how databases are chosen; answers the chooser it replaced.
  std::unique_ptr<TDatabaseChooser> SetDatabaseChooser(std::unique_ptr<TDatabaseChooser> chooser) {
    return session_->SetDatabaseChooser(std::move(chooser));
  }
  TDatabaseChooser* DatabaseChooser() const { return session_->DatabaseChooser(); }
  void BuildScriptAfterNextComparison() { session_->BuildScriptAfterNextComparison(); }
  // Writes the placement, the default options and the history to the settings file.
  void SaveSettings();

  // ---- the state, as the session keeps it ----
  TWindowState State() const { return session_->State(); }
  bool Reading() const { return session_->Reading(); }
  TDatabaseComparator* CurrentComparator() const { return session_->Comparator(); }
  const ComparisonOptions& ActiveOptions() const { return session_->ActiveOptions(); }
  bool UsingConnectionOptions() const { return session_->UsingConnectionOptions(); }
  const TConnections& HistoryList() const { return session_->History(); }
  TSQLDatabase* SourceSideModel() const { return session_->SourceModel(); }
  TSQLDatabase* TargetSideModel() const { return session_->TargetModel(); }
  bool ComparisonShown() const { return session_->ComparisonShown(); }

  // ---- views ----
  void ShowExecutionView(bool front);
  bool ExecutionViewInFront() const;
  void SetSideBySideVisible(bool visible);

  QAction* Action(TCommand command) const { return actions_.at(command); }
  TFrameSQLStepByStep* ExecutionView() const { return executionView_; }
  TFrameTextCompare* CompareView() const { return compareView_; }
  TFrameSQLDifferences* DifferencesView() const { return differences_; }
  TProgressPanel* ProgressPanel() const { return progressPanel_; }
  QRadioButton* OptionSetButton(bool connectionOptions) const { return optionSetButtons_[connectionOptions ? 1 : 0]; }
  QLabel* StatusPanel(int index) const { return statusPanels_[static_cast<std::size_t>(index)]; }
  QSplitter* DifferenceArea() const { return differenceArea_; }
  QToolBar* CoolBar() const { return coolBar_; }
  // The find and replace dialog, once it has been opened.
  TFormFind* FindDialog() const { return findDialog_; }

  // ---- TWorkflowViews ----
  void ClearDifferences() override;
  void ShowDifferences(TDatabaseComparator& comparator, bool ignoreCase) override;
  void RefreshRequiredUsers() override;
  bool ScriptModified() const override;
  void SetScriptModified(bool modified) override;
  void ClearScript() override;
  void ResetExecution() override;
  void ShowScript(const Lines& script, const QString& caption) override;
  void RunScript() override;
  void SetExecutionTarget(std::shared_ptr<TDbConnection> connection) override;
  void AskFileNames() override { ActionViewFileNamesExecute(); }
  void AskNewFieldValues() override { ActionViewNewFieldsExecute(); }
  void ShowWarnings() override;
  void ShowNotCreatedObjects(const TMissingObjPairs& pairs) override;
  Lines ScriptText() const override;
  const TDifferenceTree* DifferenceTree() const override;
  bool ShowScriptCheck(const TScriptCheck& check, bool beforeRun) override;
  bool WriteFile(const QString& path, const Lines& lines) override { return WriteLines(path, lines); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The first paint of the window opens the choice of databases.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void BuildCommands();
  void BuildStatusBar();
  void BindCommands();
  void BindViews();
  void DescribeControls();
  // Draws the session's state: the commands, the status bar, the option
  // set, the progress panel and what the execution view may do.
  void DrawState();
  void ShowStep(int bar, const QString& caption, int count, int total);
  void RestoreSettings();
  void FitCompareView();
  void Find(bool replace);
  void ShowHelpContents();
  void ChooseEditorFont();
  void ShowEditorMenu(const QPoint& at);
  bool WriteLines(const QString& path, const dbv::Lines& lines);
  bool WriteText(const QString& path, const std::string& text);

  std::unique_ptr<TUserPrompts> prompts_;
  std::unique_ptr<TSession> session_;
  std::map<TCommand, QAction*> actions_;
  bool firstPaint_ = true;
  bool executionCursor_ = false;

  QToolBar* coolBar_ = nullptr;
  QMenu* editorMenu_ = nullptr;
  std::array<QRadioButton*, 2> optionSetButtons_{};
  std::array<QLabel*, 5> statusPanels_{};
  QStackedWidget* stack_ = nullptr;
  QSplitter* differenceArea_ = nullptr;
  TFrameTextCompare* compareView_ = nullptr;
  TFrameSQLDifferences* differences_ = nullptr;
  TFrameSQLStepByStep* executionView_ = nullptr;
  TProgressPanel* progressPanel_ = nullptr;
  TFormFind* findDialog_ = nullptr;  // made on first use, a child of the window
};

}  // namespace dbv::app
