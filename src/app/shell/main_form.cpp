/*
 * The main window: it builds the central stack (the difference area, which is the side-by-side
 * view above the difference tree, and the execution view), the menus, tool bar and status bar from
 * the command table, then wires commands to handlers and the session's signals to the views. The
 * session holds the workflow state. Each time it signals a change, DrawState redraws command
 * enablement, status panels, option buttons, progress panel and busy cursor from it. The session's
 * calls to show differences, scripts and dialogs land in the TWorkflowViews methods, which forward
 * to the frames and to prompts_. Settings are restored in the constructor and saved on close, and
 * the first paint queues the connect-and-compare choice.
 */
#include "shell/main_form.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSaveFile>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <utility>

#include "dbv/version.h"
#include "dialogs/form_file_names.h"
#include "dialogs/form_find.h"
#include "dialogs/form_new_fields.h"
#include "dialogs/form_not_created_objects.h"
#include "dialogs/form_options.h"
#include "dialogs/form_script_check.h"
#include "dialogs/form_show_warnings.h"
#include "differences/difference_tree_model.h"
#include "differences/frame_sql_differences.h"
#include "differences/frame_text_compare.h"
#include "execution/frame_sql_step_by_step.h"
#include "selection/selection_dialog_chooser.h"
#include "shell/layout_rules.h"
#include "shell/progress_panel.h"
#include "shell/user_guide.h"
#include "shell/version_text.h"
#include "shell/wait_cursor.h"

namespace dbv::app {

namespace {

// The misc-storage section name, which the geometry, splitter, side-by-side and font keys below
// also use as their prefix.
const QString kSection = QStringLiteral("MainForm");
const QString kGeometryKey = QStringLiteral("MainForm/Geometry");
const QString kSideBySideKey = QStringLiteral("MainForm/SideBySideVisible");
const QString kDifferenceAreaKey = QStringLiteral("MainForm/DifferenceArea");
const QString kEditorFontKey = QStringLiteral("MainForm/EditorFont");
// Starting height of the side-by-side view; the tree gets 400 and any stretch, and a saved
// splitter state replaces both.
constexpr int kCompareViewHeight = 197;
// Minimum widths of the five status panels, by index; panel 3 is widest because it carries the
// session's status text and step reports.
constexpr std::array<int, 5> kStatusWidths = {64, 60, 64, 300, 50};

// ToolBar and EditorContext give nullptr; BuildCommands handles both before it ever asks for a
// title.
const char* MenuTitle(TMenu menu) {
  switch (menu) {
    case TMenu::File: return "&File";
    case TMenu::Search: return "&Search";
    case TMenu::View: return "&View";
    case TMenu::Selection: return "S&election";
    case TMenu::Help: return "&Help";
    case TMenu::ToolBar:
    case TMenu::EditorContext: break;
  }
  return nullptr;
}

// Untranslated words; DrawState passes the result through tr() into status panel 0.
const char* StateWord(TWindowState state) {
  switch (state) {
    case TWindowState::Started: return "Ready";
    case TWindowState::Reading: return "Reading";
    case TWindowState::Compared: return "Compared";
    case TWindowState::ScriptShown: return "Script";
    case TWindowState::WaitingForFileNames: return "Files";
  }
  return "";
}

}  // namespace

// A null prompts object is replaced by a default TUserPrompts. The order matters: the layout
// creates the views that BindCommands and BindViews connect, the status bar exists before
// DrawState writes to it, and RestoreSettings runs after the default splitter sizes so saved ones
// win.
TMainForm::TMainForm(std::unique_ptr<TUserPrompts> prompts, ConnectionFactory connections, QWidget* parent)
    : QMainWindow(parent), prompts_(prompts ? std::move(prompts) : std::make_unique<TUserPrompts>()) {
  setObjectName(QStringLiteral("MainForm"));
  prompts_->SetParent(this);
  // The session gets references to this window and *prompts_, so prompts_ is set first.
  session_ = std::make_unique<TSession>(*this, *prompts_, std::move(connections));
  session_->SetDatabaseChooser(std::make_unique<TSelectionDialogChooser>());
  setWindowTitle(WindowCaption());
  BuildLayout();
  BuildCommands();
  BuildStatusBar();
  BindCommands();
  BindViews();
  DescribeControls();
  resize(1000, 700);
  differenceArea_->setSizes({kCompareViewHeight, 400});
  RestoreSettings();
  // The window cannot shrink below menu bar, tool bar and status bar plus kMinFreeHeight, the free
  // height layout_rules assumes.
  setMinimumHeight(menuBar()->sizeHint().height() + coolBar_->sizeHint().height() + kMinFreeHeight +
                   statusBar()->sizeHint().height());
  // Watches its own events only to catch the first paint; see eventFilter.
  installEventFilter(this);
  // First draw, so commands are enabled by the session's starting state before any input.
  DrawState();
}

TMainForm::~TMainForm() {
  // If this window still holds a busy cursor from a run or check, it is popped so the
  // application's cursor stack stays balanced.
  if (executionCursor_) QGuiApplication::restoreOverrideCursor();
  // The tree refers to the comparator's models: it is emptied before they go.
  differences_->ClearTree();
  // Reset inside the body so the session goes while prompts_ and the child views it refers to
  // still exist.
  session_.reset();
}

// ---- building ---------------------------------------------------------------------

void TMainForm::BuildLayout() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The stack shows either the difference area or the execution view; the progress panel sits
  // below it, hidden until DrawState shows it.
  stack_ = new QStackedWidget(central);
  differenceArea_ = new QSplitter(Qt::Vertical, stack_);
  differenceArea_->setObjectName(QStringLiteral("DifferenceArea"));
  // Neither view can be dragged to zero height; hiding the side-by-side view goes through
  // SetSideBySideVisible.
  differenceArea_->setChildrenCollapsible(false);
  compareView_ = new TFrameTextCompare(differenceArea_);
  differenceArea_->addWidget(compareView_);
  differences_ = new TFrameSQLDifferences(differenceArea_);
  differences_->setObjectName(QStringLiteral("DifferencesView"));
  differenceArea_->addWidget(differences_);
  // Extra height from resizing goes to the tree; the side-by-side view keeps its height.
  differenceArea_->setStretchFactor(1, 1);
  differences_->SetCompareView(compareView_);
  differences_->SetPrompts(prompts_.get());
  executionView_ = new TFrameSQLStepByStep(stack_);
  executionView_->SetPrompts(prompts_.get());
  stack_->addWidget(differenceArea_);
  stack_->addWidget(executionView_);
  layout->addWidget(stack_, 1);
  progressPanel_ = new TProgressPanel(central);
  progressPanel_->hide();
  layout->addWidget(progressPanel_);
  setCentralWidget(central);
}

