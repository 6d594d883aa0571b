/*
 * Derives the script text of a column from what was read for it: the base type, the collation that
 * a create script must state, and the identity clause. Collation lookups go through the column's
 * Container to its database and to that database's Partner model. A column with no container or
 * database therefore falls back to its own Collation field or writes no clause. It also tells
 * whether a column belongs to a foreign key of its table.
 */
#include "model/field.h"

#include "model/database.h"

namespace dbv {
namespace {

const TCustomSQLDatabase* DatabaseOf(const TSQLField& field) {
  return field.Container ? field.Container->Database : nullptr;
}

}  // namespace

std::string TSQLField::BaseTypeText() const {
  return dbv::BaseTypeText(SqlTypeName, Length, Precision, Scale, IsRowGuidCol).text;
}

std::string TSQLField::CollationName() const {
  const TCustomSQLDatabase* db = DatabaseOf(*this);
  // At compatibility level 70 no collation is reported, even for character columns.
  if (db && db->CompatibilityLevel() == 70) return {};
  // Any type name that contains "char" or "text", such as nvarchar or ntext, takes a collation;
  // every other type returns empty.
  if (!Contains(SqlTypeName, "char") && !Contains(SqlTypeName, "text")) return {};
  // A column's own collation comes first, and without a database there is no default to fall back
  // to.
  if (!Collation.empty() || !db) return Collation;
  return db->Collation;
}

std::string TSQLField::CollateClauseName() const {
  if (!Container || !Container->HasCompareOption(TCompareOption::coCollate)) return {};
  std::string collation = CollationName();
  // When the comparator flagged a collation difference, or the column exists on one side only, the
  // collation is returned as is, even if it equals the default.
  if ((DiffFlags & fdCollation) != 0 || Status == osOneSideOnly) return collation;
  const TCustomSQLDatabase* db = DatabaseOf(*this);
  if (collation.empty() || !db) return {};
  // A column without a collate clause takes the database's default: the one
  // the target has when the table is created, which is the source's once
  // the script has changed the target's collation to it.
  const TCustomSQLDatabase* partner = db->Partner;
  // Example: on side 1, with a partner collation of X, a column with collation X gets no clause,
  // while a column with collation Y gets "collate Y".
  const std::string& createdDefault = Container->GetSide() == 1 && partner ? partner->Collation : db->Collation;
  if (collation != createdDefault) return collation;
  return {};
}

std::string TSQLField::ColumnTypeText() const {
  // A computed column is written as its expression alone, with no type, collation or identity.
  if (!ComputedText.empty()) return " as " + ComputedText;
  const std::string sqlType = AsciiLower(SqlTypeName);
  std::string text;
  bool identity = false;
  if (IsUserType) {
    // A user type is written by its lower-cased name, with no collate clause and no identity.
    text = AsciiLower(TypeName);
  } else {
    BaseType base = dbv::BaseTypeText(sqlType, Length, Precision, Scale, IsRowGuidCol);
    text = std::move(base.text);
    identity = base.isIdentity;
    if (std::string collation = CollateClauseName(); !collation.empty()) text += " collate " + collation + " ";
  }
  // Example: seed 1 and increment 1 append " identity(1, 1)".
  if (identity)
    text += " identity(" + std::to_string(IdentitySeed) + ", " + std::to_string(IdentityIncrement) + ")";
  return text;
}

bool TSQLField::IsCharOrBinary() const {
  return SqlTypeName == "char" || SqlTypeName == "varchar" || SqlTypeName == "binary" || SqlTypeName == "varbinary";
}

bool TSQLField::IsForeignKeyColumn(const TForeignKey* key, bool selfReferenceOnly) const {
  const auto* table = dynamic_cast<const TSQLTable*>(Container);
  if (!table) return false;
  // With selfReferenceOnly the given key is discarded, so every key of the table is searched.
  if (selfReferenceOnly) key = nullptr;
  for (std::size_t i = 0; i < table->ForeignKeys.size(); ++i) {
    // When a key is given, each pass checks that same key, and a table with no foreign keys
    // returns false without looking at it.
    const TForeignKey* visited = key ? key : table->ForeignKeys[i];
    for (const TSQLField* column : visited->Columns)
      if (column->Name == Name) return !selfReferenceOnly || visited->RefTable == table;
  }
  return false;
}

}  // namespace dbv
