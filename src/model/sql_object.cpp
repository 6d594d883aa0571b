/*
 * Supplies the shared behaviour of every schema object: captions and option gates from a per-kind
 * table, the layered script getters, the setuser wrapping, selection and drop marks. The script
 * getters build on one another. GetSyncCreateScript picks either the encrypted or the plain create
 * script. The encrypted one is built from GetNormalizedCreateScript, a cached, comment-free copy
 * of GetCreateScript, and GetCompareText defaults to GetCreateScript. Decisions read the model
 * through Database: its Partner, the partner's CurrentUser and the comparator's options and state.
 * When the model or comparator is missing, each gate returns a fixed default.
 */
#include "model/sql_object.h"

#include <array>

#include "model/comparator_base.h"
#include "model/database.h"

namespace dbv {
namespace {

// The single line that replaces the create script and compare text of an encrypted object.
constexpr const char* kEncryptedText = "-- <encrypted>";

struct KindRow {
  TObjectKind kind;
  std::string_view caption;
  KindOptions options;
};

using enum TScriptOption;
using enum TEncryptOption;

// Caption and option gates of every kind; kinds without options are always
// scripted and never dropped for lack of a counterpart.
constexpr std::array<KindRow, 22> kKinds = {{
    {TObjectKind::Table, "Table", {soScriptTables, soDropNonExistingTables, {}, {}}},
    {TObjectKind::View, "View", {soScriptViews, soDropNonExistingViews, {}, eoViews}},
    {TObjectKind::StoredProcedure, "Stored Procedure",
     {soScriptProcedures, soDropNonExistingProcedures, {}, eoProcedures}},
    {TObjectKind::Function, "Function", {soScriptFunctions, soDropNonExistingFunctions, {}, eoFunctions}},
    {TObjectKind::Trigger, "Trigger", {soScriptTriggers, soDropNonExistingTriggers, {}, eoTriggers}},
    {TObjectKind::Index, "Index", {soScriptIndexes, soDropNonExistingIndexes, {}, {}}},
    {TObjectKind::ForeignKey, "Foreign Key", {soScriptFKs, soDropNonExistingFKs, soDropNonExistingTables, {}}},
    {TObjectKind::CheckConstraint, "Check Constraint",
     {soScriptCheckConstraints, soDropNonExistingCheckConstraints, {}, {}}},
    {TObjectKind::ColumnDefault, "Column Default",
     {soScriptColumnDefaults, soDropNonExistingColumnDefaults, {}, {}}},
    {TObjectKind::FullTextColumn, "", {}},
    {TObjectKind::Rule, "Rule", {soScriptRules, soDropNonExistingRules, {}, {}}},
    {TObjectKind::Default, "Default", {soScriptDefaults, soDropNonExistingDefaults, {}, {}}},
    {TObjectKind::BindRule, "Bind Rule", {soScriptBindRules, soDropNonExistingBindRules, {}, {}}},
    {TObjectKind::BindDefault, "Bind Default", {}},
    {TObjectKind::UserDefinedType, "User Defined Type", {soScriptUDTs, soDropNonExistingUDTs, {}, {}}},
    {TObjectKind::CollateScript, "", {}},
    {TObjectKind::User, "", {}},
    {TObjectKind::Permission, "", {}},
    {TObjectKind::FileGroup, "File Group", {}},
    {TObjectKind::File, "File", {}},
    {TObjectKind::FullTextCatalog, "", {}},
    {TObjectKind::ExtendedProperty, "Extended Property",
     {soScriptExtendedProperties, soDropNonExistingExtendedProperties, {}, {}}},
}};

// Lets RowOf index kKinds by enum value directly. Adding a kind out of order fails at compile
// time.
constexpr bool RowsFollowKindOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i)
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  return true;
}
static_assert(RowsFollowKindOrder(), "kKinds must list the kinds in enumeration order");

// at() throws std::out_of_range for a value past the last row.
const KindRow& RowOf(TObjectKind kind) { return kKinds.at(static_cast<std::size_t>(kind)); }

// ("ansi_nulls", true) gives "set ansi_nulls ON".
std::string SetOptionLine(std::string_view option, bool on) {
  return "set " + std::string(option) + (on ? " ON" : " OFF");
}