void TMainForm::BuildCommands() {
  std::map<TMenu, QMenu*> menus;
  coolBar_ = addToolBar(tr("Tool bar"));
  coolBar_->setObjectName(QStringLiteral("CoolBar"));
  coolBar_->setMovable(false);
  coolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  editorMenu_ = new QMenu(this);
  // One action per table entry, placed by its menu: tool bar, editor context menu, or a menu-bar
  // menu made the first time its TMenu appears, so menus follow the table's order of first use.
  for (const TCommandInfo& info : CommandTable()) {
    auto* action = new QAction(tr(info.Caption), this);
    action->setObjectName(QString::fromLatin1(info.ObjectName));
    // An empty shortcut string leaves the action without one.
    if (info.Shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(info.Shortcut)));
    // A negative Icon means none; otherwise it is taken as a QStyle standard pixmap.
    if (info.Icon >= 0) action->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(info.Icon)));
    action->setCheckable(info.Checkable);
    action->setWhatsThis(tr(info.WhatsThis));
    actions_[info.Id] = action;
    addAction(action);  // shortcuts work while the menus are closed
    if (info.Menu == TMenu::ToolBar) {
      coolBar_->addAction(action);
    } else if (info.Menu == TMenu::EditorContext) {
      editorMenu_->addAction(action);
    } else {
      if (menus.find(info.Menu) == menus.end()) menus[info.Menu] = menuBar()->addMenu(tr(MenuTitle(info.Menu)));
      menus[info.Menu]->addAction(action);
    }
  }
  // Matches the compare view shown at start; RestoreSettings later sets both from the saved value.
  Action(TCommand::SideBySide)->setChecked(true);
  QAction* whatsThis = QWhatsThis::createAction(this);
  whatsThis->setObjectName(QStringLiteral("ActionWhatsThis"));
  coolBar_->addAction(whatsThis);
  coolBar_->addSeparator();

  // The option-set panel: button 0 is the default set, button 1 the pair's set, the order
  // OptionSetButton(bool) indexes.
  auto* panel = new QWidget(coolBar_);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(6, 0, 6, 0);
  row->addWidget(new QLabel(tr("Options in force:"), panel));
  optionSetButtons_[0] = new QRadioButton(tr("Default"), panel);
  optionSetButtons_[0]->setObjectName(QStringLiteral("DefaultOptionsButton"));
  optionSetButtons_[1] = new QRadioButton(tr("This pair's last"), panel);
  optionSetButtons_[1]->setObjectName(QStringLiteral("ConnectionOptionsButton"));
  optionSetButtons_[0]->setChecked(true);
  for (QRadioButton* button : optionSetButtons_) row->addWidget(button);
  coolBar_->addWidget(panel);
}

