/*
 * Builds the main window and drives its workflow. It reads both sides on a TSchemaReading, hands
 * the models to a TDatabaseComparator, builds the synchronisation script and shows it in the
 * execution view. The constructor creates two connections, then the layout, the actions and the
 * status bar, in an order where each step uses widgets made by the one before. state_ holds the
 * current TWindowState, and every SetState re-enables all actions through UpdateCommands from
 * their table masks and a few flags. reading_ is set from AddReadingSides until OnReadingFinished,
 * which frees it and runs the continuation stored by ReadDatabases.
 */
#include "shell/form_custom_veltrix.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "differences/frame_text_compare.h"
#include "execution/frame_sql_step_by_step.h"
#include "reader/database.h"
#include "shell/progress_panel.h"
#include "shell/schema_reading.h"
#include "shell/version_text.h"
#include "shell/wait_cursor.h"

namespace dbv::app {

namespace {

// These are the minimum widths of the five status panels, indexed by panel number in
// BuildStatusBar. Panel 0 shows the state word, 1 shows Modified, 2 the option set and 3 progress
// and reading messages.
constexpr std::array<int, 5> kStatusWidths = {64, 60, 64, 300, 50};

// ToolBar and EditorContext rows go to the tool bar and the editor menu, so they never need a
// menu-bar title and get null.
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

// This is the factory used when the constructor gets an empty one.
std::unique_ptr<TDbConnection> LiveConnection() { return std::make_unique<TOdbcConnection>(); }

// Only an ODBC connection carries a TDS version; other connection types are left as they are.
void SetTdsVersion(TDbConnection* connection, TTdsVersion version) {
  if (auto* odbc = dynamic_cast<TOdbcConnection*>(connection)) odbc->Settings().TdsVersion = version;
}

// Prepares a side on its reading thread: a schema file is named (it must
// exist), a live database's connection is opened.
TSchemaReading::Prepare PrepareSide(bool schemaFile, const std::string& fileName, const TServerInfo& server,
                                    TDbConnection* connection) {
  if (schemaFile) {
    // The file name is captured by value because the closure runs later on the reading thread.
    return [fileName](TSQLDatabase& model) {
      model.SetReadMode(rmSchemaFile);
      model.SetSchemaFileName(fileName);
    };
  }
  // The server is cloned into a shared_ptr, so the closure keeps its own copy whatever later
  // happens to the window's server, and stays copyable as a std::function. The connection stays
  // owned by the window.
  return [server = std::shared_ptr<TServerInfo>(static_cast<TServerInfo*>(server.Clone().release())),
          connection](TSQLDatabase& model) {
    model.SetReadMode(rmServer);
    try {
      OpenServerConnection(*connection, server->Name, server->LastConnectedDB, server->UserName, server->Password,
                           server->IntegratedSecurity);
    } catch (const std::exception& error) {
      // The error is rethrown with the database and server named, so the message tells which side
      // failed.
      throw std::runtime_error("Cannot connect to database " + server->LastConnectedDB + " on server " +
                               server->Name + ": " + error.what());
    }
  };
}

// For example: "Source: a.sch" for a schema file, "Target: srv.sales" for a live side, or the role
// alone when no server is set.
QString SideCaption(const char* role, const TServerInfo* server, bool schemaFile, const std::string& fileName) {
  if (schemaFile) return QStringLiteral("%1: %2").arg(QString::fromLatin1(role), QString::fromStdString(fileName));
  if (server == nullptr) return QString::fromLatin1(role);
  return QStringLiteral("%1: %2.%3")
      .arg(QString::fromLatin1(role), QString::fromStdString(server->Name),
           QString::fromStdString(server->LastConnectedDB));
}

}  // namespace

TFormCustomVeltrix::TFormCustomVeltrix(QWidget* parent, ConnectionFactory connections) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  // An empty factory falls back to live ODBC connections.
  if (!connections) connections = LiveConnection;
  SourceConnection = connections();
  TargetConnection = connections();
  setWindowTitle(WindowCaption());
  BuildLayout();
  BuildCommands();
  BuildStatusBar();
  // The execution view gets the target connection, which is where scripts run.
  executionView_->SetTargetConnection(TargetConnection.get());
  // SetButtons needs the actions, so this must follow BuildCommands.
  executionView_->SetButtons(Action(TCommand::BuildScript), Action(TCommand::Execute));
  connect(executionView_, &TFrameSQLStepByStep::Message, this,
          [this](const QString& text) { ShowMessage(QMessageBox::Information, text); });
  connect(executionView_, &TFrameSQLStepByStep::ModifiedChanged, this,
          [this](bool modified) { StatusPanel(1)->setText(modified ? tr("Modified") : QString()); });
  connect(progressPanel_, &TProgressPanel::CancelClicked, this, &TFormCustomVeltrix::CancelReading);
  // This sets the actions for the starting state before the window is first shown.
  UpdateCommands();
}