// Empty for every kind not listed, which then expects "create  <owner>" in DefinitionNamesOwner.
std::string_view DefinitionKindWord(TObjectKind kind) {
  switch (kind) {
    case TObjectKind::Function: return "function";
    case TObjectKind::StoredProcedure: return "procedure";
    case TObjectKind::View: return "view";
    case TObjectKind::Rule: return "rule";
    default: return "";
  }
}

}  // namespace

const KindOptions& OptionsOfKind(TObjectKind kind) { return RowOf(kind).options; }
std::string_view CaptionOfKind(TObjectKind kind) { return RowOf(kind).caption; }

// Allocated up front so ExtendedProperties() can dereference without a null check.
TCustomSQLObject::TCustomSQLObject() : ExtendedProperties_(std::make_unique<TExtendedProperties>()) {}
TCustomSQLObject::~TCustomSQLObject() = default;

std::function<void(const std::string&)>& TCustomSQLObject::MessageSink() {
  // A single sink shared by all objects. It stays empty until assigned, so callers test it before
  // calling.
  static std::function<void(const std::string&)> sink;
  return sink;
}

// --- script texts -----------------------------------------------------------

Lines& TCustomSQLObject::GetCreateScript() {
  // Subclasses fill CreateScript first and then call this. The setuser wrapping happens in place,
  // and WrapWithSetUser's prefix check keeps repeated calls from wrapping twice.
  if (Encrypted) {
    CreateScript = {kEncryptedText};
  } else {
    WrapWithSetUser(CreateScript);
  }
  return CreateScript;
}

Lines& TCustomSQLObject::GetCompareText() {
  if (Encrypted) {
    CompareText = {kEncryptedText};
  } else {
    // A copy of the create script, including any setuser lines it carries.
    CompareText = GetCreateScript();
  }
  return CompareText;
}

Lines& TCustomSQLObject::BuildEncryptedCreateScript(const std::function<std::string(std::string_view)>& insert) {
  // An encrypted source cannot be re-encrypted; the compare text, the marker line, is returned.
  if (Encrypted) {
    EncryptedCreateScript = GetCompareText();
    return EncryptedCreateScript;
  }
  // The lines are joined into one text, given to the insertion callback, and split back into
  // lines. The go comes before the sysobjects update, which adds its own go.
  EncryptedCreateScript = LinesFromText(insert(LinesText(GetNormalizedCreateScript())));
  AddGo(EncryptedCreateScript);
  AddSchemaVersionUpdate(EncryptedCreateScript);
  return EncryptedCreateScript;
}

Lines& TCustomSQLObject::GetEncryptedCreateScript() {
  return BuildEncryptedCreateScript([](std::string_view text) { return InsertWithEncryption(text); });
}

Lines& TCustomSQLObject::GetSyncCreateScript() {
  SyncCreateScript.clear();
  // Cleared first so an unscripted kind yields an empty list rather than stale lines.
  if (!IsKindScripted()) return SyncCreateScript;
  if (EncryptionRequested()) {
    SyncCreateScript = GetEncryptedCreateScript();
  } else {
    SyncCreateScript = GetCreateScript();
    // Only the plain path adds go, because the encrypted path built through
    // BuildEncryptedCreateScript already ends with one.
    AddGo(SyncCreateScript);
  }
  return SyncCreateScript;
}

Lines& TCustomSQLObject::GetDropScript() {
  // Only the two binding kinds are wrapped with setuser. All other drop scripts are returned as
  // stored.
  if (Kind() == TObjectKind::BindRule || Kind() == TObjectKind::BindDefault) WrapWithSetUser(DropScript);
  return DropScript;
}

Lines& TCustomSQLObject::GetSyncDropScript() {
  SyncDropScript.clear();
  // Needs both gates. Outside csScripting IsKindDroppedWhenMissing is false, so the sync drop
  // script stays empty.
  if (IsKindScripted() && IsKindDroppedWhenMissing()) {
    SyncDropScript = GetDropScript();
    AddGo(SyncDropScript);
  }
  return SyncDropScript;
}

