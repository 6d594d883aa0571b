// The frame of the synchronisation script: the build steps, the opening and
// closing blocks, the warnings and the markers of late insertions.

#include <algorithm>
#include <stdexcept>

#include "sync/script_builder.h"

namespace dbv {
namespace {

// Sets the comparator to the scripting state for as long as it lives. The destructor sets csDone,
// so the state is also restored when Build throws (MarkScript and InsertIntoSyncScript can throw).
// Copying is deleted so the reset happens exactly once.
class ScriptingState {
 public:
  explicit ScriptingState(TCustomDatabaseComparator& comparator) : comparator_(comparator) {
    comparator_.ComparatorState = csScripting;
  }
  ScriptingState(const ScriptingState&) = delete;
  ScriptingState& operator=(const ScriptingState&) = delete;
  ~ScriptingState() { comparator_.ComparatorState = csDone; }

 private:
  TCustomDatabaseComparator& comparator_;
};

// The opening of every warning comment: three lines kept as one script line.
const char* const kWarningHead =
    "/*\r\n  W A R N I N G !\r\n  Some part of the script will not be executed in the transaction due to the";

// A known major version (non-zero) decides on its own. Otherwise the compatibility level is used:
// 65 or 70 counts as 7.0, and 80 does not.
bool IsSqlServer7(const TCustomSQLDatabase& db) {
  if (db.Server.Version.Major != 0) return db.Server.Version.Major == 7;
  return db.CompatibilityLevelValue <= 70;
}

// The database name with its first "[" and its first "]" removed.
std::string UnbracketedOnce(std::string name) {
  // Only the first of each bracket goes, so "[db]" gives "db" and "a[b]c]" gives "abc]".
  if (auto open = name.find('['); open != std::string::npos) name.erase(open, 1);
  if (auto close = name.find(']'); close != std::string::npos) name.erase(close, 1);
  return name;
}

}  // namespace

// --- markers --------------------------------------------------------------------------------

void TDatabaseComparator::MarkScript(std::uint8_t kind, std::ptrdiff_t line) {
  // The marked line must already exist in the script. On an empty script every line is out of
  // range and throws.
  if (line < 0 || static_cast<std::size_t>(line) >= SyncScript.size())
    throw std::out_of_range("procedure TDatabaseComparator.MarkScript: index out of bounds!");
  Markers.push_back({kind, static_cast<std::size_t>(line)});
}

std::ptrdiff_t TDatabaseComparator::FindMarker(std::uint8_t kind) const {
  std::ptrdiff_t found = -1;
  for (const TScriptMarker& marker : Markers)
    if (marker.Kind == kind && (found < 0 || static_cast<std::ptrdiff_t>(marker.Line) < found))
      found = static_cast<std::ptrdiff_t>(marker.Line);
  return found;
}

// An index past the end appends. Markers at or after the index move down by the number of inserted
// lines, so each keeps its line: a marker at 5 moves to 8 when three lines are inserted at 5. A
// marker exactly at the index also moves, so new lines land just before the marked line.
void TDatabaseComparator::InsertScriptLines(std::size_t index, const Lines& lines) {
  index = std::min(index, SyncScript.size());
  SyncScript.insert(SyncScript.begin() + static_cast<std::ptrdiff_t>(index), lines.begin(), lines.end());
  for (TScriptMarker& marker : Markers)
    if (marker.Line >= index) marker.Line += lines.size();
}

// Inserts just before the earliest marked line of this kind. With no such marker it throws, so the
// marker must be set before any insertion at it.
void TDatabaseComparator::InsertIntoSyncScript(const Lines& lines, std::uint8_t kind) {
  std::ptrdiff_t line = FindMarker(kind);
  if (line < 0) throw std::runtime_error("InsertIntoSyncScript: Marker not found !");
  InsertScriptLines(static_cast<std::size_t>(line), lines);
}

// Markers are cleared along with the script because their line numbers index into it.
void TDatabaseComparator::ClearSyncScript() {
  SyncScript.clear();
  Markers.clear();
}

// Only records with a new column count; an old column may be null, and ValueRequired handles that.
bool TDatabaseComparator::NeedsNewFieldValues() const {
  return std::any_of(NewFieldList.begin(), NewFieldList.end(), [](const TTableNameFieldRec& rec) {
    return rec.NewField && ValueRequired(*rec.NewField, rec.OldField);
  });
}

// --- the build --------------------------------------------------------------------------------

const Lines& BuildSyncScript(TDatabaseComparator& comparator) {
  if (!comparator.Source() || !comparator.Target())
    throw std::runtime_error("TDatabaseComparator.BuildScript: the source or the target database is not assigned");
  // The scripting state covers the whole build and ends when this function returns or throws.
  ScriptingState state(comparator);
  TScriptBuilder builder(comparator);
  builder.Build();
  return comparator.SyncScript;
}

// script_ refers to comparator.SyncScript itself, so every builder append lands directly in the
// comparator's script. Source and target were checked to be non-null by BuildSyncScript before
// this runs.
TScriptBuilder::TScriptBuilder(TDatabaseComparator& comparator)
    : c_(comparator), script_(comparator.SyncScript), source_(*comparator.Source()), target_(*comparator.Target()) {}

bool TScriptBuilder::Above70() const { return c_.ServerVersion() > 70; }

bool TScriptBuilder::TablesScripted() const {
  return c_.Options.ScriptOptions.Contains(TScriptOption::soScriptTables);
}

// IndexTarget runs once, up front, because the target's objects and references stay fixed during
// the build. The script, its markers and the per-build lists are cleared before the opening is
// written.
void TScriptBuilder::Build() {
  c_.ScriptComplete = true;
  c_.NeedsSystemTableUpdate = false;
  source_.ResetCompareMarks();
  target_.ResetCompareMarks();
  IndexTarget();
  c_.ClearSyncScript();
  c_.ClearWarnings();
  c_.FullTextDropPart.clear();
  c_.FullTextAddPart.clear();
  c_.OwnerPairs.clear();
  c_.MissingDependencies.clear();
  c_.LeftOut.clear();

  AddBeginTransaction(script_);
  script_.push_back("use " + target_.DatabaseName);
  AddGo(script_);
  script_.emplace_back("setuser");
  AddGo(script_);
  Append(script_, c_.DeclaredRenames);

  // The collation block needs the collate comparison on, different collations, and a server
  // version above 70.
  if (c_.Options.CompareOptions.Contains(TCompareOption::coCollate) && source_.Collation != target_.Collation &&
      Above70())
    CollationBlock();
  if (c_.Options.CompareOptions.Contains(TCompareOption::coFileGroupAware)) FileGroupBlock();
  FullTextCatalogBlock();
  BulkCopySwitch(true);
  // The last line of the opening is marked. OwnersBlock later inserts its lines at this marker, so
  // owners are created before the drop phase.
  c_.MarkScript(kMarkerOpeningEnd, static_cast<std::ptrdiff_t>(script_.size()) - 1);
  script_.emplace_back();

  DropPhase(target_);
  // When column values are missing, the build stops here without the closing blocks.
  if (!CreatePhase(source_, target_)) return;
  WarnLostChildren();

  SystemTableWrapper();
  // True means the script was replaced by the "user is not dbo" comment, so nothing more is added.
  if (BulkCopySwitch(false)) return;
  OwnersBlock();
  AddCommitAll(script_);
  // The full-text drop part is inserted at the table-drop marker, while the add part goes after
  // the final commit.
  if (!c_.FullTextDropPart.empty()) FullTextDropBlock();
  Append(script_, c_.FullTextAddPart);
}

// A warning comment appended to `to` and listed under its caption.
void TScriptBuilder::AddWarning(const std::string& caption, const Lines& subject, bool emptyLineAfter, Lines& to) {
  Lines comment{kWarningHead};
  Append(comment, subject);
  comment.emplace_back("*/");
  if (emptyLineAfter) comment.emplace_back();
  Append(to, comment);
  c_.AddWarning(comment, caption);
}

// --- opening blocks ---------------------------------------------------------------------------

// The database collation changes under alter database: what depends on the
// collation is dropped first and created again after it.
void TScriptBuilder::CollationBlock() {
  AddWarning("Collation warning",
             {"  command ALTER DATABASE", "", "  Notification:", "",
              "  In case of failure you might need to restore check constraints and some table functions",
              "  Be sure that databases is not in use", "  ",
              "  Although backup is highly recommended in this case it is necessary"},
             true, script_);
  DropCollationDependents();
  AlterCollation();
  RecreateCollationDependents();
}

// Check constraints, schema-bound functions and views, functions whose
// columns carry a collation, and tables with computed columns.
void TScriptBuilder::DropCollationDependents() {
  // Drop order: check constraints, schema-bound functions, functions with collated columns,
  // schema-bound views, then tables with computed columns.
  TCustomSQLDatabase& t = target_;
  for (TSQLTable* table : t.Tables)
    for (TCheckConstraint* check : table->CheckConstraints)
      if (!check->CreateScript.empty()) {
        Append(script_, check->GetDropScript());
        AddGo(script_);
      }
  for (TFunction* function : t.Functions)
    if (function->IsSchemaBound) {
      Append(script_, function->GetDropScript());
      AddGo(script_);
      function->SetDroppedForRecreate(true);
    }
  // Functions already dropped as schema-bound are skipped here, so none is dropped twice.
  for (TFunction* function : t.Functions)
    if (function->AnyColumnHasCollation() && !function->IsDropped()) {
      function->SetDropped(true);
      Append(script_, function->GetDropScript());
      AddGo(script_);
    }
  for (TView* view : t.Views)
    if (view->IsSchemaBound) {
      Append(script_, view->GetDropScript());
      AddGo(script_);
      view->SetDroppedForRecreate(true);
    }
  for (TSQLTable* table : t.Tables)
    if (table->HasComputedColumns()) DropTables(t, table->Owner ? table->Owner->Name : "", true, table->Name);
}

// alter database runs outside a transaction.
void TScriptBuilder::AlterCollation() {
  // Every open transaction is committed before alter database, and a new one is begun after it.
  AddCommitAll(script_);
  script_.push_back("alter database " + target_.DatabaseName + " collate " + source_.Collation);
  AddGo(script_);
  AddBeginTransaction(script_);
}

// What DropCollationDependents dropped, in the order tables (with their
// rows), views, the target's own create phase, check constraints, functions.
void TScriptBuilder::RecreateCollationDependents() {
  TCustomSQLDatabase& t = target_;
  // Only tables dropped for the collation change come back here, not those dropped as obsolete.
  // Their flags are cleared before RestoreTable so that objects waiting for them can follow.
  // Passing the table as both sides copies its own saved rows back.
  for (TSQLTable* table : t.Tables)
    if (table->HasComputedColumns() && table->IsDropped() && !table->DroppedAsObsolete) {
      Append(script_, table->GetSyncCreateScript());
      table->Dropped = table->DroppedForRecreate = false;  // back: what waits for it may follow
      RestoreTable(*table, *table);
      table->Rebuilt = true;
    }
  for (TView* view : t.Views)
    if (view->IsSchemaBound && view->IsDropped()) {
      Append(script_, view->GetSyncCreateScript());
      view->SetDroppedForRecreate(false);
    }
  // Runs the create phase with the target on both sides, which re-creates the target's other
  // dropped objects from its own definitions. The result is ignored.
  CreatePhase(t, t);
  for (TSQLTable* table : t.Tables)
    for (TCheckConstraint* check : table->CheckConstraints)
      if (!check->CreateScript.empty()) Append(script_, check->GetSyncCreateScript());
  for (TFunction* function : t.Functions)
    if (function->AnyColumnHasCollation() && function->IsDropped()) {
      Append(script_, function->GetSyncCreateScript());
      // EverDropped is cleared as well, so the omission report does not treat the function as
      // dropped in this build.
      function->Dropped = false;
      function->EverDropped = false;
    }
  for (TFunction* function : t.Functions)
    if (function->IsSchemaBound && function->IsDropped()) {
      Append(script_, function->GetSyncCreateScript());
      function->SetDroppedForRecreate(false);
    }
  // Commits the collation section as a transaction of its own before the main part begins.
  AddCommitAll(script_);
  AddBeginTransaction(script_);
}

// Only source-side filegroups are scripted, and a group appears only when at least one of its
// files produced create lines. Each group is marked created either way. The block runs outside the
// transaction.
void TScriptBuilder::FileGroupBlock() {
  Lines block;
  for (const TComparableObjectPair& pair : c_.FileGroupPairs) {
    auto* group = static_cast<TFileGroup*>(pair[0]);
    if (!group) continue;
    Lines files;
    for (TSQLFile* file : group->Files) CreateObject(*file, target_, files);
    if (!files.empty()) {
      Append(block, group->GetSyncCreateScript());
      Append(block, files);
    }
    group->Created = true;
  }
  if (block.empty()) return;
  AddWarning("filegroup warning", {"  ALTER DATABASE [<DatabaseName>] ADD FILEGROUP..."}, true, script_);
  AddCommitAll(script_);
  Append(script_, block);
  AddBeginTransaction(script_);
}

void TScriptBuilder::FullTextCatalogBlock() {
  Lines catalogs;
  for (TFullTextCatalog* catalog : source_.FullTextCatalogs) CreateObject(*catalog, target_, catalogs);
  if (catalogs.empty()) return;
  AddWarning("Full-Text Catalogs creation warning", {"  Full-Text Catalogs creation"}, true, script_);
  AddCommitAll(script_);
  // Full-text is enabled on the target first when it is off, before the catalogs are created.
  if (!target_.IsFullTextEnabled) {
    script_.emplace_back("sp_fulltext_database 'enable'");
    AddGo(script_);
  }
  Append(script_, catalogs);
  AddBeginTransaction(script_);
}

// Does nothing when server changes are off, when the target is not 7.0, when the option is already
// on, or when the script is empty. As sa it writes sp_dboption outside the transaction. Any other
// user clears the warnings and the script and leaves only the comment, returning true.
bool TScriptBuilder::BulkCopySwitch(bool value) {
  if (c_.NoServerChanges || !IsSqlServer7(target_) || target_.SelectIntoBulkCopyOn || script_.empty()) return false;
  // The closing switches the option back whenever the opening switched it on.
  if (!value && !target_.AnyTableRebuilt() && !bulkCopyOpened_) return false;
  if (target_.CurrentUser && target_.CurrentUser->IsSA()) {
    // Remembers the opening so that the closing at 517 switches the option back even when no table
    // was rebuilt.
    bulkCopyOpened_ = value;
    if (value) {
      AddWarning("reconfigure", {"  reconfigure"}, false, script_);
      script_.emplace_back();
    }
    AddCommitAll(script_);
    script_.push_back("sp_dboption '" + EscapeLiteral(UnbracketedOnce(target_.DatabaseName)) +
                      "', 'select into/bulkcopy', " + (value ? "true" : "false"));
    script_.emplace_back();
    AddBeginTransaction(script_);
    return false;
  }
  c_.ClearWarnings();
  c_.ClearSyncScript();
  const Lines comment{"/*", "  User is not dbo, call your sa", "*/"};
  script_ = comment;
  c_.AddWarning(comment, "user is not dbo");
  return true;
}

// --- closing blocks ---------------------------------------------------------------------------

void TScriptBuilder::OwnersBlock() {
  TUserRefs owners;
  for (TCustomSQLObject* object : source_.Objects) {
    TUser* owner = object->Owner;
    if (!object->Created || !owner || owner->Name == "dbo") continue;
    if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.Add(owner);
  }
  TUserRefs targetUsers;
  for (TUser* owner : owners)
    if (TUser* user = target_.Users.FindUser(owner->Name)) targetUsers.Add(user);
  // The name and script test runs only when ComparePresence gives 3. Users with different names
  // also give 3, and same-named users give 0 when their create scripts match and 1 otherwise.
  PairLists(&owners, &targetUsers, [this](TComparableObject* x, TComparableObject* y) -> std::uint8_t {
    if (std::uint8_t r = ComparePresence(x, y); r != 3) return r;
    if (x->Name != y->Name) return 3;
    auto* a = static_cast<TUser*>(x);
    auto* b = static_cast<TUser*>(y);
    return a->GetCreateScript() == b->GetCreateScript() ? 0 : 1;
  }, c_.OwnerPairs);
  // Keeps owners that are missing from the target, or that are present but not equal. Pairs
  // without a source owner go.
  std::erase_if(c_.OwnerPairs, [](const TComparableObjectPair& pair) {
    return !pair[0] || (pair[1] && pair[0]->Status == osEqual);
  });
  bool sa = target_.CurrentUser && target_.CurrentUser->IsSA();
  if (c_.OwnerPairs.empty() || !c_.Options.ScriptOptions.Contains(TScriptOption::soCreateOwners) ||
      script_.empty() || !sa || c_.NoServerChanges)
    return;
  Lines lines{""};
  AddWarning("owners warning", {"  system stored procedure sp_addrolemember"}, false, lines);
  lines.emplace_back();
  AddCommitAll(lines);
  for (const TComparableObjectPair& pair : c_.OwnerPairs) {
    auto* owner = static_cast<TUser*>(pair[0]);
    Append(lines, owner->GetCreateScript());
    AddGo(lines);
    owner->Created = true;
  }
  AddBeginTransaction(lines);
  // Inserted before the marked last line of the opening, so the owners exist before any object
  // that uses them.
  c_.InsertIntoSyncScript(lines, kMarkerOpeningEnd);
}

// Nothing is needed when the server already allows updates. Otherwise any of the three reasons
// (function collation, ANSI padding, encryption) wraps the whole script between turning allow
// updates on and off.
void TScriptBuilder::SystemTableWrapper() {
  if (target_.Server.AllowUpdates || c_.NoServerChanges) return;
  const bool functionFix = target_.NeedsFunctionCollationFix;
  const bool padding = target_.CurrentUser && target_.CurrentUser->CanUpdateSystemTables() &&
                       (source_.AnyCreatedTableWithoutAnsiPadding() || target_.AnyCreatedTableWithoutAnsiPadding());
  const bool encryption = c_.NeedsSystemTableUpdate;
  if (!functionFix && !padding && !encryption) return;
  Lines top;
  if (functionFix)
    AddWarning("function collation FuncWarning",
               {"  explicit function collation can not be achieved by regular 'create function' statement",
                "  (after function creating, collation for column is equal to server (not database) default "
                "collation)"},
               true, top);
  if (padding)
    AddWarning("table column ANSI_PADDING OFF AnsiPaddingWarning",
               {"  SET ANSI_PADDING OFF for particular table column can not be achieved by regular 'create table' "
                "statement"},
               true, top);
  if (encryption)
    AddWarning("encryption warning",
               {"  update of sysobjects table that requires execution of sp_configure N'allow updates'"}, true, top);
  AddCommitAll(top);
  top.emplace_back("exec sp_configure N'allow updates', 1");
  top.emplace_back("reconfigure with override");
  AddGo(top);
  AddBeginTransaction(top);
  c_.InsertScriptLines(0, top);

  AddCommitAll(script_);
  script_.emplace_back("exec sp_configure N'allow updates', 0");
  script_.emplace_back("reconfigure with override");
  AddGo(script_);
}

// Runs outside the transaction, just before the marked table-drop line, and throws when that
// marker is missing.
void TScriptBuilder::FullTextDropBlock() {
  Lines lines;
  AddWarning("Full-Text Columns droping", {"  Full-Text Columns droping"}, true, lines);
  AddCommitAll(lines);
  Append(lines, c_.FullTextDropPart);
  AddBeginTransaction(lines);
  c_.InsertIntoSyncScript(lines, kMarkerTableDrop);
}

}  // namespace dbv
