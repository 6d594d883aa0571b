/*
 * Builds the script execution view: a caption label, a tool bar, a QScintilla editor with marks
 * and line-number margins, a hidden error pane below it and a status bar. It wires them to a
 * TScripts engine that sends batches through a TBatchSenderWorker. After each edit the scheduler,
 * paced by scanTimer_, copies the editor's text and breakpoint pictures into document_ and rescans
 * it for batches, and ShowMarks redraws the marks from document_ and the engine's state. Run and
 * Step pass through an optional start check, and the editor stays read-only from BeginExecuting to
 * EndExecuting. The view is the engine's TExecutionHost and answers its prompts, repaints and
 * run-state callbacks.
 */
#include "execution/frame_sql_step_by_step.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <chrono>
#include <map>
#include <vector>

#include "exec/batch_scanner.h"
#include "execution/batch_sender.h"
#include "execution/execution_images.h"
#include "execution/script_editor.h"
#include "execution/sql_highlighter.h"
#include "shell/user_prompts.h"

namespace dbv::app {

namespace {

// Editor margins: the marks, the current batch, the line numbers.
constexpr int kMarksMargin = 0;
constexpr int kCurrentMargin = 1;
constexpr int kNumbersMargin = 2;
// Markers 0..5 are the gutter pictures of the same numbers.
constexpr int kCurrentPicture = 1;
// Picture 3 marks a breakpoint while the script is active, picture 4 one while it is not.
constexpr int kActiveBreakpointPicture = 3;
constexpr int kBreakpointPicture = 4;
constexpr int kDisabledBreakpointPicture = 5;
// The marks margin shows batch starts and breakpoints; the current-batch picture has a margin of
// its own.
constexpr unsigned kMarkPictures = (1u << mkBatchStart) | (1u << kActiveBreakpointPicture) |
                                   (1u << kBreakpointPicture) | (1u << kDisabledBreakpointPicture);
// The breakpoint pictures alone, used to find breakpoint lines when the editor is read back.
constexpr unsigned kBreakpointPictures =
    (1u << kActiveBreakpointPicture) | (1u << kBreakpointPicture) | (1u << kDisabledBreakpointPicture);
// Whole-line backgrounds, one marker per colour, and the text colour indicator.
constexpr int kFirstBackgroundMarker = 8;
// Markers and indicators are numbered separately in Scintilla, so indicator 8 does not clash with
// the background markers from 8 up.
constexpr int kTextColourIndicator = 8;
// With this flag each filled range takes its text colour from the value it was filled with.
constexpr long kIndicatorValueForeground = 1;  // SC_INDICFLAG_VALUEFORE
// Set in an indicator value to mark it as a colour.
constexpr long kIndicatorValueBit = 0x1000000;  // SC_INDICVALUEBIT

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kFuchsia(0xFF, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
// The only backgrounds a line can show: ShowLineColours adds the marker whose colour equals the
// requested one, so any other colour draws no background.
const std::array<QColor, 4> kBackgrounds = {kNavy, kFuchsia, kRed, kLime};

// Scintilla's colour order puts red in the low byte and blue in the high one: 255,0,0 gives
// 0x0000FF.
long ScintillaColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

struct CommandInfo {
  TViewCommand Id;
  int Picture;
  const char* Caption;
  const char* Key;  // empty: none
  bool SeparatorBefore;
};

// The tool bar, in its order.
constexpr std::array<CommandInfo, 12> kCommands = {{
    {TViewCommand::Save, 9, "Save Script", "", false},
    {TViewCommand::Open, 10, "Open Script...", "", false},
    {TViewCommand::Run, 0, "Run", "F5", true},
    {TViewCommand::ToggleBreakpoint, 5, "Toggle Breakpoint", "F9", false},
    {TViewCommand::ClearBreakpoints, 6, "Clear All Breakpoints", "Ctrl+Shift+F9", false},
    {TViewCommand::FlipBreakpoint, 7, "Enable or Disable Breakpoint", "", false},
    {TViewCommand::DisableBreakpoints, 8, "Disable All Breakpoints", "", false},
    {TViewCommand::EnableBreakpoints, 12, "Enable All Breakpoints", "", false},
    {TViewCommand::Step, 1, "Step", "F8", true},
    {TViewCommand::Pause, 3, "Pause", "", false},
    {TViewCommand::Terminate, 4, "Terminate", "Shift+F5", false},
    {TViewCommand::GoToCurrentBatch, 11, "Go to Current Batch", "", true},
}};

// The commands only a shown script with a live target may use.
constexpr std::array<TViewCommand, 4> kExecutionCommands = {TViewCommand::Run, TViewCommand::Step,
                                                            TViewCommand::Pause, TViewCommand::Terminate};

// Minimum widths of the five status panels: caret, modified, editor state, run state (the one that
// stretches) and batch count.
constexpr std::array<int, 5> kStatusWidths = {84, 60, 64, 300, 50};
// Height of the error pane, in lines, when it first opens.
constexpr int kErrorPaneLines = 5;

// Seconds on a monotonic clock, the time base given to the scan scheduler.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Message boxes get plain newlines in place of CR LF pairs.
QString DialogText(const std::string& text) { return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

TFrameSQLStepByStep::TFrameSQLStepByStep(QWidget* parent)
    : QWidget(parent),
      scheduler_(SteadySeconds, [this](const std::function<bool()>& interrupted) { return ScanBatches(interrupted); }) {
  setObjectName(QStringLiteral("ExecutionView"));
  batches_ = new TBatchSenderWorker(this);
  // The engine works on document_ and calls back into this view as its host; it gets the sender
  // before anything can run.
  scripts_ = std::make_unique<TScripts>(document_, static_cast<TExecutionHost&>(*this));
  scripts_->SetSender(batches_);
  // Prompts default to the view's own TUserPrompts until SetPrompts supplies others.
  ownPrompts_ = std::make_unique<TUserPrompts>();
  prompts_ = ownPrompts_.get();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  target_ = new QLabel(this);
  target_->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(target_);
  BuildToolBar();
  layout->addWidget(toolBar_);
  split_ = new QSplitter(Qt::Vertical, this);
  split_->setChildrenCollapsible(false);
  BuildEditor();
  split_->addWidget(editor_);
  errorPane_ = new QPlainTextEdit(split_);
  errorPane_->setObjectName(QStringLiteral("ErrorPane"));
  errorPane_->setReadOnly(true);
  errorPane_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  errorPane_->setMinimumHeight(40);
  errorPane_->hide();
  split_->addWidget(errorPane_);
  split_->setStretchFactor(0, 1);
  // The pane hides itself whenever its text is cleared, so clearing it is enough to take it away.
  connect(errorPane_, &QPlainTextEdit::textChanged, this, [this] {
    if (errorPane_->document()->isEmpty()) errorPane_->hide();
  });
  layout->addWidget(split_, 1);
  BuildStatusBar();

  // Single-shot, restarted by ScheduleScan for each due time the scheduler names.
  scanTimer_.setSingleShot(true);
  connect(&scanTimer_, &QTimer::timeout, this, &TFrameSQLStepByStep::PollScan);
  SetCaption(tr("Script"));
  // Starts idle with the marks drawn, then asks for a first scan.
  Reset();
  scheduler_.RequestScan();
  ScheduleScan();
}

TFrameSQLStepByStep::~TFrameSQLStepByStep() {
  // The engine is abandoned first, so a batch still on its way is cancelled before the scheduler
  // stops.
  scripts_->Abandon();
  scheduler_.Stop();
}

void TFrameSQLStepByStep::BuildToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("ExecutionToolBar"));
  toolBar_->setIconSize(QSize(16, 16));
  // Pause has no handler: it is a checkable button the engine reads through PauseDown.
  const std::map<TViewCommand, std::function<void()>> handlers = {
      {TViewCommand::Save, [this] { emit SaveRequested(); }},
      {TViewCommand::Open, [this] { OpenScriptFile(); }},
      {TViewCommand::Run, [this] { Run(); }},
      {TViewCommand::ToggleBreakpoint, [this] { ToggleBreakpointAtCaret(); }},
      {TViewCommand::ClearBreakpoints, [this] { ClearAllBreakpoints(); }},
      {TViewCommand::FlipBreakpoint, [this] { FlipBreakpointAtCaret(); }},
      {TViewCommand::DisableBreakpoints, [this] { DisableAllBreakpoints(); }},
      {TViewCommand::EnableBreakpoints, [this] { EnableAllBreakpoints(); }},
      {TViewCommand::Step, [this] { Step(); }},
      {TViewCommand::Terminate, [this] { Terminate(); }},
      {TViewCommand::GoToCurrentBatch, [this] { GoToCurrentBatch(); }},
  };
  for (const CommandInfo& info : kCommands) {
    if (info.SeparatorBefore) toolBar_->addSeparator();
    QAction* action = toolBar_->addAction(ExecutionToolIcon(info.Picture), tr(info.Caption));
    // Commands with a key get a window-wide, non-repeating shortcut and show the key in their tool
    // tip.
    if (info.Key[0] != '\0') {
      action->setShortcut(QKeySequence(QString::fromLatin1(info.Key)));
      action->setShortcutContext(Qt::WindowShortcut);
      action->setAutoRepeat(false);
      action->setToolTip(QStringLiteral("%1 (%2)").arg(tr(info.Caption), QString::fromLatin1(info.Key)));
    } else {
      action->setToolTip(tr(info.Caption));
    }
    // commands_ is indexed by the command's enum value.
    commands_[static_cast<std::size_t>(info.Id)] = action;
    if (const auto handler = handlers.find(info.Id); handler != handlers.end())
      connect(action, &QAction::triggered, this, handler->second);
  }
  // Open stays hidden but keeps its action, so UpdateCommands still enables and disables it.
  Command(TViewCommand::Open)->setVisible(false);
  Command(TViewCommand::Pause)->setCheckable(true);
}

void TFrameSQLStepByStep::BuildEditor() {
  editor_ = new TScriptEditor(split_);
  editor_->setObjectName(QStringLiteral("ScriptEditor"));
  editor_->setUtf8(true);
  editor_->setEolMode(QsciScintilla::EolWindows);
  highlighter_ = new TSqlHighlighter(editor_);
  editor_->setLexer(highlighter_);
  editor_->setMarginType(kMarksMargin, QsciScintilla::SymbolMargin);
  editor_->setMarginWidth(kMarksMargin, 16);
  // Each margin's marker mask decides what it draws: the marks margin shows batch starts and
  // breakpoints, the current margin only picture 1, the numbers margin no markers.
  editor_->setMarginMarkerMask(kMarksMargin, static_cast<int>(kMarkPictures));
  editor_->setMarginSensitivity(kMarksMargin, true);
  editor_->setMarginType(kCurrentMargin, QsciScintilla::SymbolMargin);
  editor_->setMarginWidth(kCurrentMargin, 14);
  editor_->setMarginMarkerMask(kCurrentMargin, 1 << kCurrentPicture);
  editor_->setMarginSensitivity(kCurrentMargin, true);
  editor_->setMarginType(kNumbersMargin, QsciScintilla::NumberMargin);
  editor_->setMarginLineNumbers(kNumbersMargin, true);
  editor_->setMarginMarkerMask(kNumbersMargin, 0);
  // Wide enough for six digits in the margin font; SetEditorFont sets it again after a font
  // change.
  editor_->setMarginWidth(kNumbersMargin, QStringLiteral("000000"));
  // Markers 0 to 5 get the gutter pictures of the same numbers, so ShowMarks can add mkBatchStart
  // directly as a marker number.
  for (int picture = 0; picture < kGutterPictureCount; ++picture)
    editor_->markerDefine(GutterPicture(picture), picture);
  for (std::size_t i = 0; i < kBackgrounds.size(); ++i) {
    const int marker = kFirstBackgroundMarker + static_cast<int>(i);
    // Markers 8 to 11 paint the whole line in one of the four backgrounds.
    editor_->markerDefine(QsciScintilla::Background, marker);
    editor_->setMarkerBackgroundColor(kBackgrounds[i], marker);
  }
  editor_->indicatorDefine(QsciScintilla::TextColorIndicator, kTextColourIndicator);
  editor_->SendScintilla(QsciScintillaBase::SCI_INDICSETFLAGS, kTextColourIndicator, kIndicatorValueForeground);
  editor_->setCaretLineVisible(true);
  // Translucent, so that the colours of the current batch and the breakpoints show through.
  editor_->setCaretLineBackgroundColor(QColor(0xB0, 0xC4, 0xFF, 0x50));
  editor_->setTabWidth(4);
  FitScrollWidthToText(*editor_);
  connect(editor_, &QsciScintilla::modificationChanged, this, [this](bool modified) {
    StatusPanel(1)->setText(modified ? tr("Modified") : QString());
    emit ModifiedChanged(modified);
  });
  connect(editor_, &QsciScintilla::textChanged, this, &TFrameSQLStepByStep::TextEdited);
  connect(editor_, &QsciScintilla::cursorPositionChanged, this, &TFrameSQLStepByStep::UpdateCaretPanel);
  connect(editor_, &TScriptEditor::OverwriteModeChanged, this, &TFrameSQLStepByStep::UpdateEditorStatePanel);
  // A click in either symbol margin moves the caret to that line and toggles its breakpoint there.
  connect(editor_, &QsciScintilla::marginClicked, this, [this](int, int line, Qt::KeyboardModifiers) {
    editor_->setCursorPosition(line, 0);
    ToggleBreakpointAtCaret();
  });
}

void TFrameSQLStepByStep::BuildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setObjectName(QStringLiteral("ExecutionStatusBar"));
  bar->setSizeGripEnabled(false);
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    auto* panel = new QLabel(bar);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumWidth(kStatusWidths[i]);
    if (i == 1 || i == 2) panel->setAlignment(Qt::AlignCenter);
    bar->addWidget(panel, i == 3 ? 1 : 0);
    statusPanels_[i] = panel;
  }
  // Added last, below the splitter, to the layout the constructor made.
  layout()->addWidget(bar);
  // The panels get their text before any caret or state change arrives.
  UpdateCaretPanel(0, 0);
  UpdateEditorStatePanel();
}

