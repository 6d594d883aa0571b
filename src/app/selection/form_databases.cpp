/*
 * Runs the choice of two databases over one TCatalogue, which two TFrameDatabase sides show, and
 * over a history grid that THistoryModel builds from the window's TConnections. The sides report
 * readiness through a handler and busy work through a signal; SetReady and SetBusy keep the OK
 * button in step through UpdateOK. OK or a single-database action reads each side through
 * ChosenSide, then OpenThenAccept opens the live sides one after the other and accepts only when
 * all of them opened. Settings and each side's catalogue lines are restored while the dialog is
 * built and written in done(), for OK and Cancel alike. The window calls SetConnections,
 * SetOptions and SetHistory before showing the dialog, and FillChoice after it.
 */
#include "selection/form_databases.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include "connections/list_file.h"
#include "dialogs/form_options.h"
#include "model/text.h"
#include "shell/user_prompts.h"
#include "selection/frame_2_buttons.h"
#include "selection/frame_database.h"
#include "selection/history_model.h"
#include "selection/string_grid_obj.h"
#include "shell/misc_storage.h"

namespace dbv::app {
namespace {

const QString kSection = QStringLiteral("FormDatabases");
const QString kPositionKey = QStringLiteral("FormDatabases/Position");
const QString kPageKey = QStringLiteral("FormDatabases/ActivePage");
// Settings keys holding each side's catalogue text as a string list.
const QString kSourceLinesKey = QStringLiteral("FormDatabases/SourceListLines");
const QString kTargetLinesKey = QStringLiteral("FormDatabases/TargetListLines");
// Starting width of each text column of the history grid; FillGrid widens them all together but
// never below this.
constexpr int kTimeColumnWidth = 132;
constexpr int kOptionsColumnWidth = 191;
constexpr int kMinimumHeight = 400;

const char* const kSamePairMessage = "Oops, you must select different databases !";
// Used both to read and to write catalogue and history files.
const char* const kListFilter = "Text files (*.txt *.TXT)";

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Node is cleared after Assign, so the copy keeps no link to the original's node, whatever Assign
// copied.
std::unique_ptr<TServerInfo> CopyOf(const TServerInfo& server) {
  auto copy = std::make_unique<TServerInfo>();
  copy->Assign(server);
  copy->Node = nullptr;
  return copy;
}

}  // namespace

// Without prompts it makes default ones. Owned prompts get this dialog as their parent, so their
// boxes belong to it.
TFormDatabases::TFormDatabases(QWidget* parent, std::unique_ptr<TUserPrompts> prompts)
    : QDialog(parent),
      ownPrompts_(prompts ? std::move(prompts) : std::make_unique<TUserPrompts>()),
      prompts_(ownPrompts_.get()) {
  ownPrompts_->SetParent(this);
  Build();
}

// Borrowed prompts keep the parent the caller gave them, and must outlive the dialog.
TFormDatabases::TFormDatabases(QWidget* parent, TUserPrompts& prompts) : QDialog(parent), prompts_(&prompts) {
  Build();
}

void TFormDatabases::Build() {
  setObjectName(QStringLiteral("FormDatabases"));
  setWindowTitle(tr("Choose Source and Target"));
  setMinimumHeight(kMinimumHeight);
  // Read before the pages are built, because BindSide hands each frame a pointer to aliases_.
  aliases_ = ReadFreeTdsServers(FreeTdsConfFiles());

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  menuBar_ = bar;
  BuildMenus(bar);
  layout->setMenuBar(bar);
  pages_ = new QTabWidget(this);
  pages_->addTab(BuildManagerPage(), tr("&Servers"));
  pages_->addTab(BuildHistoryPage(), tr("&History"));
  layout->addWidget(pages_, 1);
  auto* buttons = new QHBoxLayout;
  okButton_ = new QPushButton(tr("OK"), this);
  okButton_->setObjectName(QStringLiteral("OkButton"));
  // Stays disabled until UpdateOK finds the history page shown, or both sides ready and different.
  okButton_->setEnabled(false);
  okButton_->setDefault(true);
  cancelButton_ = new QPushButton(tr("Cancel"), this);
  buttons->addStretch(1);
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  layout->addLayout(buttons);
  connect(okButton_, &QPushButton::clicked, this, &TFormDatabases::Ok);
  connect(cancelButton_, &QPushButton::clicked, this, &TFormDatabases::reject);
  // OK follows a different rule on each page, so every page switch re-evaluates it; on the history
  // page focus also moves to the grid.
  connect(pages_, &QTabWidget::currentChanged, this, [this] {
    if (HistoryPageShown()) grid_->setFocus();
    UpdateOK();
  });
  resize(980, 640);
  // Last, because it needs the pages, both frames, the grid and the OK button; it may switch to
  // the history page and loads both sides.
  RestoreSettings();
}

TFormDatabases::~TFormDatabases() {
  // The sides show the catalogue: they go before it (a label still being
  // edited is committed into it as they go).
  delete pages_;
}

// The caller must pass a QMenuBar, since the cast here is unchecked.
void TFormDatabases::BuildMenus(QWidget* bar) {
  auto* menus = static_cast<QMenuBar*>(bar);
  QMenu* catalogue = menus->addMenu(tr("&Catalogue"));
  catalogue->addAction(tr("&Save Catalogue..."), this, &TFormDatabases::SaveCatalogueFile);
  catalogue->addAction(tr("&Load Catalogue..."), this, &TFormDatabases::LoadCatalogueFile);
  catalogue->addAction(tr("&New Catalogue"), this, &TFormDatabases::NewCatalogue);
  QMenu* history = menus->addMenu(tr("&History"));
  history->addAction(tr("&Save History..."), this, &TFormDatabases::SaveHistoryFile);
  history->addAction(tr("&Load History..."), this, &TFormDatabases::LoadHistoryFile);
  history->addAction(tr("&Clear History"), this, &TFormDatabases::ClearHistory);
}

QWidget* TFormDatabases::BuildManagerPage() {
  auto* page = new QWidget(this);
  auto* row = new QHBoxLayout(page);
  // Both frames are sides of the one catalogue_, so an edit on one side can change what the other
  // shows.
  sourceFrame_ = new TFrameDatabase(catalogue_.Source(), *prompts_, page);
  targetFrame_ = new TFrameDatabase(catalogue_.Target(), *prompts_, page);
  // Each side takes half of the width.
  row->addWidget(sourceFrame_, 1);
  row->addWidget(targetFrame_, 1);
  // Binding needs both frames to exist already, because each one is wired to its partner.
  BindSide(*sourceFrame_);
  BindSide(*targetFrame_);
  return page;
}

void TFormDatabases::BindSide(TFrameDatabase& frame) {
  TFrameDatabase& partner = frame.IsTarget() ? *sourceFrame_ : *targetFrame_;
  // The captured flag sends each side's readiness to sourceReady_ or targetReady_.
  frame.Side().SetReadyHandler([this, target = frame.IsTarget()](bool ready) { SetReady(target, ready); });
  frame.Side().SelectLastDatabase = true;
  // Each side gets its own line vector: the one RestoreSettings fills, the catalogue files replace
  // and done() writes back.
  frame.Side().SetListStrings(frame.IsTarget() ? &targetListLines_ : &sourceListLines_);
  frame.SetAliases(&aliases_);
  // A catalogue change on one side refreshes the partner fully; a change of names only redraws the
  // partner's tree.
  connect(&frame, &TFrameDatabase::CatalogueChanged, &partner, &TFrameDatabase::Refresh);
  connect(&frame, &TFrameDatabase::NamesChanged, &partner, &TFrameDatabase::RefreshTree);
  connect(&frame, &TFrameDatabase::ScriptDatabaseRequested, this, [this, &frame] { ScriptOneDatabaseOf(frame); });
  connect(&frame, &TFrameDatabase::CreateSchemaFileRequested, this, [this, &frame] { CreateSchemaFileOf(frame); });
  // One busy side disables the whole dialog, the other side included, through SetBusy.
  connect(&frame, &TFrameDatabase::BusyChanged, this, &TFormDatabases::SetBusy);
}

QWidget* TFormDatabases::BuildHistoryPage() {
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  grid_ = new TStringGridObj(page);
  grid_->setObjectName(QStringLiteral("HistoryGrid"));
  historyRows_ = new THistoryModel(this);
  grid_->setModel(historyRows_);
  // The columns from colTime up to, but not including, colOptions are the text columns, and they
  // share one width.
  for (int c = THistoryModel::colTime; c < THistoryModel::colOptions; ++c) grid_->setColumnWidth(c, kTimeColumnWidth);
  grid_->setColumnWidth(THistoryModel::colOptions, kOptionsColumnWidth);
  grid_->horizontalHeader()->setMinimumSectionSize(kTimeColumnWidth / 2);
  // The options column, the last one, takes whatever width is left.
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, &TFormDatabases::ShowGridMenu);
  // A double click works like OK, which on this page takes the current row.
  connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { Ok(); });
  connect(grid_, &TStringGridObj::DeleteRequested, this, &TFormDatabases::DeleteHistoryRow);
  column->addWidget(grid_, 1);
  auto* row = new QHBoxLayout;
  auto* options = new QPushButton(tr("&Edit Options..."), page);
  connect(options, &QPushButton::clicked, this, &TFormDatabases::EditEntryOptions);
  row->addWidget(options);
  row->addStretch(1);
  column->addLayout(row);
  return page;
}