// Destroying a running reading skips OnReadingFinished, so the busy cursor set by ReadDatabases is
// restored here instead.
TFormCustomVeltrix::~TFormCustomVeltrix() {
  if (reading_ == nullptr) return;
  // A reading still running stops at its next step; its threads are waited for.
  delete reading_;
  QGuiApplication::restoreOverrideCursor();
}

void TFormCustomVeltrix::BuildLayout() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  stack_ = new QStackedWidget(central);
  differenceArea_ = new QSplitter(Qt::Vertical, stack_);
  differenceArea_->setObjectName(QStringLiteral("DifferenceArea"));
  // The splitter starts with the side-by-side compare view as its only widget.
  differenceArea_->setChildrenCollapsible(false);
  compareView_ = new TFrameTextCompare(differenceArea_);
  differenceArea_->addWidget(compareView_);
  executionView_ = new TFrameSQLStepByStep(stack_);
  stack_->addWidget(differenceArea_);
  stack_->addWidget(executionView_);
  layout->addWidget(stack_, 1);
  progressPanel_ = new TProgressPanel(central);
  // The progress panel stays hidden until a reading begins.
  progressPanel_->hide();
  layout->addWidget(progressPanel_);
  setCentralWidget(central);
}

void TFormCustomVeltrix::BuildCommands() {
  // Each menu is created when its first row is met, so menu-bar order follows table order.
  std::map<TMenu, QMenu*> menus;
  coolBar_ = addToolBar(tr("Tool bar"));
  coolBar_->setObjectName(QStringLiteral("CoolBar"));
  coolBar_->setMovable(false);
  coolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  editorMenu_ = new QMenu(this);
  for (const TCommandInfo& info : CommandTable()) {
    auto* action = new QAction(tr(info.Caption), this);
    action->setObjectName(QString::fromLatin1(info.ObjectName));
    // Shortcut is never null; an empty string means no shortcut is set.
    if (info.Shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(info.Shortcut)));
    if (info.Icon >= 0) action->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(info.Icon)));
    action->setCheckable(info.Checkable);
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
  // Side-by-side starts checked, to match the compare view, which starts visible.
  Action(TCommand::SideBySide)->setChecked(true);
  QAction* whatsThis = QWhatsThis::createAction(this);
  coolBar_->addAction(whatsThis);
  coolBar_->addSeparator();

  auto* panel = new QWidget(coolBar_);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(6, 0, 6, 0);
  row->addWidget(new QLabel(tr("Options in force:"), panel));
  // Both radio buttons share one parent, so Qt makes them mutually exclusive; Default starts
  // selected.
  optionSetButtons_[0] = new QRadioButton(tr("Default"), panel);
  optionSetButtons_[0]->setObjectName(QStringLiteral("DefaultOptionsButton"));
  optionSetButtons_[1] = new QRadioButton(tr("This pair's last"), panel);
  optionSetButtons_[1]->setObjectName(QStringLiteral("ConnectionOptionsButton"));
  optionSetButtons_[0]->setChecked(true);
  for (QRadioButton* button : optionSetButtons_) row->addWidget(button);
  coolBar_->addWidget(panel);
}

void TFormCustomVeltrix::BuildStatusBar() {
  for (std::size_t i = 0; i < statusPanels_.size(); ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    label->setMinimumWidth(kStatusWidths[i]);
    // Panels 1 and 2 hold short centred words; panel 4 has no frame.
    if (i == 1 || i == 2) label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(i == 4 ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
    statusBar()->addWidget(label);
    statusPanels_[i] = label;
  }
}

// ---- workflow ---------------------------------------------------------------

void TFormCustomVeltrix::ReadDatabases(std::function<void()> then) {
  // Nothing happens while a reading runs or until both servers are chosen. This holds even in
  // single-database modes, which read only one of them.
  if (Reading() || !SourceServer || !TargetServer) return;
  ClearDifferences();
  ShowExecutionView(false);
  executionView_->ClearText();
  progressPanel_->ResetBars();
  progressPanel_->show();
  // The tree no longer refers to the old models: they go with the old comparator.
  ModelsRead(nullptr, nullptr);
  // The old comparator and any earlier empty side are dropped before the new reading starts.
  Comparator.reset();
  emptySide_.reset();
  // The continuation runs only after a successful reading.
  afterReading_ = std::move(then);
  SetState(TWindowState::Reading);
  QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));

  // A model is made for both sides even when only one is read, because the unread one becomes the
  // empty side.
  auto source = std::make_unique<TSQLDatabase>(SourceServer->Name, SourceConnection.get(), SourceServer->LastConnectedDB);
  auto target = std::make_unique<TSQLDatabase>(TargetServer->Name, TargetConnection.get(), TargetServer->LastConnectedDB);
  AddReadingSides(std::move(source), std::move(target));
}

