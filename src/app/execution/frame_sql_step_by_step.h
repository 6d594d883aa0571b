#pragma once
// The execution view: a tool bar, the T-SQL editor whose gutter shows the
// batches, the breakpoints and the current batch, a hidden error pane and a
// status bar. It owns the execution engine and schedules the scan that
// splits the edited script into batches; each batch is sent off the
// window's thread (TBatchSenderWorker) and its outcome comes back as a queued
// call, so that the window repaints and the pause and terminate commands
// answer while it runs. Its keys (F5, F8, F9 and their shifted forms) are
// shortcuts of its commands.

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "exec/scan_scheduler.h"
#include "exec/script_document.h"
#include "exec/scripts.h"
#include "model/text.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QsciScintilla;
class QSplitter;
class QToolBar;

namespace dbv {
class TDbConnection;
}

namespace dbv::app {

class TBatchSenderWorker;
class TScriptEditor;
class TSqlHighlighter;
class TUserPrompts;

// The view's own commands, in tool bar order.
enum class TViewCommand {
  Save,
  Open,
  Run,
  ToggleBreakpoint,
  ClearBreakpoints,
  FlipBreakpoint,
  DisableBreakpoints,
  EnableBreakpoints,
  Step,
  Pause,
  Terminate,
  GoToCurrentBatch,
};

// Text and background of a script line, when a rule colours it.
struct TLineColours {
  QColor Text;
  QColor Background;
};

class TFrameSQLStepByStep : public QWidget, private TExecutionHost {
  Q_OBJECT

 public:
  explicit TFrameSQLStepByStep(QWidget* parent = nullptr);
  ~TFrameSQLStepByStep() override;

  // The line above the editor that says what the script is for.
  void SetCaption(const QString& caption);
  // The connection the script runs on, shared with a batch on its way; none
  // makes every batch fail.
  void SetTargetConnection(std::shared_ptr<TDbConnection> connection);
  const std::shared_ptr<TDbConnection>& TargetConnection() const;
  // Where the view's boxes are shown (not owned); by default message boxes.
  void SetPrompts(TUserPrompts* prompts);
  // Whether the script may be run at all (run, step, pause, terminate): the
  // window allows it only for a shown script with a live target.
  void SetExecutionAllowed(bool allowed);
  bool ExecutionAllowed() const { return executionAllowed_; }
  // Asked before a run or step starts from the script's beginning, with the
  // editor read-only: it answers, now or later, whether the run may go on.
  using StartCheck = std::function<void(std::function<void(bool proceed)> answer)>;
  void SetStartCheck(StartCheck check) { startCheck_ = std::move(check); }
  // The start check is under way.
  bool Checking() const { return checking_; }
  // Forgets any run and its position: the engine is reset, the error pane
  // hidden, the commands enabled again.
  virtual void Reset();

  void ClearText();
  // A new script: its text replaces the editor's, without breakpoints.
  void SetText(const dbv::Lines& lines);
  // The script as it stands in the editor, manual changes included.
  dbv::Lines TextLines() const;
  // Tells the view that its text was replaced: it finds the batches at once.
  virtual void TextChanged();
  // Runs the script from the current batch (the Run command).
  virtual void RunAll();
  // The window goes: a run under way is given up without a word, its batch
  // cancelled on the server.
  void Abandon();

  bool Modified() const;
  void SetModified(bool modified);
  void SetEditorEnabled(bool enabled);
  void FocusEditor();
  void SetEditorFont(const QFont& font);
  QFont EditorFont() const;

  // The commands with keys: F5 run, Shift+F5 terminate, F8 step, F9 toggle
  // breakpoint at the caret, Ctrl+Shift+F9 clear all breakpoints. Their keys
  // work anywhere in the view's window; a window that shows the view in a
  // stack adds them to itself so that they work while the view is hidden.
  QList<QAction*> KeyActions() const;

  // The editor's own bindings of these keys go, so that the window's
  // commands keep their shortcuts while the editor has the focus.
  void ReleaseKeys(const QList<QKeySequence>& keys);

  // ---- the view's commands ----
  void Run();
  void Step();
  void Terminate();
  void ToggleBreakpointAtCaret();
  void ClearAllBreakpoints();
  void FlipBreakpointAtCaret();
  void DisableAllBreakpoints();
  void EnableAllBreakpoints();
  void GoToCurrentBatch();
  void OpenScriptFile();
  QAction* Command(TViewCommand command) const { return commands_[static_cast<std::size_t>(command)]; }