// ---- settings ----------------------------------------------------------------------

void TFormDatabases::RestoreSettings() {
  // With no stored position the dialog keeps its default placement. Any stored page other than 1
  // falls back to the manager page.
  std::unique_ptr<QSettings> settings = OpenSettings();
  if (settings->contains(kPositionKey)) move(settings->value(kPositionKey).toPoint());
  LoadStringList(*settings, kSourceLinesKey, sourceListLines_);
  LoadStringList(*settings, kTargetLinesKey, targetListLines_);
  pages_->setCurrentIndex(settings->value(kPageKey, 0).toInt() == 1 ? 1 : 0);
  // Last, so the sides load from the line vectors restored just above.
  LoadSides();
}

void TFormDatabases::StoreSettings() const {
  WriteSettings([this](QSettings& settings) {
    settings.setValue(kPositionKey, pos());
    settings.setValue(kPageKey, pages_->currentIndex());
    SaveStringList(settings, kSourceLinesKey, sourceListLines_);
    SaveStringList(settings, kTargetLinesKey, targetListLines_);
  });
}

// Only the source side's LoadCatalogue is called, and only its message is shown; the target side
// only loads its expansion.
void TFormDatabases::LoadSides() {
  if (std::optional<std::string> message = catalogue_.Source().LoadCatalogue())
    prompts_->Message(QMessageBox::Warning, Text(*message));
  catalogue_.Target().LoadExpansion();
  // Both trees are redrawn and OK re-evaluated, because the selections the readiness depends on
  // may have changed.
  RefreshSides();
}