void TFormCustomVeltrix::AddReadingSides(std::unique_ptr<TSQLDatabase> source, std::unique_ptr<TSQLDatabase> target) {
  reading_ = new TSchemaReading(this);
  // The signals are connected before Start, so no step or finish is missed.
  connect(reading_, &TSchemaReading::Step, this, &TFormCustomVeltrix::ShowProgress);
  connect(reading_, &TSchemaReading::Finished, this, &TFormCustomVeltrix::OnReadingFinished);
  // The TDS version must be set before PrepareSide opens the connection on the reading thread.
  SetTdsVersion(SourceConnection.get(), SourceTdsVersion);
  SetTdsVersion(TargetConnection.get(), TargetTdsVersion);
  if (ScriptOneDatabase || CreateSchemaFile) {
    // One database is read; the other side stands for an empty database.
    const bool sourceChosen = SingleSide == 0;
    const TServerInfo& server = sourceChosen ? *SourceServer : *TargetServer;
    TDbConnection* connection = sourceChosen ? SourceConnection.get() : TargetConnection.get();
    // This reuses the live-server preparation. The outer closure then replaces its rmServer mode
    // with rmServerToFile when a schema file is to be written.
    TSchemaReading::Prepare open = PrepareSide(false, {}, server, connection);
    const bool toFile = CreateSchemaFile;
    const std::string file = NewSchemaFileName;
    // The unread model is parked in emptySide_. TakeReadModels later makes it the comparator's
    // target, whichever side was chosen.
    emptySide_ = std::move(sourceChosen ? target : source);
    progressPanel_->SetSideCaption(0, SideCaption("Database", &server, false, {}));
    progressPanel_->SetSideCaption(1, QString());
    // The side that is read always goes on bar 0 and becomes the comparator's source.
    reading_->AddSide(std::move(sourceChosen ? source : target), 0, [open, toFile, file](TSQLDatabase& model) {
      open(model);
      model.SetReadMode(toFile ? rmServerToFile : rmServer);
      if (toFile) model.SetSchemaFileName(file);
    });
  } else {
    progressPanel_->SetSideCaption(0, SideCaption("Source", SourceServer.get(), SourceIsSchemaFile, SourceSchemaFileName));
    progressPanel_->SetSideCaption(1, SideCaption("Target", TargetServer.get(), TargetIsSchemaFile, TargetSchemaFileName));
    reading_->AddSide(std::move(source), 0,
                      PrepareSide(SourceIsSchemaFile, SourceSchemaFileName, *SourceServer, SourceConnection.get()));
    reading_->AddSide(std::move(target), 1,
                      PrepareSide(TargetIsSchemaFile, TargetSchemaFileName, *TargetServer, TargetConnection.get()));
  }
  progressPanel_->SetCancelEnabled(true);
  reading_->Start();
}

// Cancel only asks the reading to stop. The end still arrives through Finished, and the button is
// disabled so it is not pressed twice.
void TFormCustomVeltrix::CancelReading() {
  if (reading_ == nullptr) return;
  reading_->Cancel();
  progressPanel_->SetCancelEnabled(false);
  StatusPanel(3)->setText(tr("Cancelling..."));
}