void TMainForm::BuildStatusBar() {
  // Panels 0 to 3 get the state word, "Modified", the option set and the session's status text;
  // panel 4 is drawn without a frame.
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    label->setMinimumWidth(kStatusWidths[i]);
    if (i == 1 || i == 2) label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(i == 4 ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
    statusBar()->addWidget(label);
    statusPanels_[i] = label;
  }
}

void TMainForm::BindCommands() {
  // Each listed command's triggered signal is connected to its handler once, below.
  const std::vector<std::pair<TCommand, std::function<void()>>> handlers = {
      {TCommand::ConnectAndCompare, [this] { ActionConnectAndCompareExecute(); }},
      {TCommand::CompareAgain, [this] { CompareAgain(); }},
      {TCommand::SaveScript, [this] { SaveScript(); }},
      {TCommand::SaveDifferencesReport, [this] { SaveDifferencesReport(); }},
      {TCommand::Close, [this] { close(); }},
      {TCommand::Find, [this] { Find(false); }},
      {TCommand::Replace, [this] { Find(true); }},
      {TCommand::SideBySide, [this] { SetSideBySideVisible(compareView_->isHidden()); }},
      {TCommand::ShowDifferences, [this] { ShowExecutionView(false); }},
      {TCommand::ShowScript, [this] { ShowExecutionView(true); }},
      {TCommand::NewFields, [this] { ActionViewNewFieldsExecute(); }},
      {TCommand::FileNames, [this] { ActionViewFileNamesExecute(); }},
      {TCommand::Options, [this] { ActionOptionsExecute(); }},
      {TCommand::SelectAll, [this] { differences_->SelectAll(); }},
      {TCommand::UnselectAll, [this] { differences_->UnselectAll(); }},
      {TCommand::InvertSelection, [this] { differences_->InvertSelection(); }},
      {TCommand::HelpContents, [this] { ShowHelpContents(); }},
      {TCommand::WebPage, [this] { prompts_->OpenUrl(QUrl(QString::fromUtf8(dbv::kHomepageUrl))); }},
      {TCommand::BuildScript, [this] { BuildScript(); }},
      {TCommand::VerifyScript, [this] { session_->VerifyScript(); }},
      {TCommand::Execute, [this] { ExecuteScript(); }},
      {TCommand::EditorFont, [this] { ChooseEditorFont(); }},
  };
  for (const auto& [command, handler] : handlers) connect(Action(command), &QAction::triggered, this, handler);
  // clicked fires only on user clicks, so DrawState's setChecked never re-enters SelectOptionSet.
  for (bool pair : {false, true})
    connect(OptionSetButton(pair), &QRadioButton::clicked, this, [this, pair] { SelectOptionSet(pair); });
  // The execution view's keys (F5, F8, F9 and their shifted forms) work
  // anywhere in the window.
  addActions(executionView_->KeyActions());
  // Built after every action exists, so each command's shortcut, empty ones included, reaches
  // ReleaseKeys.
  QList<QKeySequence> shortcuts;
  for (const TCommandInfo& info : CommandTable()) shortcuts << Action(info.Id)->shortcut();
  executionView_->ReleaseKeys(shortcuts);
  QsciScintilla* editor = executionView_->Editor();
  // The editor's menu is built per request in ShowEditorMenu: its standard menu plus editorMenu_'s
  // actions.
  editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor, &QWidget::customContextMenuRequested, this, &TMainForm::ShowEditorMenu);
}