void TFormDatabases::RefreshSides() {
  sourceFrame_->Refresh();
  targetFrame_->Refresh();
  UpdateOK();
}

// Runs on OK and Cancel alike, so catalogue edits, the page and the position are kept even when
// the user cancels.
void TFormDatabases::done(int result) {
  catalogue_.Source().SaveCatalogue(sourceListLines_);
  catalogue_.Target().SaveCatalogue(targetListLines_);
  StoreSettings();
  QDialog::done(result);
}

// ---- set by the window ---------------------------------------------------------------

void TFormDatabases::SetConnections(std::shared_ptr<TDbConnection> source, std::shared_ptr<TDbConnection> target) {
  sourceFrame_->SetConnection(std::move(source));
  targetFrame_->SetConnection(std::move(target));
}

void TFormDatabases::SetOptions(const ComparisonOptions& defaults, const ComparisonOptions& connection) {
  defaultOptions_ = defaults;
  connectionOptions_ = connection;
}

// Every entry must have both a Source and a Target record, because they are dereferenced
// unchecked. Both frames are offered the server names of all live sides, duplicates included; a
// null history offers none. The grid is rebuilt afterwards.
void TFormDatabases::SetHistory(TConnections* history) {
  history_ = history;
  std::vector<std::string> names;
  for (std::size_t i = 0; history_ != nullptr && i < history_->Count(); ++i) {
    for (const TServerInfo* server : {(*history_)[i].Source.get(), (*history_)[i].Target.get()}) {
      // A side named by a schema file has no database.
      if (!server->LastConnectedDB.empty()) names.push_back(StripBrackets(server->Name));
    }
  }
  sourceFrame_->SetOfferedServerNames(names);
  targetFrame_->SetOfferedServerNames(names);
  FillGrid();
}

// ---- the choice ----------------------------------------------------------------------