// ---- the window's surface -------------------------------------------------------

void TFrameSQLStepByStep::SetCaption(const QString& caption) { target_->setText(caption); }

void TFrameSQLStepByStep::SetTargetConnection(std::shared_ptr<TDbConnection> connection) {
  batches_->SetTarget(std::move(connection));
}

const std::shared_ptr<TDbConnection>& TFrameSQLStepByStep::TargetConnection() const { return batches_->Target(); }

void TFrameSQLStepByStep::SetPrompts(TUserPrompts* prompts) {
  // A null pointer falls back to the view's own prompts.
  prompts_ = prompts != nullptr ? prompts : ownPrompts_.get();
}

void TFrameSQLStepByStep::SetExecutionAllowed(bool allowed) {
  if (allowed == executionAllowed_) return;
  executionAllowed_ = allowed;
  UpdateCommands();
}

void TFrameSQLStepByStep::Reset() {
  // Reset, ClearText and SetText do nothing while a command runs, so the text and marks stay as
  // the engine sees them.
  if (executing_) return;
  errorPane_->clear();
  errorPane_->hide();
  commandsEnabled_ = true;
  running_ = false;
  terminatePressed_ = false;
  executed_ = false;
  ReleasePause();
  scripts_->Reset();
  ShowMarks();
  UpdateCommands();
}