void TMainForm::BindViews() {
  // Any session change redraws everything through DrawState; step reports refresh panel 3 and the
  // bars without a full redraw.
  connect(session_.get(), &TSession::Changed, this, &TMainForm::DrawState);
  connect(session_.get(), &TSession::ReadingStarted, progressPanel_, &TProgressPanel::ResetBars);
  connect(session_.get(), &TSession::Step, this, &TMainForm::ShowStep);
  connect(progressPanel_, &TProgressPanel::CancelClicked, session_.get(), &TSession::CancelReading);
  connect(executionView_, &TFrameSQLStepByStep::SaveRequested, this, &TMainForm::SaveScript);
  connect(executionView_, &TFrameSQLStepByStep::ModifiedChanged, this,
          [this](bool modified) { StatusPanel(1)->setText(modified ? tr("Modified") : QString()); });
  // The session learns when a run starts, stops and completes, which feeds Executing() and so the
  // busy cursor and close check.
  connect(executionView_, &TFrameSQLStepByStep::ExecutingChanged, session_.get(), &TSession::ExecutionChanged);
  connect(executionView_, &TFrameSQLStepByStep::ScriptCompleted, session_.get(), &TSession::ScriptCompleted);
  // Before a run the view asks the session, which answers through the callback; the raw session
  // pointer stays valid until the destructor resets session_.
  executionView_->SetStartCheck(
      [session = session_.get()](std::function<void(bool)> answer) { session->CheckBeforeRun(std::move(answer)); });
}

// What's This help for the window's own controls; the commands carry theirs.
void TMainForm::DescribeControls() {
  differences_->setWhatsThis(
      tr("The differences of the two databases by object kind. Tick the objects the synchronisation script "
         "takes (Ctrl+click ticks or unticks one, Shift+click unticks a range); selecting a pair shows both "
         "scripts side by side above."));
  compareView_->setWhatsThis(
      tr("The scripts of the selected object side by side: the source on the left, the target on the right, "
         "differing lines marked."));
  executionView_->setWhatsThis(
      tr("The synchronisation script. Edit it freely, set breakpoints on batch starts (F9), then run it "
         "against the target batch by batch (F5 run, F8 step, Shift+F5 terminate)."));
  progressPanel_->setWhatsThis(tr("How far the reading of each database has come; Cancel stops it at once."));
  for (QRadioButton* button : optionSetButtons_)
    button->setWhatsThis(
        tr("Which options are in force: the default options, or the ones last used with this pair of "
           "databases. Switching compares again."));
}

// ---- drawing the session ------------------------------------------------------------

void TMainForm::DrawState() {
  const TSession& session = *session_;
  // Every command's enabled state comes from the session on each redraw, so handlers need not
  // toggle actions themselves.
  for (const TCommandInfo& info : CommandTable()) Action(info.Id)->setEnabled(session.IsEnabled(info.Id));
  StatusPanel(0)->setText(tr(StateWord(session.State())));
  StatusPanel(2)->setText(session.UsingConnectionOptions() ? tr("Pair") : tr("Default"));
  StatusPanel(3)->setText(session.StatusText());
  for (QRadioButton* button : optionSetButtons_) {
    // Blocked so the programmatic check emits no toggled signal while the buttons are synced to
    // the session.
    const QSignalBlocker quiet(button);
    button->setChecked(button == OptionSetButton(session.UsingConnectionOptions()));
  }
  progressPanel_->setVisible(session.ProgressShown());
  progressPanel_->SetCancelEnabled(session.CancelEnabled());
  for (int bar = 0; bar < 2; ++bar) progressPanel_->SetSideCaption(bar, session.SideCaption(bar));
  executionView_->SetExecutionAllowed(session.ExecutionAllowed());
  // Long work shows the busy cursor: the script's run and check here, the reading in the session.
  if ((session.Executing() || session.Checking()) != executionCursor_) {
    executionCursor_ = session.Executing() || session.Checking();
    if (executionCursor_)
      QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    else
      QGuiApplication::restoreOverrideCursor();
  }
}