void TFormCustomVeltrix::OnReadingFinished() {
  QGuiApplication::restoreOverrideCursor();
  // reading_ is cleared before anything else, so code run below already sees no reading in
  // progress.
  TSchemaReading* finished = reading_;
  reading_ = nullptr;
  // The object cannot be deleted at once, because it is still emitting Finished.
  finished->deleteLater();  // it is still sending this signal
  progressPanel_->SetCancelEnabled(false);
  // The state is reset to Started on every outcome; on success, ModelsRead or the continuation may
  // move it on.
  SetState(TWindowState::Started);
  if (!finished->Succeeded()) {
    emptySide_.reset();
    if (finished->Cancelled()) {
      progressPanel_->hide();
      StatusPanel(3)->setText(tr("Reading cancelled"));
    } else {
      // The progress panel stays, showing how far each side came.
      ShowMessage(QMessageBox::Critical, finished->Error());
    }
    // ReadingFinished(false) is emitted for a cancel and for an error alike.
    emit ReadingFinished(false);
    return;
  }
  // The models must be owned by the comparator before the continuation runs, since it may compare
  // them at once.
  TakeReadModels(*finished);
  if (afterReading_) afterReading_();
  emit ReadingFinished(true);
}

void TFormCustomVeltrix::TakeReadModels(TSchemaReading& reading) {
  Comparator = std::make_unique<TDatabaseComparator>();
  // Raw pointers are kept before each move into the comparator, so ModelsRead and
  // PrepareEmptyTarget can still reach the models the comparator now owns.
  std::unique_ptr<TSQLDatabase> first = reading.TakeModel(0);
  TSQLDatabase* source = first.get();
  Comparator->SetSource(std::move(first));
  if (emptySide_) {
    TSQLDatabase* empty = emptySide_.get();
    Comparator->SetTarget(std::move(emptySide_));
    // The empty side is prepared only after it becomes the target.
    empty->PrepareEmptyTarget();
    ModelsRead(source, empty);
    if (CreateSchemaFile) ShowMessage(QMessageBox::Information, tr("Schema file created!"));
    return;
  }
  std::unique_ptr<TSQLDatabase> second = reading.TakeModel(1);
  TSQLDatabase* target = second.get();
  Comparator->SetTarget(std::move(second));
  ModelsRead(source, target);
}

void TFormCustomVeltrix::ShowProgress(int bar, const QString& caption, int count, int total) {
  // Both sides report at once: the panel keeps the latest step either side began.
  if (!caption.isEmpty()) StatusPanel(3)->setText(caption);
  progressPanel_->ShowStep(bar, caption, count, total);
}

void TFormCustomVeltrix::BuildScript() {
  // Building is refused without a comparison, during a reading, or while the comparator is already
  // scripting.
  if (!Comparator || Reading() || Comparator->ComparatorState == csScripting) return;
  if (!ConfirmDiscardScript()) return;
  TWaitCursor cursor;
  try {
    executionView_->Reset();
    // Execute stays blocked until ShowBuiltScript clears this flag. After an exception, or while
    // waiting for file names, it remains blocked.
    ExecuteBlocked = true;
    // A shown script is being replaced, so the state falls back to Compared first.
    if (state_ == TWindowState::ScriptShown) SetState(TWindowState::Compared);
    CompareDatabases();
    Comparator->BuildScript();
    // Files that need physical paths stop the build here. The early return skips updating
    // NewFieldsAvailable and the modified flag, while SetState has already refreshed the actions.
    if (!Comparator->FilesNeedingPaths().empty()) {
      SetState(TWindowState::WaitingForFileNames);
      AskFileNames();
      return;
    }
    if (Comparator->NeedsNewFieldValues()) {
      AskNewFieldValues();
    } else {
      ShowBuiltScript();
    }
    // This is evaluated after AskNewFieldValues, so it sees the comparator's list as that step
    // left it.
    NewFieldsAvailable = !Comparator->NewFieldList.empty();
    executionView_->SetModified(false);
  } catch (const std::exception& error) {
    ShowMessage(QMessageBox::Warning, QString::fromStdString(error.what()));
  }
  // This refreshes the actions for whatever state the build reached, including after a caught
  // exception.
  UpdateCommands();
}

void TFormCustomVeltrix::ShowBuiltScript() {
  RefreshRequiredUsers();
  ShowExecutionView(true);
  // The editor is disabled while its text is replaced. The text is then marked unmodified, so
  // loading it does not count as a manual change.
  executionView_->SetEditorEnabled(false);
  executionView_->ClearText();
  executionView_->SetText(Comparator->SyncScript);
  executionView_->SetCaption(tr("Synchronisation script: makes %1.%2 equal to %3.%4")
                                 .arg(QString::fromStdString(Comparator->Target()->Server.Name),
                                      QString::fromStdString(Comparator->Target()->DatabaseName),
                                      QString::fromStdString(Comparator->Source()->Server.Name),
                                      QString::fromStdString(Comparator->Source()->DatabaseName)));
  // TextChanged is raised explicitly after the script text is loaded.
  executionView_->TextChanged();
  executionView_->SetEditorEnabled(true);
  executionView_->SetModified(false);
  executionView_->FocusEditor();
  ExecuteBlocked = false;
  SetState(TWindowState::ScriptShown);
  // Warnings come last, over the script already in front.
  if (Comparator->HasWarnings()) ShowWarnings();
}

