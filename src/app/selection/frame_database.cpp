/*
 * Builds one side of the selection dialog from top to bottom: caption, catalogue tree, server
 * panel, schema-file box and single-database buttons. It then wires the widgets so that each user
 * edit goes to the shared TCatalogueSide, followed by a refresh and a signal for the other side.
 * ShowServerSettings copies the selection's server back into the panel under signal blockers, so
 * filling the controls is never taken for an edit. Server access goes through RunOnServer, which
 * marks the frame busy and opens the connection on the background worker. RunOnServer then hands
 * any error message to a completion callback.
 */
#include "selection/frame_database.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

#include "connections/server_databases.h"
#include "connections/server_names.h"
#include "db/odbc_connection.h"
#include "model/text.h"
#include "selection/catalogue_images.h"
#include "selection/catalogue_tree_view.h"
#include "shell/user_prompts.h"
#include "selection/server_name_box.h"

namespace dbv::app {
namespace {

// One context-menu command: its enum value, later stored as the action's data; a caption whose &
// marks the mnemonic; and a shortcut text, where an empty text means no key.
struct TCommandEntry {
  TCatalogueCommand Command;
  const char* Caption;
  const char* Shortcut;
};

// The order of this list is the order of the context menu, because ShowContextMenu walks
// tree_->actions() in the order BuildCommands added them.
constexpr std::array<TCommandEntry, 11> kCommands = {{
    {TCatalogueCommand::RefreshDatabases, "&Refresh Databases", "F5"},
    {TCatalogueCommand::ListDatabases, "&List Databases", ""},
    {TCatalogueCommand::NewFolder, "New &Folder", ""},
    {TCatalogueCommand::NewServer, "New &Server", ""},
    {TCatalogueCommand::Cut, "Cu&t", "Ctrl+X"},
    {TCatalogueCommand::Copy, "&Copy", "Ctrl+C"},
    {TCatalogueCommand::Paste, "&Paste", "Ctrl+V"},
    {TCatalogueCommand::Delete, "&Delete", "Del"},
    {TCatalogueCommand::Rename, "Re&name", "F2"},
    {TCatalogueCommand::ScriptDatabase, "Script &Database", ""},
    {TCatalogueCommand::CreateSchemaFile, "Create Schema F&ile...", ""},
}};

// Each protocol choice keeps its TTdsVersion as the combo item's data. ShowServerSettings finds
// the row with findData, and the activated handler reads the version back from it.
struct TTdsChoice {
  TTdsVersion Version;
  const char* Caption;
};

constexpr std::array<TTdsChoice, 3> kTdsChoices = {{
    {TTdsVersion::tvAuto, "Automatic"},
    {TTdsVersion::tv71, "TDS 7.1 (SQL Server 2000)"},
    {TTdsVersion::tv70, "TDS 7.0 (SQL Server 7.0)"},
}};

// QString::fromStdString reads the bytes as UTF-8.
QString Text(const std::string& s) { return QString::fromStdString(s); }

// The blocker keeps the fill from emitting textChanged. Equal text is not set again, so an
// unchanged box keeps its cursor position and undo history.
void SetText(QLineEdit* box, const std::string& text) {
  const QSignalBlocker quiet(box);
  if (box->text() != Text(text)) box->setText(Text(text));
}

// Blocked so that the programmatic toggle emits no toggled signal.
void SetChecked(QCheckBox* box, bool checked) {
  const QSignalBlocker quiet(box);
  box->setChecked(checked);
}

}  // namespace

// Build order matters: BuildCommands needs tree_, BindPanel needs every panel widget, and the
// final UseSchemaFileClicked(false) sets side_.UseSchemaFile. It then runs SetInteractive, which
// sets every control's enabled state from that start.
TFrameDatabase::TFrameDatabase(TCatalogueSide& side, TUserPrompts& prompts, QWidget* parent)
    : QWidget(parent), side_(side), prompts_(prompts), work_(this) {
  setObjectName(side.IsTarget() ? QStringLiteral("TargetFrame") : QStringLiteral("SourceFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  caption_ = new QLabel(side.IsTarget() ? tr("Target") : tr("Source"), this);
  caption_->setAutoFillBackground(true);
  caption_->setContentsMargins(6, 3, 6, 3);
  // The caption takes the highlight colours of its own palette, so it looks like a selected title
  // bar.
  QPalette colours = caption_->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
  caption_->setPalette(colours);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  layout->addWidget(caption_);
  tree_ = new TCatalogueTreeView(side_, this);
  layout->addWidget(tree_, 1);
  layout->addWidget(BuildPanel());
  layout->addWidget(BuildSchemaFilePanel());
  layout->addWidget(BuildActions());
  BuildCommands();
  BindPanel();
  UseSchemaFileClicked(false);
}

// Pops the override cursor that SetBusy(true) pushed, because the completion that would pop it
// never runs for this frame.
TFrameDatabase::~TFrameDatabase() {
  // A server still being reached is not waited for: the work holds the
  // connection until it ends, and its answer is dropped.
  if (busy_) QGuiApplication::restoreOverrideCursor();
}

// Four rows: labels in column 0; editors in column 1, the only column that stretches; and a check
// box or the list button in column 2. The server box spans columns 1 and 2, and the busy label
// sits in a fifth row.
QWidget* TFrameDatabase::BuildPanel() {
  auto* box = new QGroupBox(tr("Server"), this);
  panel_ = box;
  auto* grid = new QGridLayout(box);
  serverBox_ = new TServerNameBox(box);
  serverBox_->setObjectName(QStringLiteral("ServerNameBox"));
  tdsBox_ = new QComboBox(box);
  tdsBox_->setObjectName(QStringLiteral("TdsVersionBox"));
  for (const TTdsChoice& choice : kTdsChoices) tdsBox_->addItem(tr(choice.Caption), static_cast<int>(choice.Version));
  integratedBox_ = new QCheckBox(tr("&Integrated security"), box);
  userBox_ = new QLineEdit(box);
  userBox_->setObjectName(QStringLiteral("UserNameBox"));
  passwordBox_ = new QLineEdit(box);
  passwordBox_->setObjectName(QStringLiteral("PasswordBox"));
  passwordBox_->setEchoMode(QLineEdit::Password);
  savePasswordBox_ = new QCheckBox(tr("Save pass&word"), box);
  // Starts checked until ShowServerSettings loads the selection's own value.
  savePasswordBox_->setChecked(true);
  listButton_ = new QPushButton(CatalogueCommandImage(TCatalogueCommand::ListDatabases), tr("List &Databases"), box);
  // Stays disabled until UpdateButtons gets the side's answer.
  listButton_->setEnabled(false);
  busyLabel_ = new QLabel(tr("Connecting..."), box);
  busyLabel_->setObjectName(QStringLiteral("BusyLabel"));
  busyLabel_->hide();
  // row++ sits on the last widget of each row, so the next label starts a new row.
  int row = 0;
  grid->addWidget(new QLabel(tr("Server:"), box), row, 0);
  grid->addWidget(serverBox_, row++, 1, 1, 2);
  grid->addWidget(new QLabel(tr("Protocol:"), box), row, 0);
  grid->addWidget(tdsBox_, row, 1);
  grid->addWidget(integratedBox_, row++, 2);
  grid->addWidget(new QLabel(tr("User name:"), box), row, 0);
  grid->addWidget(userBox_, row, 1);
  grid->addWidget(listButton_, row++, 2);
  grid->addWidget(new QLabel(tr("Password:"), box), row, 0);
  grid->addWidget(passwordBox_, row, 1);
  grid->addWidget(savePasswordBox_, row++, 2);
  grid->addWidget(busyLabel_, row, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  return box;
}

QWidget* TFrameDatabase::BuildSchemaFilePanel() {
  auto* box = new QGroupBox(tr("Schema file"), this);
  auto* row = new QHBoxLayout(box);
  schemaFileBox_ = new QCheckBox(tr("&Use"), box);
  schemaFileBox_->setObjectName(QStringLiteral("UseSchemaFileBox"));
  schemaFileNameBox_ = new QLineEdit(box);
  schemaFileNameBox_->setObjectName(QStringLiteral("SchemaFileNameBox"));
  browseButton_ = new QToolButton(box);
  browseButton_->setText(QStringLiteral("..."));
  browseButton_->setToolTip(tr("Choose a schema file"));
  row->addWidget(schemaFileBox_);
  row->addWidget(schemaFileNameBox_, 1);
  row->addWidget(browseButton_);
  return box;
}

// Both buttons start disabled; UpdateButtons enables them from side_.UpdateButtons().
QWidget* TFrameDatabase::BuildActions() {
  auto* box = new QGroupBox(tr("This database alone"), this);
  auto* row = new QHBoxLayout(box);
  scriptButton_ = new QPushButton(CatalogueCommandImage(TCatalogueCommand::ScriptDatabase), tr("S&cript Database"), box);
  createFileButton_ =
      new QPushButton(CatalogueCommandImage(TCatalogueCommand::CreateSchemaFile), tr("Create Sc&hema File..."), box);
  scriptButton_->setEnabled(false);
  createFileButton_->setEnabled(false);
  row->addWidget(scriptButton_);
  row->addWidget(createFileButton_);
  row->addStretch(1);
  return box;
}

// The actions hang on the tree, so their shortcuts work from the keyboard, and ShowContextMenu
// reuses them as menu items.
void TFrameDatabase::BuildCommands() {
  for (const TCommandEntry& entry : kCommands) {
    auto* action = new QAction(CatalogueCommandImage(entry.Command), tr(entry.Caption), tree_);
    action->setData(static_cast<int>(entry.Command));
    // An empty shortcut text leaves the action without a key.
    if (entry.Shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(entry.Shortcut)));
    // Only while the tree itself has the focus: Del and F2 belong to a label being edited.
    action->setShortcutContext(Qt::WidgetShortcut);
    tree_->addAction(action);
    // A shortcut bypasses the menu, so the handler checks the command again against the current
    // selection before running it.
    connect(action, &QAction::triggered, this, [this, command = entry.Command] {
      const TCatalogueNode* node = side_.Selected();
      if (node != nullptr && TCatalogueSide::IsCommandShown(command, *node) && side_.IsCommandEnabled(command))
        RunCommand(command);
    });
  }
  connect(tree_, &QWidget::customContextMenuRequested, this, &TFrameDatabase::ShowContextMenu);
}

// Text boxes listen to textEdited and check boxes to clicked, which fire only on user action, so
// the fills in ShowServerSettings never write back. The schema file name uses textChanged, so
// Browse's setText also reaches side_.
void TFrameDatabase::BindPanel() {
  connect(tree_, &TCatalogueTreeView::SelectionChanged, this, &TFrameDatabase::ShowServerSettings);
  connect(tree_, &TCatalogueTreeView::Renamed, this, &TFrameDatabase::Renamed);
  connect(tree_, &TCatalogueTreeView::Dropped, this, &TFrameDatabase::DropOn);
  connect(serverBox_->lineEdit(), &QLineEdit::textEdited, this, &TFrameDatabase::ServerNameEdited);
  // Picking a name from the drop-down counts as an edit of the name, just like typing.
  connect(serverBox_, &QComboBox::activated, this,
          [this](int index) { ServerNameEdited(serverBox_->itemText(index)); });
  // The drop-down is refilled just before it opens.
  connect(serverBox_, &TServerNameBox::PopupAboutToShow, this, &TFrameDatabase::FillServerNames);
  connect(tdsBox_, &QComboBox::activated, this, [this](int index) {
    const auto version = static_cast<TTdsVersion>(tdsBox_->itemData(index).toInt());
    EditServer([version](TServerInfo& server) { server.TdsVersion = version; });
  });
  connect(userBox_, &QLineEdit::textEdited, this,
          [this](const QString& text) { EditServer([&text](TServerInfo& s) { s.UserName = text.toStdString(); }); });
  connect(passwordBox_, &QLineEdit::textEdited, this,
          [this](const QString& text) { EditServer([&text](TServerInfo& s) { s.Password = text.toStdString(); }); });
  connect(integratedBox_, &QCheckBox::clicked, this, [this](bool checked) {
    EditServer([checked](TServerInfo& s) { s.IntegratedSecurity = checked; });
    // Integrated security decides whether the user name, password and save-password boxes are
    // enabled, so they are re-evaluated at once.
    EnableServerControls();
  });
  connect(savePasswordBox_, &QCheckBox::clicked, this,
          [this](bool checked) { EditServer([checked](TServerInfo& s) { s.SavePassword = checked; }); });
  connect(schemaFileBox_, &QCheckBox::clicked, this, &TFrameDatabase::UseSchemaFileClicked);
  // Keeps side_.SchemaFileName in step on every change, including Browse's setText.
  connect(schemaFileNameBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
    side_.SchemaFileName = text.toStdString();
    UpdateButtons();
  });
  connect(browseButton_, &QToolButton::clicked, this, &TFrameDatabase::Browse);
  connect(listButton_, &QPushButton::clicked, this, [this] { ListDatabases(true); });
  connect(scriptButton_, &QPushButton::clicked, this, &TFrameDatabase::ScriptDatabaseRequested);
  connect(createFileButton_, &QPushButton::clicked, this, &TFrameDatabase::CreateSchemaFileRequested);
}

// ---- tree ----------------------------------------------------------------------

void TFrameDatabase::Refresh() {
  // The tree is refreshed before the panel, so the panel reads the selection the refreshed tree
  // shows.
  tree_->Refresh();
  ShowServerSettings();
}

void TFrameDatabase::RefreshTree() { tree_->Refresh(); }

// This side refreshes first; CatalogueChanged then lets the other side refresh its tree.
void TFrameDatabase::StructureChanged() {
  Refresh();
  emit CatalogueChanged();
}

// Lists only the commands IsCommandShown allows for the node under the cursor, disabled where the
// side refuses them right now. A right click on empty space shows no menu.
void TFrameDatabase::ShowContextMenu(const QPoint& at) {
  const TCatalogueNode* node = tree_->NodeAt(at);
  if (node == nullptr) return;
  QMenu menu(this);
  for (QAction* action : tree_->actions()) {
    const auto command = static_cast<TCatalogueCommand>(action->data().toInt());
    if (!TCatalogueSide::IsCommandShown(command, *node)) continue;
    action->setEnabled(side_.IsCommandEnabled(command));
    menu.addAction(action);
  }
  menu.exec(tree_->viewport()->mapToGlobal(at));
  // Every action is enabled again after the menu closes, so a state left over from the menu cannot
  // block a shortcut; the shortcut handler does its own check.
  for (QAction* action : tree_->actions()) action->setEnabled(true);
}

void TFrameDatabase::RunCommand(TCatalogueCommand command) {
  switch (command) {
    // Refresh lists the databases with the credential check; the list command lists them without
    // it.
    case TCatalogueCommand::RefreshDatabases: ListDatabases(true); return;
    case TCatalogueCommand::ListDatabases: ListDatabases(false); return;
    case TCatalogueCommand::NewFolder:
      // Only a created folder refreshes both sides, and its label is opened for editing only after
      // the refresh has put it in the tree.
      if (const TCatalogueNode* node = side_.NewFolder()) {
        StructureChanged();
        StartEditing(node);
      }
      return;
    case TCatalogueCommand::NewServer:
      if (side_.NewServer() != nullptr) StructureChanged();
      return;
    // Cut and copy leave the structure as it is, so only this tree is refreshed, to show the cut
    // marks.
    case TCatalogueCommand::Cut: side_.Cut(); RefreshTree(); return;
    case TCatalogueCommand::Copy: side_.Copy(); RefreshTree(); return;
    case TCatalogueCommand::Paste: side_.Paste(); StructureChanged(); return;
    case TCatalogueCommand::Delete: DeleteSelection(); return;
    case TCatalogueCommand::Rename: StartEditing(side_.Selected()); return;
    case TCatalogueCommand::ScriptDatabase: emit ScriptDatabaseRequested(); return;
    case TCatalogueCommand::CreateSchemaFile: emit CreateSchemaFileRequested(); return;
  }
}

void TFrameDatabase::StartEditing(const TCatalogueNode* node) { tree_->EditLabel(node); }

// The panel is reloaded after a rename because the selected server's name may be the one that
// changed.
void TFrameDatabase::Renamed(TCatalogueNode* node, const QString& text) {
  side_.RenameNode(*node, text.toStdString());
  RefreshTree();
  emit NamesChanged();
  ShowServerSettings();
}

// When DeleteConfirmation gives no question, nothing is deleted; otherwise the user must answer
// Yes.
void TFrameDatabase::DeleteSelection() {
  TCatalogueNode* node = side_.Selected();
  if (node == nullptr) return;
  const std::optional<std::string> question = TCatalogueSide::DeleteConfirmation(*node);
  if (!question || !prompts_.YesNo(Text(*question))) return;
  side_.DeleteNode(*node);
  StructureChanged();
}

// Returns false when the tree refuses the target or the side refuses the move or copy; only a
// completed drop refreshes both sides.
bool TFrameDatabase::DropOn(TCatalogueNode* target, bool ctrlHeld) {
  if (!tree_->CanDrop(target) || !side_.DragDrop(*target, ctrlHeld)) return false;
  StructureChanged();
  return true;
}

// ---- settings panel ------------------------------------------------------------------

void TFrameDatabase::ShowServerSettings() {
  // The server box gets one item for the selected server, so its name shows with the same picture
  // FillServerNames uses. Without a server the box stays empty and only the edit text is set.
  const TServerPanel panel = side_.ShowServerSettings();
  {
    const QSignalBlocker quiet(serverBox_);
    serverBox_->clear();
    if (panel.HasServer) {
      serverBox_->addItem(CatalogueImage(3), Text(panel.ServerName));
      serverBox_->setCurrentIndex(0);
    }
    serverBox_->setEditText(Text(panel.ServerName));
  }
  SetText(userBox_, panel.UserName);
  SetText(passwordBox_, panel.Password);
  SetChecked(integratedBox_, panel.IntegratedSecurity);
  SetChecked(savePasswordBox_, panel.SavePassword);
  const TServerInfo* server = side_.SelectionServer();
  // Without a server the protocol box shows the automatic choice.
  const TTdsVersion version = server != nullptr ? server->TdsVersion : TTdsVersion::tvAuto;
  {
    const QSignalBlocker quiet(tdsBox_);
    tdsBox_->setCurrentIndex(tdsBox_->findData(static_cast<int>(version)));
  }
  EnableServerControls();
  UpdateButtons();
}

// The server name, protocol and integrated box need an interactive frame, a selected server and no
// schema file. The credential boxes also need integrated security to be off.
void TFrameDatabase::EnableServerControls() {
  const TServerInfo* server = side_.SelectionServer();
  const bool editable = interactive_ && !side_.UseSchemaFile && server != nullptr;
  // The && short-circuits, so server is dereferenced only when editable already proved it
  // non-null.
  const bool credentials = editable && !server->IntegratedSecurity;
  for (QWidget* control : {static_cast<QWidget*>(serverBox_), static_cast<QWidget*>(tdsBox_),
                           static_cast<QWidget*>(integratedBox_)})
    control->setEnabled(editable);
  for (QWidget* control : {static_cast<QWidget*>(userBox_), static_cast<QWidget*>(passwordBox_),
                           static_cast<QWidget*>(savePasswordBox_)})
    control->setEnabled(credentials);
}

// With a schema file, buttons keeps its default-constructed values, and IsSideReady is still
// called for its effect on the dialog. Busy also disables every button through interactive_.
void TFrameDatabase::UpdateButtons() {
  TSideButtons buttons;
  if (side_.UseSchemaFile) {
    side_.IsSideReady();  // tells the dialog
  } else {
    buttons = side_.UpdateButtons();
  }
  listButton_->setEnabled(interactive_ && buttons.ListDatabases);
  scriptButton_->setEnabled(interactive_ && buttons.ScriptDatabase);
  createFileButton_->setEnabled(interactive_ && buttons.CreateSchemaFile);
}

// With no server selected the edit is skipped; otherwise the tree, the other side's names and the
// buttons all follow the change.
void TFrameDatabase::EditServer(const std::function<void(TServerInfo&)>& edit) {
  TServerInfo* server = side_.SelectionServer();
  if (server == nullptr) return;
  edit(*server);
  RefreshTree();
  emit NamesChanged();
  UpdateButtons();
}

// A name typed while no server is selected is ignored.
void TFrameDatabase::ServerNameEdited(const QString& text) {
  if (side_.SelectionServer() == nullptr) return;
  side_.SetServerName(text.toStdString());
  RefreshTree();
  emit NamesChanged();
  UpdateButtons();
}

// Rebuilds the drop-down from the alias names merged with the offered names. It then restores what
// the user had typed, selecting the matching item if there is one; findText gives -1 otherwise,
// which leaves no item selected.
void TFrameDatabase::FillServerNames() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  std::vector<std::string> configured;
  if (aliases_ != nullptr) {
    for (const TFreeTdsServer& server : *aliases_) configured.push_back(server.Name);
  }
  const QString typed = serverBox_->currentText();
  const QSignalBlocker quiet(serverBox_);
  serverBox_->clear();
  for (const std::string& name : MergeServerNames(configured, offeredNames_))
    serverBox_->addItem(CatalogueImage(3), Text(name));
  serverBox_->setCurrentIndex(serverBox_->findText(typed));
  serverBox_->setEditText(typed);
  // Pops the wait cursor pushed at the start.
  QGuiApplication::restoreOverrideCursor();
}

void TFrameDatabase::UseSchemaFileClicked(bool checked) {
  side_.UseSchemaFile = checked;
  {
    const QSignalBlocker quiet(schemaFileBox_);
    schemaFileBox_->setChecked(checked);
  }
  // Reapplying the current interactive state switches between the tree and the file name box to
  // match the new choice.
  SetInteractive(interactive_);
}

// A cancelled dialog gives an empty path, and the name box keeps its text.
void TFrameDatabase::Browse() {
  const QString path = prompts_.OpenFileName(tr("Schema File"), tr("DB schema files (*.sch)"));
  if (!path.isEmpty()) schemaFileNameBox_->setText(path);
}

void TFrameDatabase::SetInteractive(bool interactive) {
  interactive_ = interactive;
  const bool file = side_.UseSchemaFile;
  tree_->setEnabled(interactive && !file);
  schemaFileBox_->setEnabled(interactive);
  schemaFileNameBox_->setEnabled(interactive && file);
  // The browse button is visible only in schema-file mode and is enabled whenever the frame is
  // interactive.
  browseButton_->setVisible(file);
  browseButton_->setEnabled(interactive);
  EnableServerControls();
  UpdateButtons();
}

// ---- reaching the server ---------------------------------------------------------------

TTdsVersion TFrameDatabase::TdsVersionFor(const TServerInfo& server) const {
  // With no aliases set, an empty list is passed, so ConnectionTdsVersion always gets a list.
  static const std::vector<TFreeTdsServer> kNone;
  return ConnectionTdsVersion(server.TdsVersion, server.Name, aliases_ != nullptr ? *aliases_ : kNone);
}

void TFrameDatabase::ApplyTdsVersion(const TServerInfo& server) {
  // Only an ODBC connection takes a protocol version; any other kind of connection is left
  // unchanged.
  if (auto* odbc = dynamic_cast<TOdbcConnection*>(connection_.get())) odbc->Settings().TdsVersion = TdsVersionFor(server);
}

// SetBusy(true) and SetBusy(false) must come in pairs, because the override cursor is a stack that
// each call pushes or pops.
void TFrameDatabase::SetBusy(bool busy) {
  busy_ = busy;
  busyLabel_->setVisible(busy);
  if (busy) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  // Busy disables every user control through SetInteractive(false) and enables them again
  // afterwards.
  SetInteractive(!busy);
  emit BusyChanged(busy);
}

// An empty work makes the request only open the connection.
void TFrameDatabase::OpenServer(const TServerInfo& server, std::function<void(const QString& error)> done) {
  RunOnServer(server, {}, std::move(done));
}

void TFrameDatabase::RunOnServer(const TServerInfo& server, std::function<void(TDbConnection&)> work,
                                 std::function<void(const QString& error)> done) {
  // A request made while one is running, or with no connection set, is ignored, and done is never
  // called.
  if (Busy() || connection_ == nullptr) return;
  ApplyTdsVersion(server);
  std::shared_ptr<const TNodeInfo> copy = server.Clone();
  // The work captures its own alias vector and the record's clone, not the frame's members, which
  // may change while it runs.
  const std::vector<TFreeTdsServer> aliases = aliases_ != nullptr ? *aliases_ : std::vector<TFreeTdsServer>{};
  // Shared by both callbacks: the worker writes the message and the completion reads it; it stays
  // empty on success.
  auto error = std::make_shared<QString>();
  SetBusy(true);
  work_.Run(
      [copy, aliases, connection = connection_, work = std::move(work), error] {
        try {
          const auto& record = static_cast<const TServerInfo&>(*copy);
          OpenCatalogueServer(*connection, record, record.LastConnectedDB, aliases);
          if (work) work(*connection);
        } catch (const std::exception& failure) {
          *error = QString::fromStdString(failure.what());
        } catch (...) {
          *error = tr("Unknown error");
        }
      },
      [this, error, done = std::move(done)] {
        // Busy is cleared before done runs, so done may start another request without being turned
        // away by the Busy() check.
        SetBusy(false);
        done(*error);
      });
}

void TFrameDatabase::ListDatabases(bool checkCredentials) {
  if (Busy() || connection_ == nullptr) return;
  // A refusal with an empty message stops quietly; a non-empty one is shown as a warning.
  if (std::optional<std::string> refused = side_.ListingRefused(checkCredentials)) {
    if (!refused->empty()) prompts_.Message(QMessageBox::Warning, Text(*refused));
    return;
  }
  std::unique_ptr<TNodeInfo> server = side_.SelectionServer()->Clone();
  // Only the copy is pointed at master to list the databases; the catalogue's own LastConnectedDB
  // is untouched.
  static_cast<TServerInfo&>(*server).LastConnectedDB = "master";
  const QString serverName = Text(server->Name);
  // Filled by the work on the worker and read by the completion.
  auto rows = std::make_shared<std::vector<TDatabaseRow>>();
  RunOnServer(
      static_cast<TServerInfo&>(*server), [rows](TDbConnection& connection) { *rows = ReadDatabaseRows(connection); },
      [this, rows, serverName](const QString& error) {
        if (!error.isEmpty()) {
          prompts_.Message(QMessageBox::Critical,
                           tr("The databases of server %1 could not be listed:\n\n%2").arg(serverName, error));
          return;
        }
        // The fetched rows go to the side through a reader that ignores its server argument.
        side_.ListDatabases([rows](const TServerInfo&) { return *rows; }, false);
        StructureChanged();
        // The refresh rebuilt the tree, so the side's selection is selected again in it.
        if (TCatalogueNode* chosen = side_.Selected()) tree_->SelectNode(chosen);
      });
}

}  // namespace dbv::app