bool TFormDatabases::HistoryPageShown() const { return pages_->currentIndex() == 1; }

void TFormDatabases::ShowHistoryPage(bool history) { pages_->setCurrentIndex(history ? 1 : 0); }

// Each call builds a new record that the caller owns; it can be null, for example when no history
// row is current.
std::unique_ptr<TServerInfo> TFormDatabases::SourceSelection() const { return ChosenSide(false).Server; }

std::unique_ptr<TServerInfo> TFormDatabases::TargetSelection() const { return ChosenSide(true).Server; }

// On the history page both sides come from the current row and the frames are ignored. On the
// manager page each side comes from its frame's schema-file setting or from its selected server.
// For example, a row whose target has an empty LastConnectedDB gives a target with SchemaFile true
// and FileName equal to its Name.
TFormDatabases::TChosenSide TFormDatabases::ChosenSide(bool target) const {
  TChosenSide side;
  if (HistoryPageShown()) {
    const TConnection* entry = CurrentEntry();
    if (entry == nullptr) return side;
    side.Server = CopyOf(target ? *entry->Target : *entry->Source);
    // A pair with a schema file names the file as its server, without database.
    side.SchemaFile = side.Server->LastConnectedDB.empty();
    if (side.SchemaFile) side.FileName = side.Server->Name;
    return side;
  }
  const TFrameDatabase& frame = Frame(target);
  if (frame.UseSchemaFile()) {
    side.SchemaFile = true;
    // Made absolute, so a relative name and the full path of the same file count as the same side
    // in SameSides.
    side.FileName = QFileInfo(Text(frame.SchemaFileName())).absoluteFilePath().toStdString();
    side.Server = SchemaFileServer(side.FileName);
  } else {
    side.Server = frame.SelectedServer();
  }
  return side;
}

// False when either side is unchosen, so OK then rests on readiness alone. A schema file never
// matches a live server. Two files match by path. Two live sides match by server name and database
// only, so the same database under different credentials still counts as the same.
bool TFormDatabases::SameSides() const {
  const TChosenSide source = ChosenSide(false);
  const TChosenSide target = ChosenSide(true);
  if (!source.Server || !target.Server) return false;
  if (source.SchemaFile || target.SchemaFile) return source.SchemaFile == target.SchemaFile && source.FileName == target.FileName;
  return source.Server->Name == target.Server->Name && source.Server->LastConnectedDB == target.Server->LastConnectedDB;
}

// Example: with createSchemaFile_ set and singleSide_ 1, the source becomes an empty live record
// with no file name. Its protocol version is then asked of the source frame for that empty record.
void TFormDatabases::FillChoice(TDatabaseChoice& choice) const {
  choice.ScriptOneDatabase = scriptOneDatabase_;
  choice.CreateSchemaFile = createSchemaFile_;
  choice.SingleSide = singleSide_;
  choice.NewSchemaFileName = newSchemaFileName_;
  choice.DefaultOptions = defaultOptions_;
  choice.ConnectionOptions = connectionOptions_;
  choice.UseConnectionOptions = useConnectionOptions_;
  const bool single = scriptOneDatabase_ || createSchemaFile_;
  for (bool target : {false, true}) {
    TChosenSide side = ChosenSide(target);
    // In the single-database modes the other side stands for an empty database.
    if (single && singleSide_ != static_cast<int>(target)) side = TChosenSide{std::make_unique<TServerInfo>(), false, {}};
    // Neither server record in the choice is ever null: an unchosen side gets an empty record.
    if (!side.Server) side.Server = std::make_unique<TServerInfo>();
    (target ? choice.TargetIsSchemaFile : choice.SourceIsSchemaFile) = side.SchemaFile;
    (target ? choice.TargetSchemaFileName : choice.SourceSchemaFileName) = side.FileName;
    // A schema-file side leaves the choice's protocol version as it was.
    if (!side.SchemaFile) (target ? choice.TargetTdsVersion : choice.SourceTdsVersion) = Frame(target).TdsVersionFor(*side.Server);
    (target ? choice.TargetServer : choice.SourceServer) = std::move(side.Server);
  }
}

void TFormDatabases::SetReady(bool target, bool ready) {
  (target ? targetReady_ : sourceReady_) = ready;
  UpdateOK();
}

