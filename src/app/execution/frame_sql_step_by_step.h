#pragma once
// The execution view: a tool bar, the T-SQL editor whose gutter shows the
// batches, the breakpoints and the current batch, a hidden error pane and a
// status bar. It owns the execution engine and schedules the scan that
// splits the edited script into batches; each batch is sent on a worker
// thread (TBatchConnection) so that the window repaints and the pause and
// terminate commands answer while it runs.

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
class QDialog;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QsciScintilla;
class QSplitter;
class QToolBar;

namespace dbv {
class TDbConnection;
}

namespace dbv::app {

class TBatchConnection;
class TScriptEditor;
class TSqlHighlighter;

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
  // Shows a modal dialog and answers its result (the window lets tests answer).
  using DialogRunner = std::function<int(QDialog&)>;

  explicit TFrameSQLStepByStep(QWidget* parent = nullptr);
  ~TFrameSQLStepByStep() override;

  // The line above the editor that says what the script is for.
  void SetCaption(const QString& caption);
  // The connection the script runs on (not owned); none makes every batch fail.
  void SetTargetConnection(TDbConnection* connection);
  TDbConnection* TargetConnection() const;
  // The window's build-script and execute commands: disabled when the
  // script has run to its end.
  void SetButtons(QAction* buildScript, QAction* execute);
  void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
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

  bool Modified() const;
  void SetModified(bool modified);
  void SetEditorEnabled(bool enabled);
  void FocusEditor();
  void SetEditorFont(const QFont& font);
  QFont EditorFont() const;

  // F5 run, Shift+F5 terminate, F8 step, F9 toggle breakpoint at the caret,
  // Ctrl+Shift+F9 clear all breakpoints; true when the key is one of them.
  // The main window passes every key press here first.
  virtual bool KeyHandler(QKeyEvent* event);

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
  // A run or step is under way (its batch may be on the worker thread).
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

 protected:
  // The view's keys also work when the view stands alone, outside the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- TExecutionHost ----
  void ProcessMessages() override;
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

  // Running.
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
  QAction* buildScript_ = nullptr;
  QAction* execute_ = nullptr;
  TBatchConnection* batches_ = nullptr;
  DialogRunner runDialog_;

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
  bool showingMarks_ = false;
};

}  // namespace dbv::app