void TFrameSQLStepByStep::ClearText() {
  if (executing_) return;
  editor_->markerDeleteAll();
  editor_->clear();
  // An empty editor holds nothing the user could lose.
  editor_->setModified(false);
  // document_ is emptied at once as well, so it matches the editor before the scan the edit
  // triggers.
  document_.SetText({});
}

void TFrameSQLStepByStep::SetText(const dbv::Lines& lines) {
  if (executing_) return;
  editor_->setText(QString::fromStdString(LinesText(lines)));
  // Markers are removed after the new text is in, so no breakpoint picture of the old text reaches
  // the next scan.
  editor_->markerDeleteAll();
}

dbv::Lines TFrameSQLStepByStep::TextLines() const { return LinesFromText(editor_->text().toStdString()); }

// Scans at once instead of waiting for the quiet period.
void TFrameSQLStepByStep::TextChanged() { scheduler_.ScanNow(); }

void TFrameSQLStepByStep::RunAll() { Run(); }

void TFrameSQLStepByStep::Abandon() {
  // Only a running command is abandoned; otherwise this does nothing.
  if (!executing_) return;
  scripts_->Abandon();
  EndExecuting();
}

bool TFrameSQLStepByStep::Modified() const { return editor_->isModified(); }

void TFrameSQLStepByStep::SetModified(bool modified) { editor_->setModified(modified); }