void TMainForm::ShowStep(int bar, const QString& caption, int count, int total) {
  // Panel 3 shows the session's status text, not the caption, which goes to the progress panel's
  // bar.
  StatusPanel(3)->setText(session_->StatusText());
  progressPanel_->ShowStep(bar, caption, count, total);
}

// ---- TWorkflowViews ---------------------------------------------------------------------

void TMainForm::ClearDifferences() {
  // The tree is emptied before the comparator is dropped, since its items refer to the
  // comparator's models.
  differences_->ClearTree();
  differences_->SetComparator(nullptr);
}

void TMainForm::ShowDifferences(TDatabaseComparator& comparator, bool ignoreCase) {
  // Case handling is set before the tree fills, so the first pair shown compares with it.
  compareView_->SetIgnoreCase(ignoreCase);
  differences_->SetComparator(&comparator);
  differences_->FillTree();
  // Brings the window forward once a reading ends, then puts the difference area in front.
  activateWindow();
  ShowExecutionView(false);
}

void TMainForm::RefreshRequiredUsers() { differences_->AddRequiredUsers(); }

bool TMainForm::ScriptModified() const { return executionView_->Modified(); }

void TMainForm::SetScriptModified(bool modified) { executionView_->SetModified(modified); }

void TMainForm::ClearScript() {
  ShowExecutionView(false);
  executionView_->ClearText();
  executionView_->Reset();
}

void TMainForm::ResetExecution() { executionView_->Reset(); }

void TMainForm::ShowScript(const Lines& script, const QString& caption) {
  ShowExecutionView(true);
  // The editor is disabled while its text is replaced; modified is cleared only after the load and
  // TextChanged, so a freshly shown script counts as unchanged.
  executionView_->SetEditorEnabled(false);
  executionView_->ClearText();
  executionView_->SetText(script);
  executionView_->SetCaption(caption);
  executionView_->TextChanged();
  executionView_->SetEditorEnabled(true);
  executionView_->SetModified(false);
  executionView_->FocusEditor();
}

void TMainForm::RunScript() { executionView_->RunAll(); }

void TMainForm::SetExecutionTarget(std::shared_ptr<TDbConnection> connection) {
  executionView_->SetTargetConnection(std::move(connection));
}

void TMainForm::ShowWarnings() {
  TFormShowWarnings dialog(this);
  dialog.SetWarnings(CurrentComparator()->Warnings);
  prompts_->ExecDialog(dialog);
}

void TMainForm::ShowNotCreatedObjects(const TMissingObjPairs& pairs) {
  TFormNotCreatedObjects dialog(this);
  dialog.SetPairs(pairs);
  prompts_->ExecDialog(dialog);
}

Lines TMainForm::ScriptText() const { return executionView_->TextLines(); }

const TDifferenceTree* TMainForm::DifferenceTree() const {
  // Null while the differences frame has no tree model.
  return differences_->TreeModel() != nullptr ? &differences_->TreeModel()->Tree() : nullptr;
}

bool TMainForm::ShowScriptCheck(const TScriptCheck& check, bool beforeRun) {
  TFormScriptCheck dialog(check, beforeRun, this);
  // True only for an accepted check before a run; a check shown on its own always gives false.
  return prompts_->ExecDialog(dialog) == QDialog::Accepted && beforeRun;
}

void TMainForm::ActionViewFileNamesExecute() {
  // Without a comparator, nothing has been compared and there are no file names to show.
  if (CurrentComparator() == nullptr) return;
  TFormFileNames dialog(this);
  dialog.SetFiles(CurrentComparator()->Files);
  prompts_->ExecDialog(dialog);
}

void TMainForm::ActionViewNewFieldsExecute() {
  if (CurrentComparator() == nullptr) return;
  TFormNewFields dialog(this);
  dialog.SetComparator(CurrentComparator());
  dialog.Fill();
  prompts_->ExecDialog(dialog);
}