// Busy always disables OK. The history page enables it even with no current row, and Ok then does
// nothing. The manager page needs both sides ready and different.
void TFormDatabases::UpdateOK() {
  if (okButton_ == nullptr) return;
  if (busy_) {
    okButton_->setEnabled(false);
  } else if (HistoryPageShown()) {
    okButton_->setEnabled(true);
  } else {
    okButton_->setEnabled(sourceReady_ && targetReady_ && !SameSides());
  }
}

// A frame that is busy itself is skipped, and only the other one loses its interaction. When busy
// ends, every frame not still busy gets it back.
void TFormDatabases::SetBusy(bool busy) {
  busy_ = busy;
  for (TFrameDatabase* frame : {sourceFrame_, targetFrame_}) {
    if (!frame->Busy()) frame->SetInteractive(!busy);
  }
  pages_->tabBar()->setEnabled(!busy);
  menuBar_->setEnabled(!busy);
  grid_->setEnabled(!busy);
  UpdateOK();
}

void TFormDatabases::Ok() {
  if (busy_) return;
  // Cleared first, so that an OK after a failed single-database open makes a normal comparison.
  scriptOneDatabase_ = false;
  createSchemaFile_ = false;
  if (HistoryPageShown() && CurrentEntry() == nullptr) return;
  if (SameSides()) {
    prompts_->Message(QMessageBox::Warning, tr(kSamePairMessage));
    return;
  }
  // Reset on each attempt; only a history row that is not set to follow the defaults turns it on.
  useConnectionOptions_ = false;
  const TChosenSide source = ChosenSide(false);
  const TChosenSide target = ChosenSide(true);
  if (!source.Server || !target.Server) return;
  if (HistoryPageShown()) {
    const TConnection* entry = CurrentEntry();
    // The entry is non-null here, as checked above. RowSaysCurrent true means the row follows the
    // defaults, so the saved options apply only to rows set otherwise.
    useConnectionOptions_ = !RowSaysCurrent(grid_->CurrentRow());
    if (useConnectionOptions_) connectionOptions_ = entry->SavedOptions->Options;
  } else if (history_ != nullptr) {
    // A pair compared before brings the options last used with it, for the
    // window's switch between the two option sets.
    if (const TConnection* known = history_->FindConnection(source.Server->Name, source.Server->LastConnectedDB,
                                                            target.Server->Name, target.Server->LastConnectedDB))
      connectionOptions_ = known->SavedOptions->Options;
  }
  // Only live sides need a connection, source first; two schema files make the dialog accept at
  // once.
  std::vector<bool> live;
  if (!source.SchemaFile) live.push_back(false);
  if (!target.SchemaFile) live.push_back(true);
  OpenThenAccept(std::move(live));
}

// Works through the callback. Each successful OpenServer opens the next side, with ChosenSide
// re-read at that point, and the last one accepts. Example: with {false, true} the source opens,
// then the target with {}, then accept() runs. The first error shows a message and stops, leaving
// the dialog open and the later sides unopened.
void TFormDatabases::OpenThenAccept(std::vector<bool> targets) {
  if (targets.empty()) {
    accept();
    return;
  }
  const bool target = targets.front();
  targets.erase(targets.begin());
  const TChosenSide side = ChosenSide(target);
  // A side that no longer has a server stops the chain silently.
  if (!side.Server) return;
  Frame(target).OpenServer(*side.Server, [this, rest = std::move(targets)](const QString& error) mutable {
    if (!error.isEmpty()) {
      prompts_->Message(QMessageBox::Critical, error);
      return;
    }
    OpenThenAccept(std::move(rest));
  });
}

// Only a live, idle side whose selected node is a database qualifies; incomplete credentials give
// a warning instead. The switch to the manager page is needed because ChosenSide and FillChoice
// would otherwise read the history row.
bool TFormDatabases::SingleDatabaseReady(TFrameDatabase& side) {
  if (busy_ || side.UseSchemaFile()) return false;
  const TCatalogueNode* selected = side.Side().Selected();
  if (selected == nullptr || selected->Kind() != TNodeKind::Database) return false;
  if (!side.Side().IsServerUsable()) {
    prompts_->Message(QMessageBox::Warning, Text(std::string(kIncompleteCredentialsMessage)));
    side.UpdateButtons();
    return false;
  }
  side.UpdateButtons();
  ShowHistoryPage(false);
  return true;
}