void TFrameSQLStepByStep::SetEditorEnabled(bool enabled) { editor_->setEnabled(enabled); }

void TFrameSQLStepByStep::FocusEditor() { editor_->setFocus(); }

void TFrameSQLStepByStep::SetEditorFont(const QFont& font) {
  highlighter_->setFont(font);
  QFont bold = font;
  bold.setBold(true);
  highlighter_->setFont(bold, TSqlHighlighter::Keyword);
  editor_->setMarginsFont(font);
  editor_->setMarginWidth(kNumbersMargin, QStringLiteral("000000"));
  editor_->recolor();
}

QFont TFrameSQLStepByStep::EditorFont() const { return highlighter_->font(TSqlHighlighter::Default); }

QsciScintilla* TFrameSQLStepByStep::Editor() const { return editor_; }

// Frees the given keys from the editor's own commands, primary and alternate, so the window's
// shortcuts reach their actions; only the first key of each sequence is compared, and empty
// sequences are skipped.
void TFrameSQLStepByStep::ReleaseKeys(const QList<QKeySequence>& keys) {
  for (QsciCommand* command : editor_->standardCommands()->commands()) {
    for (const QKeySequence& key : keys) {
      if (key.isEmpty()) continue;
      const int combined = key[0].toCombined();
      if (command->key() == combined) command->setKey(0);
      if (command->alternateKey() == combined) command->setAlternateKey(0);
    }
  }
}

// The actions that carry a key, in tool bar order.
QList<QAction*> TFrameSQLStepByStep::KeyActions() const {
  QList<QAction*> actions;
  for (const CommandInfo& info : kCommands)
    if (info.Key[0] != '\0') actions << Command(info.Id);
  return actions;
}