bool TFormCustomVeltrix::Executable() const {
  // Execution also needs a live target: it is off when scripting one database, when creating a
  // schema file, or when the target is a schema file.
  return !ExecuteBlocked && !ScriptOneDatabase && !CreateSchemaFile && !TargetIsSchemaFile;
}

void TFormCustomVeltrix::ExecuteScript() {
  // The check is on the comparator's script, not the editor's text, so an emptied editor still
  // runs when a script was built.
  if (!Comparator || Comparator->SyncScript.empty()) return;
  TWaitCursor cursor;
  executionView_->RunAll();
}

bool TFormCustomVeltrix::ConfirmDiscardScript() {
  // An unmodified script is discarded without asking.
  if (!executionView_->Modified()) return true;
  const bool yes =
      AskYesNo(tr("All manually made script modifications will be lost. Are you sure you want to proceed?"));
  // Agreeing clears the flag, so later checks in the same build do not ask again.
  if (yes) executionView_->SetModified(false);
  return yes;
}

// ---- views and commands ------------------------------------------------------

void TFormCustomVeltrix::ShowExecutionView(bool front) {
  // The cast gives both branches of the ternary one pointer type.
  stack_->setCurrentWidget(front ? static_cast<QWidget*>(executionView_) : differenceArea_);
}

bool TFormCustomVeltrix::ExecutionViewInFront() const { return stack_->currentWidget() == executionView_; }

void TFormCustomVeltrix::SetSideBySideVisible(bool visible) {
  compareView_->setVisible(visible);
  Action(TCommand::SideBySide)->setChecked(visible);
  // handle(1) is the handle after the first widget. It exists only once the splitter holds a
  // second widget; until then it is null.
  if (differenceArea_->handle(1) != nullptr) differenceArea_->handle(1)->setEnabled(visible);
}

void TFormCustomVeltrix::SetState(TWindowState state) {
  state_ = state;
  UpdateCommands();
}

void TFormCustomVeltrix::UpdateCommands() {
  static const std::map<TWindowState, const char*> words = {
      {TWindowState::Started, "Ready"},        {TWindowState::Reading, "Reading"},
      {TWindowState::Compared, "Compared"},    {TWindowState::ScriptShown, "Script"},
      {TWindowState::WaitingForFileNames, "Files"},
  };
  for (const TCommandInfo& info : CommandTable()) {
    // For example, Execute has the mask 0x08. In ScriptShown (bit 0x08) it passes this test and
    // then depends on Executable(); in Compared (0x04) it is off.
    bool enabled = (info.States & StateBit(state_)) != 0;
    switch (info.Id) {
      case TCommand::CompareAgain: enabled = enabled && Connected; break;
      case TCommand::Execute: enabled = enabled && Executable(); break;
      case TCommand::NewFields: enabled = enabled && NewFieldsAvailable; break;
      default: break;
    }
    Action(info.Id)->setEnabled(enabled);
  }
  // words covers all five states, so at() always finds the current one.
  StatusPanel(0)->setText(tr(words.at(state_)));
  StatusPanel(2)->setText(UseConnectionOptions ? tr("Pair") : tr("Default"));
}

void TFormCustomVeltrix::SetOptionSetButtons(bool useConnectionOptions) {
  for (QRadioButton* button : optionSetButtons_) {
    // Blocking the signals keeps this programmatic change from firing the buttons' toggled
    // handlers.
    const QSignalBlocker quiet(button);
    button->setChecked(button == OptionSetButton(useConnectionOptions));
  }
  UpdateCommands();
}

// ---- messages ----------------------------------------------------------------

void TFormCustomVeltrix::ShowMessage(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, WindowCaption(), text, QMessageBox::Ok, this);
  box.exec();
}

bool TFormCustomVeltrix::AskYesNo(const QString& question) {
  QMessageBox box(QMessageBox::Question, WindowCaption(), question, QMessageBox::Yes | QMessageBox::No, this);
  // No is the default, so pressing Enter never confirms by accident.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

// The dialog runs modally; its result code is returned to the caller.
int TFormCustomVeltrix::ExecDialog(QDialog& dialog) { return dialog.exec(); }

}  // namespace dbv::app