void TFormDatabases::ScriptOneDatabaseOf(TFrameDatabase& side) {
  if (!SingleDatabaseReady(side)) return;
  // 1 is the target side, as in TDatabaseChoice::SingleSide.
  singleSide_ = side.IsTarget() ? 1 : 0;
  scriptOneDatabase_ = true;
  createSchemaFile_ = false;
  useConnectionOptions_ = false;
  // Only the chosen side is opened; FillChoice lets the other side stand for an empty database.
  OpenThenAccept({side.IsTarget()});
}

void TFormDatabases::CreateSchemaFileOf(TFrameDatabase& side) {
  if (!SingleDatabaseReady(side)) return;
  // The database's unquoted name is offered as the file name, and "sch" is added to a name typed
  // without a suffix.
  const QString proposed = Text(UnquoteName(side.Side().Selected()->Info().Name));
  const QString path =
      prompts_->SaveFileName(tr("Create Schema File"), tr("DB schema files (*.sch)"), QStringLiteral("sch"), proposed);
  if (path.isEmpty()) return;
  singleSide_ = side.IsTarget() ? 1 : 0;
  newSchemaFileName_ = path.toStdString();
  createSchemaFile_ = true;
  scriptOneDatabase_ = false;
  useConnectionOptions_ = false;
  OpenThenAccept({side.IsTarget()});
}

// ---- catalogue and history files -------------------------------------------------------

std::optional<std::vector<std::string>> TFormDatabases::ReadFile(const QString& caption) {
  // A cancelled choice and a read error both give nullopt; the error also shows a message.
  const QString path = prompts_->OpenFileName(caption, tr(kListFilter));
  if (path.isEmpty()) return std::nullopt;
  try {
    return ReadListFile(path.toStdString());
  } catch (const std::exception& error) {
    prompts_->Message(QMessageBox::Critical, Text(error.what()));
    return std::nullopt;
  }
}

// Cancelling writes nothing, and a write error is shown rather than passed on.
void TFormDatabases::WriteFile(const QString& caption, const std::vector<std::string>& lines) {
  const QString path = prompts_->SaveFileName(caption, tr(kListFilter), QStringLiteral("txt"));
  if (path.isEmpty()) return;
  try {
    WriteListFile(path.toStdString(), lines);
  } catch (const std::exception& error) {
    prompts_->Message(QMessageBox::Critical, Text(error.what()));
  }
}

void TFormDatabases::SaveCatalogueFile() {
  std::vector<std::string> lines;
  // The file holds the source side's text only; loading it gives the same lines to both sides.
  catalogue_.Source().SaveCatalogue(lines);
  WriteFile(tr("Save Catalogue"), lines);
}

void TFormDatabases::LoadCatalogueFile() {
  std::optional<std::vector<std::string>> lines = ReadFile(tr("Load Catalogue"));
  if (!lines) return;
  // Both sides get the same lines, so the copy has to come before the move.
  sourceListLines_ = *lines;
  targetListLines_ = std::move(*lines);
  LoadSides();
}

void TFormDatabases::NewCatalogue() {
  // Both sides' text is emptied, then both sides are reloaded from it.
  sourceListLines_.clear();
  targetListLines_.clear();
  LoadSides();
}

void TFormDatabases::SaveHistoryFile() {
  if (history_ == nullptr) return;
  std::vector<std::string> lines;
  SaveHistory(*history_, lines);
  WriteFile(tr("Save History"), lines);
}

void TFormDatabases::LoadHistoryFile() {
  if (history_ == nullptr) return;
  std::optional<std::vector<std::string>> lines = ReadFile(tr("Load History"));
  if (!lines) return;
  // The rows refer to the entries: they go first.
  historyRows_->SetHistory(nullptr);
  // The grid is rebuilt before any warning is shown, so it reflects whatever LoadHistory kept.
  const std::optional<std::string> message = LoadHistory(*history_, *lines);
  FillGrid();
  if (message) prompts_->Message(QMessageBox::Warning, Text(*message));
}

void TFormDatabases::ClearHistory() {
  if (history_ == nullptr) return;
  // Detached before the entries are cleared, as in LoadHistoryFile, so the rows never refer to
  // removed entries.
  historyRows_->SetHistory(nullptr);
  history_->Clear();
  FillGrid();
}

// ---- history grid ----------------------------------------------------------------------