Lines& TCustomSQLObject::GetNormalizedCreateScript() {
  // Filled only while empty. ResetMarks clears it, and an empty result is recomputed on every
  // call.
  if (NormalizedCreateScript.empty()) {
    NormalizedCreateScript = GetCreateScript();
    StripComments(NormalizedCreateScript);
  }
  return NormalizedCreateScript;
}

Lines& TCustomSQLObject::GetNormalizedDefinition() {
  // Unlike the create-script cache, ResetMarks does not clear this one.
  if (NormalizedDefinition.empty()) {
    NormalizedDefinition = Definition;
    StripComments(NormalizedDefinition);
    NormalizeBlanks(NormalizedDefinition);
  }
  return NormalizedDefinition;
}

const std::string& TCustomSQLObject::GetNormalizedDefinitionText() {
  if (NormalizedDefinitionText.empty()) NormalizedDefinitionText = JoinLines(GetNormalizedDefinition());
  return NormalizedDefinitionText;
}

void TCustomSQLObject::AddSetOptionLines() {
  TObjectKind kind = Kind();
  // ansi_nulls is written for triggers, procedures and views only. quoted_identifier is written
  // for every kind.
  if (kind == TObjectKind::Trigger || kind == TObjectKind::StoredProcedure || kind == TObjectKind::View)
    CreateScript.push_back(SetOptionLine("ansi_nulls", AnsiNullsOn()));
  CreateScript.push_back(SetOptionLine("quoted_identifier", QuotedIdentifierOn()));
  AddGo(CreateScript);
}

void TCustomSQLObject::AddSchemaVersionUpdate(Lines& list) {
  // Tells the comparator that the script touches system tables.
  if (Database && Database->Comparator) Database->Comparator->NeedsSystemTableUpdate = true;
  list.emplace_back();
  list.emplace_back("update sysobjects");
  list.push_back("set base_schema_ver = " + std::to_string(SchemaVersion));
  list.push_back("where id = object_id('" + EscapeLiteral(GetQualifiedName()) + "')");
  AddGo(list);
}

void TCustomSQLObject::WrapWithSetUser(Lines& list) {
  // Skips tables, unpaired models, objects needing no setuser, empty lists and lists already
  // beginning with "setuser ".
  if (Kind() == TObjectKind::Table || !Database || !Database->Partner || !NeedsSetUser() || list.empty() ||
      StartsWith(list.front(), "setuser "))
    return;
  // Owner is set here, because NeedsSetUser returns false without one.
  std::string user = Owner->Name;
  const TUser* partnerUser = Database->Partner->CurrentUser;
  // For dbo, when the partner's user is owner or DDL admin, the name is emptied, which produces
  // "setuser N''".
  if (user == "dbo" && partnerUser && partnerUser->IsOwnerOrDdlAdmin()) user.clear();
  // Result: "setuser N'<owner>'", "go", "", the original lines, a go, then "setuser ".
  list.insert(list.begin(), {"setuser N'" + EscapeLiteral(user) + "'", "go", ""});
  AddGo(list);
  list.emplace_back("setuser ");
}

// --- naming -------------------------------------------------------------------

std::string TCustomSQLObject::GetQualifiedName() const {
  std::string name;
  // Ownerless objects give just the quoted name.
  if (Owner) name = QuoteName(Owner->Name) + ".";
  return name + QuoteName(Name);
}

std::string TCustomSQLObject::KindCaption() const { return std::string(CaptionOfKind(Kind())); }

bool TCustomSQLObject::MatchesParentName(std::string_view) const { return true; }

const TCustomDatabaseComparator* TCustomSQLObject::Comparator() const {
  return Database ? Database->Comparator : nullptr;
}

int TCustomSQLObject::GetSide() const {
  if (!Database) {
    if (MessageSink()) MessageSink()("For the object: " + Name + " database is not assigned!");
    // Side 2 also results when there is no comparator or the model is neither source nor target.
    return 2;
  }
  const TCustomDatabaseComparator* comparator = Comparator();
  if (!comparator) return 2;
  if (comparator->Source() == Database) return 0;
  if (comparator->Target() == Database) return 1;
  return 2;
}

// --- selection ----------------------------------------------------------------

