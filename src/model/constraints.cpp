/*
 * Builds the create and drop scripts for check constraints, column defaults and full-text column
 * registrations of a table. Each uses the "alter table [owner].[table]" head or an
 * sp_fulltext_column call. Column defaults and full-text columns are new child objects added to
 * the table's own lists and tied to the table and its model.
 */
#include "model/children.h"
#include "model/database.h"

namespace dbv {
namespace {

// "alter table [owner].[table] " that starts the create and drop scripts of
// check constraints and column defaults.
std::string AlterTableHead(std::string_view ownerName, std::string_view tableName) {
  return "alter table " + QuoteName(ownerName) + "." + QuoteName(tableName) + " ";
}

std::string OwnerNameOf(const TCustomSQLObject& object) {
  // A table without an owner gives an empty owner name in the script head.
  return object.Owner ? object.Owner->Name : std::string();
}

bool TypeHasBoundDefault(const TSQLTable& table, const TSQLField& column) {
  if (!column.IsUserType || !table.Database) return false;
  const auto* type = table.Database->FindObject<TUserDefinedType>(column.TypeName, "dbo");
  return type && type->HasBoundDefault();
}

std::string FullTextColumnCall(const TSQLTable& table, const TSQLField& column, std::string_view action) {
  return "sp_fulltext_column '" + EscapeLiteral(table.GetQualifiedName()) + "', '" + EscapeLiteral(column.Name) +
         "', '" + std::string(action) + "'";
}

}  // namespace

void TCheckConstraint::BuildScripts(std::string_view ownerName, std::string_view tableName, const Lines& text) {
  const std::string head = AlterTableHead(ownerName, tableName);
  // "with nocheck" adds the constraint without checking the rows already in the table. The
  // constraint text follows as separate lines.
  CreateScript = {head + "with nocheck add", "  constraint " + QuoteName(Name) + " check"};
  Append(CreateScript, text);
  DropScript = {head + "drop", "  constraint " + QuoteName(Name)};
}

void BuildColumnDefaults(TSQLTable& table) {
  const std::string head = AlterTableHead(OwnerNameOf(table), table.Name);
  for (const TSQLField* column : table.Fields) {
    // Columns without a named default constraint are skipped. So are columns whose user type has a
    // bound default, because that default already covers the column.
    if (column->DefaultConstraintName.empty() || TypeHasBoundDefault(table, *column)) continue;
    TColumnDefault* item = table.ColumnDefaults.Emplace();
    item->Name = column->DefaultConstraintName;
    item->SetDatabase(table.Database);
    const std::string constraint = "  constraint " + QuoteName(column->DefaultConstraintName);
    item->CreateScript = {head + "with nocheck add",
                          constraint + " default " + column->DefaultText + " for " + QuoteName(column->Name)};
    item->DropScript = {head + "drop", constraint};
    // Definition keeps the same lines as the create script.
    item->Definition = item->CreateScript;
  }
  // Each item in the list gets the table as parent, including any that were there before this
  // call.
  for (TColumnDefault* item : table.ColumnDefaults) item->Parent = &table;
}

void BuildFullTextColumns(TSQLTable& table) {
  // The list is cleared first, so a repeat call replaces the registrations instead of adding
  // duplicates.
  table.FullTextColumns.Clear();
  for (TSQLField* column : table.Fields) {
    if (!column->FullTextIndexed) continue;
    TFullTextColumn* item = table.FullTextColumns.Emplace();
    item->Owner = table.Owner;
    item->Column = column;
    item->Name = column->Name;
    item->Parent = &table;
    item->SetDatabase(table.Database);
    item->CreateScript = {FullTextColumnCall(table, *column, "add")};
    item->DropScript = {FullTextColumnCall(table, *column, "drop")};
  }
}

}  // namespace dbv
