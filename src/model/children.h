#pragma once
// Objects that belong to one table or view: indexes and keys, foreign keys,
// check constraints, column defaults, full-text columns, triggers; and the
// rule and default bindings.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/field.h"
#include "model/sql_object.h"

namespace dbv {

enum TIndexKind : std::uint8_t { ikPrimaryKey = 0, ikUniqueKey = 1, ikUniqueConstraint = 2, ikIndex = 3 };

class TSQLIndex : public TCustomChieldOfBoundedObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::Index; }
  std::string KindCaption() const override;
  bool MatchesParentName(std::string_view parentName) const override;
  bool IsConstraint() const { return IndexKind == ikPrimaryKey || IndexKind == ikUniqueConstraint; }

  // Rebuilds CreateScript: create index, or alter table ... add constraint
  // for a primary key or unique constraint.
  Lines& GetCreateScript() override;
  // The base sync script, followed by the lines that put the target
  // connection's SET options back when the create needed its own.
  Lines& GetSyncCreateScript() override;
  void BuildDropScript(std::string_view tableName, std::string_view ownerName);
  // A key column is computed, or the parent is a view.
  bool NeedsSetOptions() const;
  std::int32_t EffectiveFillFactor() const;
  bool EffectivePadIndex() const;

  bool Clustered = false;
  std::int32_t FillFactor = 0;
  TSQLFieldRefs Columns;
  std::uint8_t IndexKind = ikIndex;  // `Kind` of the index: 0 primary key .. 3 plain index
  bool PadIndex = false;
  std::string FileGroup;
  std::string FullTextCatalog;
};

class TForeignKey : public TCustomChieldOfBoundedObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::ForeignKey; }

  // Fills Definition with the alter table ... add constraint text and copies
  // it into CreateScript.
  void BuildCreateScript();
  void BuildDropScript(const TSQLTable& table);
  // Selected only while the referenced table is selected too.
  bool IsChecked() override;
  // The referenced column paired with the key column named like `column`
  // (exact), or null.
  TSQLField* RefColumnFor(const TSQLField& column) const;
  // A subquery that fetches, for a row of the table's work copy, the
  // referenced value of key column `column`; empty when the referenced table
  // has no counterpart in the partner model or nothing to join on.
  Lines BuildLookupExpression(const TSQLField& column) const;

  TSQLFieldRefs RefColumns;
  TSQLFieldRefs Columns;
  TSQLTable* RefTable = nullptr;
  TSQLTable* Table = nullptr;
  bool DeleteCascade = false;
  bool UpdateCascade = false;
  bool NotTrusted = false;
  bool NotForReplication = false;
};

class TCheckConstraint : public TCustomChieldOfBoundedObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::CheckConstraint; }
  // Fills CreateScript and DropScript for the constraint of this Name on
  // table [ownerName].[tableName] with the constraint's text lines.
  void BuildScripts(std::string_view ownerName, std::string_view tableName, const Lines& text);
};

class TColumnDefault : public TCustomChieldOfBoundedObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::ColumnDefault; }
};

class TFullTextColumn : public TCustomChieldOfBoundedObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::FullTextColumn; }
  TSQLField* Column = nullptr;
};

class TTrigger : public TCustomChieldOfBoundedObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::Trigger; }
  // The base encrypted script, with the clause placed after the parent's name.
  Lines& GetEncryptedCreateScript() override;
};

// A rule bound to a column (parent a table) or to a user-defined type.
class TBindRule : public TChieldObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::BindRule; }
  // Its own Dropped; a column binding also counts as dropped when the type
  // binding of the same rule name is.
  bool IsDropped() override;

  std::string ColumnName;  // the bound column of a table binding; empty for a type binding
};

// A default object bound to a column or to a user-defined type.
class TBindDefault : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::BindDefault; }

  TCustomSQLObject* BoundTo = nullptr;  // the table or the user-defined type
  std::string ColumnName;               // the bound column of a table binding
};

// Creates the table's column default objects, one per column that has a
// default constraint, except where the column's user type has a bound default.
void BuildColumnDefaults(TSQLTable& table);
// Replaces the table's full-text column registrations, one per full-text
// indexed column.
void BuildFullTextColumns(TSQLTable& table);

using TSQLIndexes = OwningList<TSQLIndex>;
using TForeignKeys = OwningList<TForeignKey>;
using TCheckConstraints = OwningList<TCheckConstraint>;
using TColumnDefaults = OwningList<TColumnDefault>;
using TFullTextColumns = OwningList<TFullTextColumn>;
using TTriggers = OwningList<TTrigger>;
using TBindRules = OwningList<TBindRule>;
using TBindDefaults = OwningList<TBindDefault>;

}  // namespace dbv