bool TCustomSQLObject::NeedsSetUser() const {
  // Uses the target model's current user as seen by the comparator, not the partner's CurrentUser.
  if (!Database || !Database->Partner || !Owner) return false;
  const TCustomDatabaseComparator* comparator = Comparator();
  const TUser* target = comparator && comparator->Target() ? comparator->Target()->CurrentUser : nullptr;
  // The const_cast is needed because DefinitionNamesOwner fills the normalised-text caches. When
  // the owner is named in the definition, only an owner, DDL admin or SA target user avoids
  // setuser. Otherwise the owner and user names must match case-insensitively.
  if (const_cast<TCustomSQLObject*>(this)->DefinitionNamesOwner())
    return !(target && (target->IsOwnerOrDdlAdmin() || target->IsSA()));
  return !target || AnsiLower(Owner->Name) != AnsiLower(target->Name);
}

bool TCustomSQLObject::DefinitionNamesOwner() {
  std::string_view word = DefinitionKindWord(Kind());
  const std::string& text = GetNormalizedDefinitionText();
  auto dot = text.find('.');
  if (dot == std::string::npos) return false;
  // Only the text before the first dot is compared. With no dot the definition cannot name an
  // owner.
  std::string head = AnsiLower(StripBrackets(text.substr(0, dot)));
  if (Kind() == TObjectKind::StoredProcedure) {
    // Only the first " proc " is rewritten. Example: "create proc dbo.P as ..." gives head "create
    // proc dbo", which becomes "create procedure dbo" and matches for owner dbo.
    if (auto proc = head.find(" proc "); proc != std::string::npos) head.replace(proc, 6, " procedure ");
  }
  std::string expected = "create " + std::string(word) + " " + (Owner ? Owner->Name : std::string());
  return head == AnsiLower(expected);
}

bool TCustomSQLObject::MayScript() {
  if (Filtered || !Database || !Database->Partner || !Database->Partner->CurrentUser) return false;
  // An SA partner user may script anything. Otherwise setuser must not be needed, and an encrypted
  // source-side object is never scriptable.
  bool result = Database->Partner->CurrentUser->IsSA() || !NeedsSetUser();
  if (GetSide() == 0) result = result && !Encrypted;
  return result;
}

bool TCustomSQLObject::IsChecked() {
  // Clears the mark for good, not just for this answer.
  if (!MayScript()) Checked = false;
  return Checked;
}

void TCustomSQLObject::SetChecked(bool b) {
  if (!MayScript()) {
    Checked = false;
  } else {
    // Equal objects can only be checked, never unchecked, here. Undecided objects keep their mark.
    switch (Status) {
      case osDifferent:
      case osOneSideOnly: Checked = b; break;
      case osEqual:
        if (b) Checked = true;
        break;
      case osUndecided: break;
    }
  }
  // Whenever the object ends up unchecked, its extended properties are unchecked too.
  if (!Checked)
    for (TExtendedProperty* property : ExtendedProperties()) property->Checked = false;
}

bool TCustomSQLObject::IsDropped() { return Dropped; }

void TCustomSQLObject::SetDropped(bool b) {
  Dropped = b;
  // EverDropped stays true after undropping, until ResetMarks.
  if (b) EverDropped = true;
}

void TCustomSQLObject::SetDroppedForRecreate(bool b) {
  DroppedForRecreate = b;
  SetDropped(b);
}

void TCustomSQLObject::SetDroppedAsObsolete(bool b) {
  DroppedAsObsolete = b;
  SetDropped(b);
}

bool TCustomSQLObject::IsOneSideOnlyNotDropped() { return Status == osOneSideOnly && !IsDropped(); }

bool TCustomSQLObject::IsPartnerUnchecked() {
  if (!Database || !Database->Partner) return false;
  // The counterpart is looked up in the partner model by name and owner. If none is found, the
  // result is false.
  auto* partner =
      Database->Partner->FindObject<TCustomObjectWithFields>(Name, Owner ? std::string_view(Owner->Name) : "");
  return partner && !partner->IsChecked();
}

void TCustomSQLObject::ResetMarks() {
  Created = Dropped = EverDropped = Rebuilt = DroppedAsObsolete = DroppedForRecreate = false;
  // Clearing the cache makes the next encrypted or normalised build reflect the current create
  // script.
  NormalizedCreateScript.clear();
}

