#pragma once
// Objects that belong to one table or view: indexes and keys, foreign keys,
// check constraints, column defaults, full-text columns, triggers; and the
// rule and default bindings.

#include <cstdint>
#include <string>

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
};

// A default object bound to a column or to a user-defined type.
class TBindDefault : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::BindDefault; }
};

using TSQLIndexes = OwningList<TSQLIndex>;
using TForeignKeys = OwningList<TForeignKey>;
using TCheckConstraints = OwningList<TCheckConstraint>;
using TColumnDefaults = OwningList<TColumnDefault>;
using TFullTextColumns = OwningList<TFullTextColumn>;
using TTriggers = OwningList<TTrigger>;
using TBindRules = OwningList<TBindRule>;
using TBindDefaults = OwningList<TBindDefault>;

}  // namespace dbv