// ---- scanning -------------------------------------------------------------------

void TFrameSQLStepByStep::TextEdited() {
  // An edit clears executed_, so a failed batch's line is no longer coloured as failed.
  executed_ = false;
  scheduler_.RequestScan();
  ScheduleScan();
}

void TFrameSQLStepByStep::ScheduleScan() {
  const double due = scheduler_.SecondsUntilDue();
  // A negative due time means no scan is wanted, and the timer is left alone.
  if (due < 0) return;
  // Adds one millisecond so that truncation never fires the timer early: 0.0305 seconds becomes 31
  // ms.
  scanTimer_.start(static_cast<int>(due * 1000.0) + 1);
}

void TFrameSQLStepByStep::PollScan() {
  scheduler_.Poll();
  ScheduleScan();  // an edit came in during the quiet period or the scan
}

void TFrameSQLStepByStep::EnsureScanned() {
  // Commands that read document_ first finish a scan the scheduler still owes, so they act on the
  // current text.
  if (scheduler_.RestartPending()) scheduler_.ScanNow();
}

// ScanScript may stop part way when interrupted; the marks and panels are redrawn either way, and
// the result says whether the scan was complete.
bool TFrameSQLStepByStep::ScanBatches(const std::function<bool()>& interrupted) {
  ReadEditorIntoDocument();
  const bool complete = ScanScript(document_, interrupted);
  ShowMarks();
  int line = 0;
  int index = 0;
  editor_->getCursorPosition(&line, &index);
  UpdateCaretPanel(line, index);
  UpdateRunPanel();
  return complete;
}

// The editor holds the text and, as gutter pictures that move with their
// lines while the user edits, the breakpoints; the scan starts from both.
void TFrameSQLStepByStep::ReadEditorIntoDocument() {
  document_.SetText(editor_->text().toStdString());
  // Visits each line holding a breakpoint picture, starting each search one line past the last
  // found.
  for (int line = editor_->markerFindNext(0, static_cast<int>(kBreakpointPictures)); line >= 0;
       line = editor_->markerFindNext(line + 1, static_cast<int>(kBreakpointPictures))) {
    const unsigned pictures = editor_->markersAtLine(line);
    // Marks use 1-based lines and the editor 0-based ones; an active and a plain picture both read
    // back as an enabled breakpoint.
    if ((pictures & ((1u << kActiveBreakpointPicture) | (1u << kBreakpointPicture))) != 0)
      document_.AddMark(line + 1, mkBreakpoint);
    if ((pictures & (1u << kDisabledBreakpointPicture)) != 0) document_.AddMark(line + 1, mkDisabledBreakpoint);
  }
  document_.CollectBreakpointLists();
}

// ---- commands -------------------------------------------------------------------

int TFrameSQLStepByStep::CaretLine() const {
  int line = 0;
  int index = 0;
  editor_->getCursorPosition(&line, &index);
  // Commands and marks count lines from 1.
  return line + 1;
}

void TFrameSQLStepByStep::ToggleBreakpointAtCaret() {
  EnsureScanned();
  // Marks are redrawn only when the document reports a change.
  if (document_.ToggleBreakpoint(CaretLine())) ShowMarks();
}

void TFrameSQLStepByStep::FlipBreakpointAtCaret() {
  EnsureScanned();
  if (document_.FlipBreakpoint(CaretLine())) ShowMarks();
}

void TFrameSQLStepByStep::ClearAllBreakpoints() {
  EnsureScanned();
  document_.ClearAllBreakpoints();
  ShowMarks();
}

void TFrameSQLStepByStep::DisableAllBreakpoints() {
  EnsureScanned();
  document_.DisableAllBreakpoints();
  ShowMarks();
}

void TFrameSQLStepByStep::EnableAllBreakpoints() {
  EnsureScanned();
  document_.EnableAllBreakpoints();
  ShowMarks();
  scheduler_.ScanNow();  // disables again those no longer on a batch start
}

void TFrameSQLStepByStep::GoToCurrentBatch() {
  EnsureScanned();
  const TLineMark* current = scripts_->CurrentBatchMark();
  // With no current batch the caret stays where it is.
  if (current == nullptr) return;
  MoveCaret(current->Line);
  ShowMarks();
}

void TFrameSQLStepByStep::OpenScriptFile() {
  if (executing_) return;
  const QString path = prompts_->OpenFileName(tr("Open Script"), tr("SQL scripts (*.sql)"));
  // A cancelled file dialog changes nothing.
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowError(tr("Cannot read %1: %2").arg(file.fileName(), file.errorString()).toStdString());
    return;
  }
  editor_->markerDeleteAll();
  editor_->setText(QString::fromUtf8(file.readAll()));  // an edit: the scan follows
}