void TMainForm::ActionOptionsExecute() {
  TFormOptions dialog(this);
  // The dialog opens on the set in force; a cancel leaves the options untouched, an accept hands
  // them to the session.
  dialog.SetPerConnection(session_->UsingConnectionOptions());
  dialog.LoadOptions(session_->ActiveOptions());
  if (prompts_->ExecDialog(dialog) != QDialog::Accepted) return;
  session_->ChangeOptions(dialog.Options());
}

// ---- views ---------------------------------------------------------------------------

void TMainForm::ShowExecutionView(bool front) {
  // The cast gives both branches of the conditional one type.
  stack_->setCurrentWidget(front ? static_cast<QWidget*>(executionView_) : differenceArea_);
}

bool TMainForm::ExecutionViewInFront() const { return stack_->currentWidget() == executionView_; }

void TMainForm::SetSideBySideVisible(bool visible) {
  compareView_->setVisible(visible);
  Action(TCommand::SideBySide)->setChecked(visible);
  // Handle 1 sits between the view and the tree; disabling it with the view hidden stops dragging
  // an empty pane.
  if (differenceArea_->handle(1) != nullptr) differenceArea_->handle(1)->setEnabled(visible);
}

void TMainForm::ShowEditorMenu(const QPoint& at) {
  QsciScintilla* editor = executionView_->Editor();
  // The standard menu is owned here and deleted after exec returns; editorMenu_'s actions are only
  // added, and stay owned by the window.
  std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
  menu->addSeparator();
  menu->addActions(editorMenu_->actions());
  menu->exec(editor->mapToGlobal(at));
}

// ---- files ------------------------------------------------------------------------------

bool TMainForm::WriteLines(const QString& path, const Lines& lines) { return WriteText(path, LinesText(lines)); }

bool TMainForm::WriteText(const QString& path, const std::string& text) {
  // QSaveFile replaces the file only on commit. A failed open, short write or failed commit leaves
  // any existing file as it was and reports the error.
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) &&
      file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && file.commit())
    return true;
  prompts_->Message(QMessageBox::Critical, tr("Cannot write %1: %2").arg(path, file.errorString()));
  return false;
}

void TMainForm::SaveScript() {
  const QString path = prompts_->SaveFileName(tr("Save Script"), tr("Query Files (*.sql)"), QStringLiteral("sql"));
  // The path goes on as it is, empty included; the session decides what to do with it.
  session_->SaveScript(path);
}

void TMainForm::SaveDifferencesReport() {
  const QString path = prompts_->SaveFileName(tr("Save Differences Report"),
                                              tr("Text Files (*.txt);;Web Pages (*.html)"), QStringLiteral("txt"));
  if (path.isEmpty()) return;
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The suffix is compared in lower case, so "Report.HTM" gets the web page and every other name
  // the text report.
  if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
    WriteText(path, differences_->GetReportPage());
  } else {
    WriteLines(path, differences_->GetReport());
  }
}

// ---- search, help, font -------------------------------------------------------------------

void TMainForm::Find(bool replace) {
  // The find dialog works on the editor, so the script is brought to front first.
  ShowExecutionView(true);
  // Made once and kept; its settings load only on creation, and SaveSettings writes them back only
  // if it exists.
  if (findDialog_ == nullptr) {
    findDialog_ = new TFormFind(executionView_->Editor(), this);
    findDialog_->SetPrompts(prompts_.get());
    findDialog_->LoadSettings(*OpenSettings());
  }
  findDialog_->Open(replace ? TFormFind::mReplace : TFormFind::mFind);
}

void TMainForm::ShowHelpContents() {
  const QString guide = UserGuideFile();
  // Falls back to a message listing commands when there is no guide file or it cannot be opened.
  if (!guide.isEmpty() && prompts_->OpenUrl(QUrl::fromLocalFile(guide))) return;
  QString text = tr("Commands and their keys:\n");
  for (const TCommandInfo& info : CommandTable()) {
    QString caption = tr(info.Caption);
    // Menu marks are stripped, e.g. "&Options..." becomes "Options"; a shortcut follows after a
    // tab.
    caption.remove(QLatin1Char('&'));
    caption.remove(QStringLiteral("..."));
    text += QStringLiteral("\n%1%2").arg(caption, info.Shortcut[0] ? QStringLiteral("\t") + info.Shortcut : QString());
  }
  prompts_->Message(QMessageBox::Information, text);
}

