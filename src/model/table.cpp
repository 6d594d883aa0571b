/*
 * Builds a table's create and drop scripts and its full-text procedure calls, and answers
 * questions over its fields and child lists. GetCreateScript rebuilds CreateScript on every call:
 * a create statement with one line per column, an optional filegroup clause, and then, when the
 * partner database's current user may update system tables and some column has ANSI padding off, a
 * separate batch that edits syscolumns for those columns. SetChecked passes an uncheck on to every
 * child list, and HasChildDifferences adds three child lists to the base class check.
 */
#include "model/table.h"

#include <stdexcept>

#include "model/database.h"

namespace dbv {
namespace {

// --- create and drop scripts --------------------------------------------------

bool HasFlag(const TSQLField& field, TFieldDiff flag) { return (field.DiffFlags & flag) != 0; }

// Lists hold pointers; pred receives the object each pointer refers to, and the search stops at
// the first match.
template <typename List, typename Pred>
bool AnyOf(const List& list, Pred pred) {
  for (auto* item : list)
    if (pred(*item)) return true;
  return false;
}


// The comments that follow a column line: a type name hidden behind equal
// type texts, a padding difference, and the database collation the default
// or user type of the column leans on.
std::string ColumnNotes(const TSQLTable& table, const TSQLField& field) {
  std::string notes;
  // The SQL type name is shown only when fdUserTypeName is among the field's difference flags.
  if (HasFlag(field, fdUserTypeName)) notes += " /* " + field.SqlTypeName + " */";
  if (HasFlag(field, fdAnsiPadding))
    notes += std::string(" /* SET ANSI_PADDING ") + (field.AnsiPadding ? "ON" : "OFF") + " */";
  const TCustomSQLDatabase* db = table.Database;
  // The collation note needs all of these: the coCollate option, a default or user type, a column
  // that is not computed, a column collation and a database collation.
  if (table.HasCompareOption(TCompareOption::coCollate) && (!field.DefaultText.empty() || field.IsUserType) &&
      field.ComputedText.empty() && !field.CollationName().empty() && db && !db->Collation.empty())
    notes += " /* " + db->Collation + " */";
  return notes;
}

std::string ColumnLine(const TSQLTable& table, const TSQLField& field, bool last) {
  // A computed column gets no null or not null, and the last column gets no trailing comma.
  std::string line = "  " + QuoteName(field.Name) + " " + field.ColumnTypeText();
  if (!field.IsComputed) line += field.Nullable ? " null" : " not null";
  if (!last) line += ",";
  return line + ColumnNotes(table, field);
}

bool PartnerMayUpdateSystemTables(const TSQLTable& table) {
  const TCustomSQLDatabase* db = table.Database;
  // Every link from the table through the database and its partner to the current user is checked
  // for null.
  return db && db->Partner && db->Partner->CurrentUser && db->Partner->CurrentUser->CanUpdateSystemTables();
}

}  // namespace

Lines& TSQLTable::GetCreateScript() {
  // Cleared first, so repeated calls do not append a second copy of the script.
  CreateScript.clear();
  CreateScript.push_back("create table " + GetQualifiedName() + " (");
  for (std::size_t i = 0; i < Fields.size(); ++i)
    CreateScript.push_back(ColumnLine(*this, *Fields[i], i + 1 == Fields.size()));
  std::string closing = ")";
  // The filegroup clause is added only under the coFileGroupAware option.
  if (HasCompareOption(TCompareOption::coFileGroupAware)) closing += " on " + QuoteName(FileGroup);
  CreateScript.push_back(closing);

  const std::string paddingOff = AnsiPaddingOffColumns();
  // An empty name list means every column pads, so the syscolumns batch is left out.
  if (PartnerMayUpdateSystemTables(*this) && !paddingOff.empty()) {
    const std::string ownerName = Owner ? Owner->Name + "." : std::string();
    // The update goes in its own batch after the create statement.
    AddGo(CreateScript);
    // The mask 0xff ^ 0x02 is 0xfd, so ANDing with it clears bit 0x02 of typestat and keeps the
    // other low bits.
    CreateScript.insert(CreateScript.end(),
                        {"update syscolumns", "set typestat = (Convert(int, 0xff) ^ 0x02) & typestat",
                         "where syscolumns.id = object_id('" + EscapeLiteral(ownerName + Name) + "') and",
                         "      syscolumns.name in (" + paddingOff + ") and", "      syscolumns.xoffset <> 0", ""});
  }
  return CreateScript;
}

void TSQLTable::BuildDropScript() { DropScript = {"drop table " + GetQualifiedName()}; }

// Quoted, comma-separated names of the columns with AnsiPadding off: columns B and C off give
// "'B', 'C'", and all on gives an empty string.
std::string TSQLTable::AnsiPaddingOffColumns() const {
  std::string names;
  for (const TSQLField* field : Fields) {
    if (field->AnsiPadding) continue;
    if (!names.empty()) names += ", ";
    names += "'" + EscapeLiteral(field->Name) + "'";
  }
  return names;
}

// --- full text ----------------------------------------------------------------

TSQLIndex* TSQLTable::FullTextKeyIndex() const {
  // The first index with a non-empty FullTextCatalog counts as the key index.
  for (TSQLIndex* index : Indexes)
    if (!index->FullTextCatalog.empty()) return index;
  return nullptr;
}

std::string TSQLTable::FullTextCreateCall() const {
  const TSQLIndex* key = FullTextKeyIndex();
  // Creating the full-text table needs a key index, so a table without one throws instead of
  // building an incomplete call.
  if (!key)
    throw std::runtime_error("TSQLTable.FullTextCreateCall: the table " + GetQualifiedName() +
                             " has no full-text key index");
  return "sp_fulltext_table '" + EscapeLiteral(GetQualifiedName()) + "', 'create', '" +
         EscapeLiteral(key->FullTextCatalog) + "', '" + EscapeLiteral(key->Name) + "'";
}

std::string TSQLTable::FullTextActivateCall() const {
  return "sp_fulltext_table '" + EscapeLiteral(GetQualifiedName()) + "', 'activate'";
}

std::string TSQLTable::FullTextDropCall() const {
  return "sp_fulltext_table '" + EscapeLiteral(GetQualifiedName()) + "', 'drop'";
}

// --- queries ------------------------------------------------------------------

bool TSQLTable::HasComputedColumns() const {
  return AnyOf(Fields, [](const TSQLField& field) { return field.IsComputed; });
}

bool TSQLTable::HasIdentity() const {
  return AnyOf(Fields, [](const TSQLField& field) { return field.IsIdentity(); });
}

bool TSQLTable::ReferencedTablePending() const {
  return AnyOf(ForeignKeys, [](const TForeignKey& key) {
    // True while any referenced table is marked for rebuild but not yet rebuilt.
    return key.RefTable && key.RefTable->RebuildPending && !key.RefTable->Rebuilt;
  });
}

void TSQLTable::BuildForeignKeyScripts() {
  for (TForeignKey* key : ForeignKeys) key->BuildCreateScript();
}

void TSQLTable::BuildForeignKeyDropScripts() {
  for (TForeignKey* key : ForeignKeys) key->BuildDropScript(*this);
}

// --- selection ----------------------------------------------------------------

void TSQLTable::SetChecked(bool b) {
  // Ignored unless the table differs in structure or exists on one side only.
  if ((Differences & tdStructure) == 0 && Status != osOneSideOnly) return;
  TCustomSQLObject::SetChecked(b);
  // Checking stays on the table itself, but unchecking is passed on to every child list.
  if (b) return;
  const TComparableObjectList* children[] = {&BindRules,        &BindDefaults, &CheckConstraints, &ColumnDefaults,
                                             &ForeignKeys,      &Indexes,      &Triggers,         &FullTextColumns};
  for (const TComparableObjectList* list : children) SetCheckedOnList(*list, false);
}

std::vector<const TComparableObjectList*> TSQLTable::ChildLists() const {
  return {&Indexes,          &Triggers,  &ForeignKeys,  &ColumnDefaults,
          &CheckConstraints, &BindRules, &BindDefaults, &FullTextColumns};
}

bool TSQLTable::HasChildDifferences() {
  // The base class check is extended with check constraints, column defaults and foreign keys.
  return TCustomBoundedObjectWithFields::HasChildDifferences() || CheckConstraints.HasDifferences() ||
         ColumnDefaults.HasDifferences() || ForeignKeys.HasDifferences();
}

}  // namespace dbv