bool TFrameSQLStepByStep::CanStart() {
  // A finished script cannot start again until Reset, and neither can one with no batches;
  // HasBatchesToRun tells the user why.
  return executionAllowed_ && !executing_ && !checking_ && scripts_->RunState != rsFinished && HasBatchesToRun();
}

void TFrameSQLStepByStep::Run() {
  if (!CanStart()) return;
  StartChecked([this] {
    ReleasePause();
    scripts_->Run();
  });
}

void TFrameSQLStepByStep::Step() {
  if (!CanStart()) return;
  // Step clears the error pane before starting; Run leaves it as it is.
  errorPane_->clear();
  StartChecked([this] {
    ReleasePause();
    scripts_->StepCommand();
  });
}

void TFrameSQLStepByStep::StartChecked(const std::function<void()>& command) {
  // The start check is asked only when a script begins from idle; continuing a stopped script, or
  // a view with no check, starts at once.
  if (!startCheck_ || scripts_->RunState != rsIdle) {
    StartCommand(command);
    return;
  }
  // While the check is out the editor is read-only, the busy commands are off and CanStart refuses
  // a second start.
  checking_ = true;
  SetReadOnly(true);
  UpdateCommands();
  startCheck_([view = QPointer<TFrameSQLStepByStep>(this), command](bool proceed) {
    // QPointer covers a view destroyed before the check answers; a cleared checking_ means the
    // answer is no longer wanted.
    if (view.isNull() || !view->checking_) return;
    view->checking_ = false;
    view->SetReadOnly(false);
    view->UpdateCommands();
    // The start conditions are checked again, as they may have changed while the check was out.
    if (proceed && view->CanStart()) view->StartCommand(command);
  });
}

void TFrameSQLStepByStep::Terminate() {
  if (!executionAllowed_ || !scripts_->IsActive()) return;
  if (executing_) {
    // A run is under way: the batch on its way is cancelled on the server
    // and the run reports the termination.
    scripts_->Terminate();
    return;
  }
  // When nothing runs, the termination goes through StartCommand, so the editor lock and state
  // updates happen as for any command.
  StartCommand([this] { scripts_->Terminate(); });  // stopped: reported at once
}

// A script without batches (an empty editor, no go line) has nothing to run.
bool TFrameSQLStepByStep::HasBatchesToRun() {
  EnsureScanned();
  if (scripts_->BatchCount() > 0) return true;
  // The note appears only when the editor holds more than white space.
  if (!editor_->text().trimmed().isEmpty())
    ShowInformation(tr("The script has no batches: it holds no go line.").toStdString());
  return false;
}

void TFrameSQLStepByStep::StartCommand(const std::function<void()>& command) {
  BeginExecuting();
  command();
  // A command the engine did not take, or one it finished at once.
  if (executing_ && !scripts_->Busy()) EndExecuting();
}

void TFrameSQLStepByStep::BeginExecuting() {
  executing_ = true;
  SetReadOnly(true);
  UpdateCommands();
  emit ExecutingChanged(true);
}

void TFrameSQLStepByStep::EndExecuting() {
  executing_ = false;
  SetReadOnly(false);
  UpdateCommands();
  ShowMarks();
  UpdateRunPanel();
  emit ExecutingChanged(false);
}

void TFrameSQLStepByStep::ReleasePause() {
  // Unchecking Pause here sends no signals from its action.
  const QSignalBlocker quiet(Command(TViewCommand::Pause));
  Command(TViewCommand::Pause)->setChecked(false);
}

void TFrameSQLStepByStep::SetReadOnly(bool readOnly) {
  editor_->setReadOnly(readOnly);
  UpdateEditorStatePanel();
}

// ---- TExecutionHost ---------------------------------------------------------------

void TFrameSQLStepByStep::Repaint() {
  ShowMarks();
  UpdateRunPanel();
}

void TFrameSQLStepByStep::ShowErrorPane(const std::string& message) {
  errorPane_->setPlainText(QString::fromStdString(message));
  // An empty message leaves the pane as it is, and a pane already open keeps the height the user
  // gave it.
  if (errorPane_->document()->isEmpty() || errorPane_->isVisible()) return;
  errorPane_->show();
  // A few lines of the message; the editor keeps the rest of the height.
  const int total = split_->height();
  // Five lines plus the frame, but at most half the splitter: with 15-pixel lines, a 1-pixel frame
  // and a 400-pixel splitter the pane gets 77 pixels and the editor 323.
  const int pane = std::min(total / 2, errorPane_->fontMetrics().lineSpacing() * kErrorPaneLines + 2 * errorPane_->frameWidth());
  split_->setSizes({total - pane, pane});
}