void TMainForm::ChooseEditorFont() {
  // The dialog starts from the editor's current font.
  QFontDialog dialog(executionView_->EditorFont(), this);
  dialog.setWindowTitle(tr("Editor Font"));
  if (prompts_->ExecDialog(dialog) != QDialog::Accepted) return;
  // The name and the size are taken, the rest of the editor's font stays.
  QFont font = executionView_->EditorFont();
  font.setFamily(dialog.selectedFont().family());
  font.setPointSizeF(dialog.selectedFont().pointSizeF());
  executionView_->SetEditorFont(font);
}

// ---- window -------------------------------------------------------------------------------

void TMainForm::RestoreSettings() {
  std::unique_ptr<QSettings> settings = OpenSettings();
  // The misc storage loads before the default options are taken from it.
  LoadMiscStorage(*settings, kSection, session_->Settings());
  session_->TakeDefaultOptionsFromSettings();
  if (settings->contains(kGeometryKey)) restoreGeometry(settings->value(kGeometryKey).toByteArray());
  if (settings->contains(kDifferenceAreaKey))
    differenceArea_->restoreState(settings->value(kDifferenceAreaKey).toByteArray());
  // Without a saved value the side-by-side view is shown.
  SetSideBySideVisible(settings->value(kSideBySideKey, true).toBool());
  QFont font;
  // A saved font is applied only when it parses.
  if (settings->contains(kEditorFontKey) && font.fromString(settings->value(kEditorFontKey).toString()))
    executionView_->SetEditorFont(font);
}

void TMainForm::SaveSettings() {
  // The session writes its state into its storage first, so the lambda saves the current values.
  session_->PutIntoSettings();
  const bool written = WriteSettings([this](QSettings& settings) {
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kDifferenceAreaKey, differenceArea_->saveState());
    settings.setValue(kSideBySideKey, !compareView_->isHidden());
    settings.setValue(kEditorFontKey, executionView_->EditorFont().toString());
    if (findDialog_ != nullptr) findDialog_->SaveSettings(settings);
    SaveMiscStorage(settings, kSection, session_->Settings());
  });
  // A failed write is only reported in the status text; the window still closes.
  if (!written) session_->SetStatusText(tr("The settings could not be written"));
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A running script is terminated on the server; the window does not wait for it.
  if (session_->Executing() &&
      !prompts_->YesNo(tr("The script is running. Terminate it on the server and close the window?"))) {
    event->ignore();
    return;
  }
  // Unsaved script edits get their own confirmation after the running-script question.
  if (!session_->ConfirmDiscardScript()) {
    event->ignore();
    return;
  }
  // The run is abandoned and any reading cancelled before saving, so no worker outlives the
  // window's settings pass.
  executionView_->Abandon();
  session_->CancelReading();
  SaveSettings();
  event->accept();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Runs after the base handler so the splitter's height is already the new one.
  FitCompareView();
}

void TMainForm::FitCompareView() {
  // Nothing to fit while the window is unshown or the side-by-side view is hidden.
  if (!isVisible() || compareView_->isHidden()) return;
  const QList<int> sizes = differenceArea_->sizes();
  const int free = differenceArea_->height();
  // With view 197: free 150 gives view 90 and tree 60; free 100 gives view 60 and grow 20, whose
  // resize comes back with free 120, which passes unchanged.
  const TCompareViewFit fit = dbv::app::FitCompareView(free, sizes.value(0));
  if (fit.ViewHeight != sizes.value(0)) differenceArea_->setSizes({fit.ViewHeight, std::max(0, free - fit.ViewHeight)});
  if (fit.Grow > 0) resize(width(), height() + fit.Grow);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::Paint && firstPaint_) {
    // The choice opens over the painted window, once the paint is done.
    firstPaint_ = false;
    removeEventFilter(this);
    // The zero-delay timer runs the choice after this paint has finished; the filter is already
    // removed, so it happens once.
    QTimer::singleShot(0, this, &TMainForm::ActionConnectAndCompareExecute);
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace dbv::app
