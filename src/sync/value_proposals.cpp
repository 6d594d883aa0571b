/*
 * Proposes, sets and describes values for the rebuilt-table columns shown in the new-fields
 * dialog. ProposeValue checks cases in a fixed order, so the first that applies wins.
 * RecommendAllValues uses ValueRequired, and the texts use FullDefinitionText and DefaultLeftOut,
 * all shared with the table rebuild. Values live in each field's NewValue, which RestoreTable
 * later copies into the insert.
 */
#include "sync/value_proposals.h"

#include "model/sql_types.h"

#include "model/table.h"
#include "sync/script_builder.h"

namespace dbv {
namespace {

// The plain type of a new column for a conversion; an identity type loses
// everything from its first blank on.
std::string ConversionType(const TSQLField& field) {
  std::string type = field.BaseTypeText();
  // e.g. "int identity(1, 1)" becomes "int"; a type without "identity" is kept whole.
  if (Contains(type, "identity")) {
    if (auto blank = type.find(' '); blank != std::string::npos) type.erase(blank);
  }
  return type;
}

Lines ForeignKeyLookup(const TSQLField& field) {
  const auto* table = dynamic_cast<const TSQLTable*>(field.Container);
  if (!table) return {};
  // The first foreign key in the table's order with a column of exactly this name gives the
  // lookup.
  for (const TForeignKey* key : table->ForeignKeys)
    for (const TSQLField* column : key->Columns)
      if (column->Name == field.Name) return key->BuildLookupExpression(field);
  return {};
}

}  // namespace

Lines ProposeValue(const TTableNameFieldRec& record) {
  const TSQLField& field = *record.NewField;
  // Checked first, so even a changed uniqueidentifier column is proposed NewId() rather than a
  // conversion of its old values.
  if (AsciiLower(field.SqlTypeName) == "uniqueidentifier") return {"NewId()"};
  if (record.OldField) {
    if (FullDefinitionText(field) == FullDefinitionText(*record.OldField)) return {};
    // e.g. "Convert(bigint, [Qty])" for a column changed from int.
    return {"Convert(" + ConversionType(field) + ", " + QuoteName(record.OldField->Name) + ")"};
  }
  if (field.PrimaryKeyOrdinal > 0) return {"<identity>"};
  if (field.IsForeignKeyColumn(nullptr, false)) return ForeignKeyLookup(field);
  // Only a column without default text gets a zero conversion, e.g. "Convert(int, 0)"; one with a
  // default gets no proposal.
  if (field.DefaultText.empty()) return {"Convert(" + field.SqlTypeName + ", 0)"};
  return {};
}

const Lines& SetRecomended(TTableNameFieldRec& record) {
  TSQLField& field = *record.NewField;
  // Acts as a toggle: a second call on the same record clears the value again.
  if (!field.NewValue.empty())
    field.NewValue.clear();
  else
    field.NewValue = ProposeValue(record);
  return field.NewValue;
}

void RecommendAllValues(TTableNameFieldArr& records) {
  for (TTableNameFieldRec& record : records)
    if (record.NewField && ValueRequired(*record.NewField, record.OldField)) SetRecomended(record);
}

Lines CleanValueLines(const Lines& lines) {
  Lines kept;
  for (const std::string& line : lines)
    if (!Trim(line).empty()) kept.push_back(line);
  return kept;
}

std::string QualifiedColumnName(const TTableNameFieldRec& record) {
  const TSQLField& field = *record.NewField;
  // Without a container, the record's table name is used, quoted but without owner.
  const std::string table = field.Container ? field.Container->GetQualifiedName() : QuoteName(record.TableName);
  return table + "." + QuoteName(field.Name);
}

std::string ColumnChangeText(const TTableNameFieldRec& record) {
  const TSQLField& field = *record.NewField;
  std::string text =
      record.OldField ? "changed column, " + FullDefinitionText(*record.OldField) + " -> " + FullDefinitionText(field)
                      : "new column, " + FullDefinitionText(field);
  if (field.PrimaryKeyOrdinal > 0) text += ", primary key column " + std::to_string(field.PrimaryKeyOrdinal);
  // The left-out default is mentioned only for new columns, the one case where ValueRequired
  // weighs it.
  if (!record.OldField && DefaultLeftOut(field)) text += ", its default " + QuoteName(field.DefaultConstraintName) + " is left out of the script";
  return text;
}

namespace {

TDeclaredType DeclaredTypeOfField(const TSQLField& field) {
  // The Unicode flag is set only when TypeName is exactly nchar or nvarchar.
  return DeclaredTypeOf(field.SqlTypeName, field.Length, field.Precision, field.Scale,
                        field.TypeName == "nchar" || field.TypeName == "nvarchar");
}

}  // namespace

std::string ConversionLossText(const TSQLField& newField, const TSQLField& oldField) {
  // The old column's type is passed first and the new one second.
  return ConversionLoss(DeclaredTypeOfField(oldField), DeclaredTypeOfField(newField));
}

std::string ValueEffectText(const TTableNameFieldRec& record) {
  return record.OldField ? "the value replaces every existing value"
                         : "the value fills the column in every existing row";
}

}  // namespace dbv