void TFrameSQLStepByStep::HideErrorPane() { errorPane_->hide(); }

int TFrameSQLStepByStep::Ask(int icon, const std::string& text, int buttons) {
  QMessageBox box(static_cast<QMessageBox::Icon>(icon), tr("Script Execution"), DialogText(text),
                  static_cast<QMessageBox::StandardButtons>(buttons), this);
  // When No is offered it is the default button, so pressing Enter does not confirm.
  if ((buttons & QMessageBox::No) != 0) box.setDefaultButton(QMessageBox::No);
  // Every dialog goes through prompts_, so a replacement set of prompts can answer it.
  return prompts_->ExecDialog(box);
}

bool TFrameSQLStepByStep::ConfirmRollback(const std::string& text) {
  return Ask(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TFrameSQLStepByStep::ShowError(const std::string& text) { Ask(QMessageBox::Critical, text, QMessageBox::Ok); }

void TFrameSQLStepByStep::ShowInformation(const std::string& text) {
  Ask(QMessageBox::Information, text, QMessageBox::Ok);
}

void TFrameSQLStepByStep::MoveCaret(int line) {
  // line is 1-based; the editor's lines start at 0.
  editor_->setCursorPosition(line - 1, 0);
  editor_->ensureLineVisible(line - 1);
}

bool TFrameSQLStepByStep::PauseDown() { return Command(TViewCommand::Pause)->isChecked(); }

void TFrameSQLStepByStep::RunButtons(bool running) {
  running_ = running;
  // Starting a run makes Terminate usable again.
  if (running) terminatePressed_ = false;
  UpdateCommands();
}

void TFrameSQLStepByStep::TerminatePressed() {
  terminatePressed_ = true;
  UpdateCommands();
}

void TFrameSQLStepByStep::BatchExecuted(int, const TExecutionResultRec&) { UpdateRunPanel(); }

void TFrameSQLStepByStep::ScriptFinished() {
  // Once the script finishes, the breakpoint, step, pause and terminate commands stay off until
  // Reset.
  commandsEnabled_ = false;
  running_ = false;
  UpdateCommands();
  emit ScriptCompleted();
}

void TFrameSQLStepByStep::CommandEnded() {
  // The engine may end a command the view already ended; EndExecuting runs only once.
  if (executing_) EndExecuting();
}

// ---- drawing ----------------------------------------------------------------------

void TFrameSQLStepByStep::UpdateCommands() {
  const bool finished = scripts_->RunState == rsFinished;
  const auto enable = [this](TViewCommand command, bool enabled) { Command(command)->setEnabled(enabled); };
  // A pending start check counts as busy, just like a running command.
  const bool busy = executing_ || checking_;
  enable(TViewCommand::Open, !busy);
  enable(TViewCommand::Run, !busy && !finished);
  for (TViewCommand command : {TViewCommand::ToggleBreakpoint, TViewCommand::ClearBreakpoints,
                               TViewCommand::FlipBreakpoint, TViewCommand::DisableBreakpoints,
                               TViewCommand::EnableBreakpoints, TViewCommand::GoToCurrentBatch})
    enable(command, commandsEnabled_);
  enable(TViewCommand::Step, commandsEnabled_ && !busy);
  enable(TViewCommand::Pause, commandsEnabled_ && running_);
  enable(TViewCommand::Terminate, commandsEnabled_ && !terminatePressed_ && (running_ || scripts_->IsActive()));
  // Without permission to execute, Run, Step, Pause and Terminate stay off whatever the state.
  if (!executionAllowed_)
    for (TViewCommand command : kExecutionCommands) enable(command, false);
}

std::optional<TLineColours> TFrameSQLStepByStep::LineColours(int line) const {
  // Without any marks no line is coloured.
  if (!document_.HasMarks()) return std::nullopt;
  std::optional<TLineColours> colours;
  const TScripts& engine = *scripts_;
  const TLineMark* current = engine.CurrentBatchMark();
  // Later rules override earlier ones: breakpoint colours win over the failed-batch colour, which
  // wins over the current-batch colour.
  if (engine.IsActive() && current != nullptr && current->Line == line) colours = TLineColours{Qt::white, kNavy};
  const bool stoppedByFailure =
      engine.RunState == rsStopped && (engine.StopReason == srError || engine.StopReason == srTerminated);
  if (executed_ && engine.IsActive() && stoppedByFailure && line == engine.ErrorLine)
    colours = TLineColours{Qt::white, kFuchsia};
  if (document_.FindMark(line, mkBreakpoint) != nullptr)
    colours = TLineColours{Qt::white, kRed};
  else if (document_.FindMark(line, mkDisabledBreakpoint) != nullptr)
    colours = TLineColours{kRed, kLime};
  return colours;
}

unsigned TFrameSQLStepByStep::GutterPictures(int line) const {
  // Only the low six bits, the gutter pictures, are reported; the background markers from 8 up are
  // left out.
  return editor_->markersAtLine(line - 1) & ((1u << kGutterPictureCount) - 1);
}

void TFrameSQLStepByStep::ShowMarks() {
  // Everything is redrawn from scratch: all markers, and the text colour indicator over the whole
  // text, go first.
  editor_->markerDeleteAll();
  editor_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, kTextColourIndicator);
  editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0UL,
                         editor_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  const bool active = scripts_->IsActive();
  std::vector<int> colouredLines;
  for (const auto& mark : document_.Marks()) {
    const int line = mark->Line - 1;
    switch (mark->Kind) {
      case mkBatchStart: editor_->markerAdd(line, mkBatchStart); break;
      case mkBreakpoint: editor_->markerAdd(line, active ? kActiveBreakpointPicture : kBreakpointPicture); break;
      case mkDisabledBreakpoint: editor_->markerAdd(line, kDisabledBreakpointPicture); break;
      // Other mark kinds get no picture and no colour.
      default: continue;
    }
    if (mark->Kind != mkBatchStart) colouredLines.push_back(mark->Line);
  }
  if (const TLineMark* current = scripts_->CurrentBatchMark(); active && current != nullptr) {
    editor_->markerAdd(current->Line - 1, kCurrentPicture);
    colouredLines.push_back(current->Line);
  }
  // The error line is offered even without a mark; LineColours decides whether it is coloured.
  if (scripts_->ErrorLine > 0) colouredLines.push_back(scripts_->ErrorLine);
  for (int line : colouredLines)
    if (const std::optional<TLineColours> colours = LineColours(line)) ShowLineColours(line, *colours);
}

// Clears the line's background markers, then adds the one whose colour matches. The text colour
// fills from the line start to the line end, not counting the line ending.
void TFrameSQLStepByStep::ShowLineColours(int line, const TLineColours& colours) {
  for (std::size_t i = 0; i < kBackgrounds.size(); ++i)
    editor_->markerDelete(line - 1, kFirstBackgroundMarker + static_cast<int>(i));
  for (std::size_t i = 0; i < kBackgrounds.size(); ++i)
    if (kBackgrounds[i] == colours.Background) editor_->markerAdd(line - 1, kFirstBackgroundMarker + static_cast<int>(i));
  const long start = editor_->positionFromLineIndex(line - 1, 0);
  const long end =
      editor_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
  editor_->SendScintilla(QsciScintillaBase::SCI_SETINDICATORVALUE, ScintillaColour(colours.Text) | kIndicatorValueBit);
  editor_->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
}

void TFrameSQLStepByStep::UpdateCaretPanel(int line, int index) {
  // Caret line, its line within its batch, and column, with the editor's 0-based line and index
  // shown from 1; the line is right-aligned in six places.
  StatusPanel(0)->setText(QString::asprintf("%6d [%d]:%3d", line + 1, document_.LineInBatch(line + 1), index + 1));
}

void TFrameSQLStepByStep::UpdateEditorStatePanel() {
  const QString state = editor_->isReadOnly()    ? tr("ReadOnly")
                        : editor_->overwriteMode() ? tr("Overwrite")
                                                   : tr("Insert");
  StatusPanel(2)->setText(state);
}

void TFrameSQLStepByStep::UpdateRunPanel() {
  const TScripts& engine = *scripts_;
  const int count = engine.BatchCount();
  // CurrentBatch counts from 0; the panel counts from 1.
  const int batch = engine.CurrentBatch + 1;
  QString text;
  switch (engine.RunState) {
    case rsIdle: break;
    case rsRunning: text = tr("Running batch %1 of %2").arg(batch).arg(count); break;
    case rsFinished: text = tr("Script executed"); break;
    case rsStopped:
      switch (engine.StopReason) {
        case srError: text = tr("Stopped by an error in batch %1 of %2").arg(batch).arg(count); break;
        case srBreakpoint: text = tr("Breakpoint before batch %1 of %2").arg(batch).arg(count); break;
        case srTerminated: text = tr("Terminated at batch %1 of %2").arg(batch).arg(count); break;
        case srNone: text = tr("Next: batch %1 of %2").arg(batch).arg(count); break;
      }
      break;
  }
  StatusPanel(3)->setText(text);
  // The count panel shows the batch total in every run state, idle included.
  StatusPanel(4)->setText(QString::number(count));
  StatusPanel(4)->setToolTip(tr("Batches in the script"));
}

}  // namespace dbv::app
