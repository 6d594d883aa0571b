/*
 * Builds the compare text and create script of views, procedures and functions, finds rules and
 * defaults by name and owner, writes the database collation script and sets drop scripts from a
 * per-kind table. Every collation check goes through ColumnCollationDiffers. It compares a column
 * with a server collation and with the same-named column of the same-named object in the partner
 * model. GetCompareText uses that check to append a note block for functions.
 * AddCollationRepairBlock uses it to append syscolumns updates, which need the partner model and
 * its current user to be set.
 */
#include "model/programmable.h"

#include <algorithm>

#include "model/database.h"

namespace dbv {
namespace {

constexpr const char* kCollationNotesHead = "/* Collations: (for information only, NOT INCLUDED in synchro script !)";

// Returns a reference to a function-local empty string when there is no owner, so callers always
// get a valid reference and ownerless objects match the owner name "".
const std::string& OwnerName(const TCustomSQLObject& object) {
  static const std::string none;
  return object.Owner ? object.Owner->Name : none;
}

// The model the column belongs to: its container's, else the object's own.
const TCustomSQLDatabase* ModelOfColumn(const TSQLField& column, const TCustomSQLObject& object) {
  return column.Container ? column.Container->Database : object.Database;
}

// A collation that is set and differs from the server collation of model.
bool DiffersFromServer(const std::string& collation, const TCustomSQLDatabase& model) {
  return !collation.empty() && collation != model.Server.Collation;
}

}  // namespace

// --- views, procedures and functions --------------------------------------------

bool TSchemaBoundedObjectWithFields::AnyColumnHasCollation() const {
  return std::any_of(Fields.begin(), Fields.end(), [](TSQLField* f) { return !f->CollationName().empty(); });
}

// Side 0 measures the column against its own model's server collation, and side 1 against the
// partner's. Example: own server "A", partner server "B", this column "A", partner column "A":
// differs is false, but "A" differs from "B", so the result is true.
bool TSchemaBoundedObjectWithFields::ColumnCollationDiffers(const TSQLField& column, int side) const {
  const TCustomSQLDatabase* own = ModelOfColumn(column, *this);
  const TCustomSQLDatabase* d = own && side == 1 ? own->Partner : own;
  if (!d) return false;
  const bool differs = DiffersFromServer(column.Collation, *d);
  // own is not null here, because a null own leaves d null and returns above.
  const TCustomSQLDatabase* partner = own->Partner;
  if (!partner) return differs;
  const auto* counterpart = partner->FindObject<TSchemaBoundedObjectWithFields>(Name, OwnerName(*this));
  const TSQLField* partnerColumn = counterpart ? counterpart->FieldByName(column.Name) : nullptr;
  if (!partnerColumn) return differs;
  // A column without collation on both sides (a number, a date...) has no
  // collation that could differ.
  if (column.Collation.empty() && partnerColumn->Collation.empty()) return false;
  // With at least one side set, a partner column with no collation also counts as differing.
  return differs || partnerColumn->Collation != partner->Server.Collation || partnerColumn->Collation.empty();
}

bool TSchemaBoundedObjectWithFields::AnyColumnCollationDiffers() const {
  return std::any_of(Fields.begin(), Fields.end(), [this](TSQLField* f) { return ColumnCollationDiffers(*f, 0); });
}

// Encrypted objects take the base marker text. Otherwise the compare text starts as the
// definition, and only functions compared with coCollate get the note block.
Lines& TSchemaBoundedObjectWithFields::GetCompareText() {
  if (Encrypted) return TCustomSQLObject::GetCompareText();
  CompareText = Definition;
  if (Kind() != TObjectKind::Function || !HasCompareOption(TCompareOption::coCollate) || !AnyColumnCollationDiffers())
    return CompareText;
  CompareText.emplace_back();
  CompareText.emplace_back(kCollationNotesHead);
  for (TSQLField* field : Fields)
    if (ColumnCollationDiffers(*field, 0)) CompareText.push_back("  " + field->Name + ": " + field->CollationName());
  CompareText.emplace_back("*/");
  return CompareText;
}

// The base SetChecked runs only when the text differs or the view is one-sided. Unselecting clears
// the index and trigger marks even when that call was skipped.
void TView::SetChecked(bool b) {
  if ((Differences & vdText) != 0 || Status == osOneSideOnly) TCustomSQLObject::SetChecked(b);
  if (b) return;
  for (TSQLIndex* index : Indexes) index->Checked = false;
  for (TTrigger* trigger : Triggers) trigger->Checked = false;
}

// The base call comes last, so its setuser wrapping also encloses the repair block. For an
// encrypted function, the base call replaces everything with the encrypted marker.
Lines& TFunction::GetCreateScript() {
  CreateScript = Definition;
  if (HasCompareOption(TCompareOption::coCollate)) AddCollationRepairBlock();
  return TCustomSQLObject::GetCreateScript();
}

// The collations of the columns that differ on the partner's side cannot be
// given by the create statement; they are set in the partner's system tables
// afterwards, when its login may update them.
void TFunction::AddCollationRepairBlock() {
  // Columns are tested on side 1, against the partner's server collation.
  std::vector<TSQLField*> columns;
  for (TSQLField* field : Fields)
    if (ColumnCollationDiffers(*field, 1)) columns.push_back(field);
  if (columns.empty()) return;
  TCustomSQLDatabase* partner = Database ? Database->Partner : nullptr;
  // The partner is flagged even when its user may not update system tables. In that case only a
  // blank line is added.
  if (partner) partner->NeedsFunctionCollationFix = true;
  CreateScript.emplace_back();
  if (!partner || !partner->CurrentUser || !partner->CurrentUser->CanUpdateSystemTables()) return;
  for (TSQLField* field : columns) {
    // A field without a container takes this function as the object whose syscolumns rows are
    // updated.
    const TCustomSQLObject& container = field->Container ? *field->Container : *this;
    AddGo(CreateScript);
    CreateScript.emplace_back("update syscolumns");
    CreateScript.push_back("set collationid = " + std::to_string(field->CollationId));
    // The object name is owner, dot, name, passed through EscapeLiteral before it goes into the
    // string literal.
    CreateScript.push_back("where syscolumns.id = object_id('" +
                           EscapeLiteral(OwnerName(container) + "." + container.Name) + "') and");
    CreateScript.push_back("      syscolumns.name = '" + EscapeLiteral(field->Name) + "' and");
    CreateScript.emplace_back("      syscolumns.xoffset <> 0");
    CreateScript.emplace_back();
  }
  // A go follows the last update. Each update is already preceded by one.
  AddGo(CreateScript);
}

Lines& TTrigger::GetEncryptedCreateScript() {
  // An orphan trigger passes an empty parent name. The lambda holds parentName by reference, which
  // is safe because it is only called inside BuildEncryptedCreateScript.
  const std::string parentName = Parent ? Parent->Name : std::string();
  return BuildEncryptedCreateScript(
      [&parentName](std::string_view text) { return InsertTriggerEncryption(parentName, text); });
}

// --- rules and defaults -------------------------------------------------------------

namespace {

// Linear search with exact, case-sensitive comparison of name and owner name. It returns the first
// match, or null when nothing matches.
template <typename List>
auto FindByNameAndOwner(const List& list, std::string_view name, std::string_view owner) {
  for (auto* item : list)
    if (item->Name == name && OwnerName(*item) == owner) return item;
  return static_cast<decltype(*list.begin())>(nullptr);
}

}  // namespace

TRule* TRules::FindRule(std::string_view name, std::string_view owner) const {
  return FindByNameAndOwner(*this, name, owner);
}

TDefault* TDefaults::FindDefault(std::string_view name, std::string_view owner) const {
  return FindByNameAndOwner(*this, name, owner);
}

// --- collation script -------------------------------------------------------------

Lines& TCollateScript::GetCreateScript() {
  // Cleared on every call so that repeated calls do not pile up lines. Without a model the script
  // stays empty.
  CreateScript.clear();
  if (!Database) return CreateScript;
  CreateScript.push_back("alter database " + Database->DatabaseName);
  // Uses the model's own Collation, not its server's.
  CreateScript.push_back("collate " + Database->Collation);
  AddGo(CreateScript);
  return CreateScript;
}

// --- drop scripts ---------------------------------------------------------------------

namespace {

// Qualified defers to the virtual GetQualifiedName. OwnerAndName always quotes both parts, even an
// empty owner. Plain gives the bare name that sp_droptype takes.
enum class DropNameForm : std::uint8_t { Qualified, OwnerAndName, Plain };

struct DropRow {
  TObjectKind kind;
  std::string_view prefix;
  DropNameForm form;
};

// Kinds missing from this table keep whatever DropScript they already have.
constexpr DropRow kDropRows[] = {
    {TObjectKind::View, "drop view ", DropNameForm::Qualified},
    {TObjectKind::StoredProcedure, "drop procedure ", DropNameForm::Qualified},
    {TObjectKind::Trigger, "drop trigger ", DropNameForm::Qualified},
    {TObjectKind::Function, "drop function ", DropNameForm::OwnerAndName},
    {TObjectKind::Rule, "drop rule ", DropNameForm::OwnerAndName},
    {TObjectKind::Default, "drop default ", DropNameForm::OwnerAndName},
    {TObjectKind::UserDefinedType, "exec sp_droptype ", DropNameForm::Plain},
};

std::string DropName(const TCustomSQLObject& object, DropNameForm form) {
  switch (form) {
    case DropNameForm::Qualified: return object.GetQualifiedName();
    case DropNameForm::OwnerAndName: return QuoteName(OwnerName(object)) + "." + QuoteName(object.Name);
    case DropNameForm::Plain: break;
  }
  return object.Name;
}

}  // namespace

void BuildKindDropScript(TCustomSQLObject& object) {
  for (const DropRow& row : kDropRows) {
    if (row.kind != object.Kind()) continue;
    // Replaces the whole drop script with one line. Example: rule "R" of owner "dbo" gives "drop
    // rule " + QuoteName("dbo") + "." + QuoteName("R").
    object.DropScript = {std::string(row.prefix) + DropName(object, row.form)};
    return;
  }
}

}  // namespace dbv