  QsciScintilla* Editor() const;
  QToolBar* ToolBar() const { return toolBar_; }
  QPlainTextEdit* ErrorPane() const { return errorPane_; }
  QLabel* StatusPanel(int index) const { return statusPanels_[static_cast<std::size_t>(index)]; }
  // The script as last scanned into batches, with its marks.
  const dbv::TScriptDocument& Document() const { return document_; }
  const dbv::TScripts& Engine() const { return *scripts_; }
  // A run or step is under way (its batch may be on its way to the server).
  bool Executing() const { return executing_; }
  // A scan is waiting for the editor to be left alone.
  bool ScanPending() const { return scheduler_.RestartPending(); }
  // The colours the rules give a 1-based line, if any.
  std::optional<TLineColours> LineColours(int line) const;
  // The gutter pictures shown on a 1-based line, as a bit set of picture numbers.
  unsigned GutterPictures(int line) const;

 signals:
  // The view asks the window to save the script (its own save command).
  void SaveRequested();
  // The editor's modified flag changed.
  void ModifiedChanged(bool modified);
  // Something the user should read.
  void Message(const QString& text);
  // A run or step started (true) or ended (false).
  void ExecutingChanged(bool executing);
  // The script has run to its end.
  void ScriptCompleted();

 private:
  // ---- TExecutionHost ----
  void Repaint() override;
  void SetExecuted() override { executed_ = true; }
  void ShowErrorPane(const std::string& message) override;
  void HideErrorPane() override;
  bool ConfirmRollback(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void ShowInformation(const std::string& text) override;
  void MoveCaret(int line) override;
  bool PauseDown() override;
  void RunButtons(bool running) override;
  void TerminatePressed() override;
  void BatchExecuted(int index, const TExecutionResultRec& result) override;
  void ScriptFinished() override;
  void CommandEnded() override;

  void BuildToolBar();
  void BuildEditor();
  void BuildStatusBar();
  int Ask(int icon, const std::string& text, int buttons);

  // Scanning.
  void TextEdited();
  void ScheduleScan();
  void PollScan();
  bool ScanBatches(const std::function<bool()>& interrupted);
  // Scans now when an edit is still waiting for its scan.
  void EnsureScanned();
  void ReadEditorIntoDocument();

  // Running: `command` starts an engine command; the view executes until
  // the engine says it has ended.
  void StartCommand(const std::function<void()>& command);
  // Starts `command` once the start check, when one is due, lets it.
  void StartChecked(const std::function<void()>& command);
  bool CanStart();
  bool HasBatchesToRun();
  void BeginExecuting();
  void EndExecuting();
  void ReleasePause();

  // Drawing.
  void ShowMarks();
  void ShowLineColours(int line, const TLineColours& colours);
  void UpdateCommands();
  void UpdateCaretPanel(int line, int index);
  void UpdateEditorStatePanel();
  void UpdateRunPanel();
  int CaretLine() const;
  void SetReadOnly(bool readOnly);

  TScriptEditor* editor_ = nullptr;
  TSqlHighlighter* highlighter_ = nullptr;
  QLabel* target_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QSplitter* split_ = nullptr;
  QPlainTextEdit* errorPane_ = nullptr;
  std::array<QLabel*, 5> statusPanels_{};
  std::array<QAction*, 12> commands_{};
  TBatchSenderWorker* batches_ = nullptr;
  TUserPrompts* prompts_ = nullptr;
  std::unique_ptr<TUserPrompts> ownPrompts_;

  dbv::TScriptDocument document_;
  dbv::TScanScheduler scheduler_;
  QTimer scanTimer_;
  std::unique_ptr<dbv::TScripts> scripts_;

  // A batch has been executed since the last edit (the error line shows).
  bool executed_ = false;
  // Inside a run or step command.
  bool executing_ = false;
  // Between the start of a run and its stop.
  bool running_ = false;
  bool terminatePressed_ = false;
  // The breakpoint and step commands (off once the script has run to its end).
  bool commandsEnabled_ = true;
  bool executionAllowed_ = true;
  StartCheck startCheck_;
  bool checking_ = false;
  bool showingMarks_ = false;
};

}  // namespace dbv::app