bool TCustomSQLObject::HasChildDifferences() {
  for (TExtendedProperty* property : ExtendedProperties())
    if (property->Status != osEqual) return true;
  return false;
}

// --- option gates -------------------------------------------------------------

TCompareOptions TCustomSQLObject::CurrentCompareOptions() const {
  const TCustomDatabaseComparator* comparator = Comparator();
  return comparator ? comparator->Options.CompareOptions : TCompareOptions{};
}

bool TCustomSQLObject::IsKindScripted() const {
  const TCustomDatabaseComparator* comparator = Comparator();
  // Outside scripting, and for kinds without a script option, every kind counts as scripted.
  if (!comparator || comparator->ComparatorState != csScripting) return true;
  const KindOptions& options = OptionsOfKind(Kind());
  return !options.script || comparator->Options.ScriptOptions.Contains(*options.script);
}

bool TCustomSQLObject::IsKindDroppedWhenMissing() const {
  const TCustomDatabaseComparator* comparator = Comparator();
  if (!comparator || comparator->ComparatorState != csScripting) return false;
  const KindOptions& options = OptionsOfKind(Kind());
  const TScriptOptions& set = comparator->Options.ScriptOptions;
  // Either option suffices. A foreign key is dropped when missing if soDropNonExistingFKs or
  // soDropNonExistingTables is set.
  return (options.drop && set.Contains(*options.drop)) ||
         (options.alternativeDrop && set.Contains(*options.alternativeDrop));
}

bool TCustomSQLObject::EncryptionRequested() const {
  const TCustomDatabaseComparator* comparator = Comparator();
  const KindOptions& options = OptionsOfKind(Kind());
  // Only kinds with an encrypt option in kKinds (views, procedures, functions, triggers) can ask
  // for encryption.
  return comparator && options.encrypt && comparator->Options.EncryptOptions.Contains(*options.encrypt);
}

bool TCustomSQLObject::AnsiNullsOn() const {
  // The per-model bit mask is tested against SysStatus, read as unsigned so its sign bit tests
  // like any other bit.
  return Database && (static_cast<std::uint32_t>(SysStatus) & Database->AnsiNullsMask) != 0;
}

bool TCustomSQLObject::QuotedIdentifierOn() const {
  return Database && (static_cast<std::uint32_t>(SysStatus) & Database->QuotedIdentifierMask) != 0;
}

void TCustomSQLObject::SetDatabase(TCustomSQLDatabase* db) {
  // A null model only clears the link; nothing is registered.
  Database = db;
  if (db) db->Register(this);
}

// Writes Checked directly, bypassing the SetChecked gates. Entries that are not SQL objects are
// skipped.
void SetCheckedOnList(const TComparableObjectList& list, bool b) {
  for (std::size_t i = 0; i < list.Count(); ++i)
    if (auto* object = dynamic_cast<TCustomSQLObject*>(list.At(i))) object->Checked = b;
}

TCustomBoundedObjectHolder* TBoundedObjList::Add(TCustomSQLObject* item, bool fromSysDepends) {
  // The list owns each holder. The returned pointer lives until Clear.
  items_.push_back(std::make_unique<TCustomBoundedObjectHolder>(TCustomBoundedObjectHolder{fromSysDepends, item}));
  return items_.back().get();
}

// --- child objects ------------------------------------------------------------

void TCustomChieldObject::SetChecked(bool b) {
  // Checking a child of a one-sided parent checks the parent as well. If the parent still cannot
  // be checked, the child is unchecked again.
  TCustomSQLObject::SetChecked(b);
  if (!b || !Parent) return;
  if (Parent->Status == osOneSideOnly) Parent->SetChecked(true);
  if (!Parent->IsChecked()) Checked = false;
}

TCustomBoundedObjectWithFields* TCustomChieldOfBoundedObject::BoundedParent() const {
  return dynamic_cast<TCustomBoundedObjectWithFields*>(Parent);
}

bool TCustomChieldOfBoundedObject::MatchesParentName(std::string_view parentName) const {
  // The name comparison is case-insensitive. A child without a parent fails whenever a parent name
  // is asked for.
  if (parentName.empty()) return true;
  return Parent && SameTextAnsi(Parent->Name, parentName);
}

}  // namespace dbv
