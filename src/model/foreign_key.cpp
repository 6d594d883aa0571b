/*
 * Scripts a foreign key: the alter table statement that adds it, the statement that drops it, and
 * a subquery that looks up a column's value in the referenced table of the partner model. Columns
 * and RefColumns are paired by position, so the two lists are read in step. A key counts as
 * checked only when its referenced table is checked too.
 */
#include <algorithm>

#include "model/children.h"
#include "model/database.h"

namespace dbv {
namespace {

std::string TableQualifiedName(const TSQLTable* table) {
  // A missing table is still written as two empty bracketed names, so the statement keeps its
  // shape.
  if (!table) return QuoteName("") + "." + QuoteName("");
  return QuoteName(table->Owner ? table->Owner->Name : std::string()) + "." + QuoteName(table->Name);
}

// One line per column, "    [name]", with a comma after all but the last;
// `count` columns of `columns` at most.
void AddColumnLines(const TSQLFieldRefs& columns, std::size_t count, Lines& lines) {
  // Example: with two key columns and three referenced ones, only two referenced lines are
  // written, and the second has no comma.
  count = std::min(count, columns.size());
  for (std::size_t i = 0; i < count; ++i)
    lines.push_back("    " + QuoteName(columns[i]->Name) + (i + 1 < count ? "," : ""));
}

}  // namespace

void TForeignKey::BuildCreateScript() {
  Definition.clear();
  // With NotTrusted the key is added with nocheck, so existing rows are not validated against it.
  // The padding blanks on either side can leave doubled spaces in the line.
  Definition.push_back("alter table " + TableQualifiedName(Table) + " " + (NotTrusted ? " with nocheck " : " ") +
                       "add");
  Definition.push_back("  constraint " + QuoteName(Name) + " foreign key");
  Definition.emplace_back("  (");
  AddColumnLines(Columns, Columns.size(), Definition);
  Definition.push_back("  ) references " + TableQualifiedName(RefTable) + " (");
  AddColumnLines(RefColumns, Columns.size(), Definition);
  Definition.emplace_back("  )");
  if (DeleteCascade) Definition.emplace_back("  on delete cascade");
  if (UpdateCascade) Definition.emplace_back("  on update cascade");
  if (NotForReplication) Definition.emplace_back("  not for replication");
  // The create script is a copy of Definition as built above.
  CreateScript = Definition;
}

void TForeignKey::BuildDropScript(const TSQLTable& table) {
  DropScript = {"alter table " + TableQualifiedName(&table), "  drop constraint " + QuoteName(Name)};
}

bool TForeignKey::IsChecked() {
  if (!TCustomSQLObject::IsChecked()) return false;
  // A key with a known referenced table is checked only when that table is checked too; a key with
  // no RefTable depends on its own check alone.
  return !RefTable || RefTable->IsChecked();
}

TSQLField* TForeignKey::RefColumnFor(const TSQLField& column) const {
  // The i-th key column refers to the i-th referenced column, and the first key column with a
  // matching name wins.
  for (std::size_t i = 0; i < Columns.size() && i < RefColumns.size(); ++i)
    if (Columns[i]->Name == column.Name) return RefColumns[i];
  return nullptr;
}

Lines TForeignKey::BuildLookupExpression(const TSQLField& column) const {
  // Every link from the key to the partner model must exist; if any is missing, the caller gets an
  // empty list.
  if (!RefTable || !RefTable->Database || !RefTable->Database->Partner || !Table) return {};
  const std::string refOwner = RefTable->Owner ? RefTable->Owner->Name : std::string();
  // The referenced table must exist in the partner model under the same name and owner, because
  // the join columns are checked against it.
  const auto* counterpart = RefTable->Database->Partner->FindObject<TSQLTable>(RefTable->Name, refOwner);
  const TSQLField* fetched = RefColumnFor(column);
  if (!counterpart || !fetched) return {};

  const std::string refTable = RefTable->GetQualifiedName();
  Lines conditions;
  for (const TSQLField* keyColumn : Columns) {
    const TSQLField* referenced = RefColumnFor(*keyColumn);
    // A key column is left out of the join when its referenced column is absent from the partner's
    // table.
    if (!referenced || !counterpart->FieldByName(referenced->Name)) continue;
    conditions.push_back(refTable + "." + QuoteName(referenced->Name) + " = " + Table->TempName + "." +
                         QuoteName(keyColumn->Name));
  }
  // Without a single join condition the subquery would not even parse.
  if (conditions.empty()) return {};

  Lines lines{"(select top 1 " + QuoteName(fetched->Name), "        from " + refTable};
  for (std::size_t i = 0; i < conditions.size(); ++i)
    lines.push_back((i == 0 ? " where " : "         and ") + conditions[i]);
  // The closing parenthesis goes on the last condition line. Example with two conditions: "(select
  // top 1 [name]", "        from T", " where A", "         and B)".
  lines.back() += ")";
  return lines;
}

}  // namespace dbv