void TFormDatabases::FillGrid() {
  // Re-attaching rebuilds the rows. Each row then gets its option buttons, the grid is sorted, and
  // the first row becomes current when none is.
  historyRows_->SetHistory(history_);
  AddRowControls();
  grid_->SortGrid();
  if (grid_->RowCount() > 0 && grid_->CurrentRow() < 0) grid_->SetCurrentCell(0, THistoryModel::colTime);
  // The text columns share one width, at least the time's.
  grid_->resizeColumnToContents(THistoryModel::colTime);
  // For example, a time column that fits in 150 px makes every text column 150; one that fits in
  // 90 gives 132.
  const int width = std::max(kTimeColumnWidth, grid_->columnWidth(THistoryModel::colTime));
  for (int c = THistoryModel::colTime; c < THistoryModel::colOptions; ++c) grid_->setColumnWidth(c, width);
}

// Frames are named F2B1, F2B2 and so on in row order, and each starts from its entry's
// UseDefaults. The handler finds the row by frame instead of capturing the index at creation.
void TFormDatabases::AddRowControls() {
  for (int row = 0; row < historyRows_->rowCount(); ++row) {
    auto* buttons = new TFrame2Buttons;
    buttons->setObjectName(QStringLiteral("F2B%1").arg(row + 1));
    buttons->SetState(historyRows_->EntryAt(row)->SavedOptions->UseDefaults);
    buttons->SetChangeHandler([this](bool current, TFrame2Buttons* frame) { SetEntryUsesDefaults(current, frame); });
    grid_->SetControl(THistoryModel::colOptions, row, buttons);
  }
}

TConnection* TFormDatabases::EntryOfRow(int row) const { return historyRows_->EntryAt(row); }

TConnection* TFormDatabases::CurrentEntry() const { return EntryOfRow(grid_->CurrentRow()); }

// A row without buttons counts as following the defaults.
bool TFormDatabases::RowSaysCurrent(int row) const {
  const auto* buttons = qobject_cast<TFrame2Buttons*>(grid_->ControlAt(THistoryModel::colOptions, row));
  return buttons == nullptr || buttons->State();
}

// An unknown frame or a row without an entry does nothing. Otherwise the model stores the choice
// and the row becomes current, so OK and Edit Options act on it.
void TFormDatabases::SetEntryUsesDefaults(bool current, TFrame2Buttons* frame) {
  const int row = grid_->FindControl(frame, THistoryModel::colOptions);
  if (EntryOfRow(row) == nullptr) return;
  historyRows_->SetUsesDefaults(row, current);
  grid_->SetCurrentCell(row, THistoryModel::colTime);
}

void TFormDatabases::DeleteHistoryRow(int row) {
  // The question shows no icon, and the default answer is No.
  if (EntryOfRow(row) == nullptr || !prompts_->YesNo(tr("Delete record ?"), false)) return;
  historyRows_->DeleteRow(row);
}

void TFormDatabases::EditEntryOptions() {
  TConnection* entry = CurrentEntry();
  if (entry == nullptr) return;
  const int row = grid_->CurrentRow();
  // Set from the entry before the dialog runs, so it changes even when the dialog is cancelled.
  // The dialog shows the defaults for a row that follows them and the row's own options otherwise.
  connectionOptions_ = entry->SavedOptions->Options;
  const bool current = RowSaysCurrent(row);
  TFormOptions dialog(this);
  dialog.SetPerConnection(!current);
  dialog.LoadOptions(current ? defaultOptions_ : connectionOptions_);
  // A row that follows the defaults stores nothing: the defaults are the
  // window's own options.
  if (prompts_->ExecDialog(dialog) != QDialog::Accepted || RowSaysCurrent(row)) return;
  connectionOptions_ = dialog.Options();
  // Written into the window's history entry at once, with no OK needed.
  entry->SavedOptions->Options = connectionOptions_;
}

void TFormDatabases::ShowGridMenu(const QPoint& at) {
  if (CurrentEntry() == nullptr) return;
  QMenu menu(this);
  menu.addAction(tr("&Edit Options..."), this, &TFormDatabases::EditEntryOptions);
  // The position arrives in the grid's viewport coordinates, so it is mapped through the viewport.
  menu.exec(grid_->viewport()->mapToGlobal(at));
}

}  // namespace dbv::app
