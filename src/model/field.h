#pragma once
// A column of a table, view or function.

#include <cstdint>
#include <string>

#include "model/comparable.h"
#include "model/fwd.h"
#include "model/text.h"

namespace dbv {

// DiffFlags elements (set by the comparator on both columns of a pair).
enum TFieldDiff : std::uint32_t {
  fdDataType = 0x4,
  fdLength = 0x8,
  fdPrecision = 0x10,
  fdScale = 0x20,
  fdNullable = 0x40,
  fdDefaultText = 0x80,
  fdIdentity = 0x200,
  fdIdentitySeed = 0x400,
  fdIdentityIncrement = 0x800,
  fdRowGuidCol = 0x1000,
  fdMissing = 0x2000,
  fdOrdinalPosition = 0x4000,
  fdCollation = 0x8000,
  fdUserTypeName = 0x10000,
  fdAnsiPadding = 0x20000,
};

class TSQLField : public TComparableObject {
 public:
  bool IsIdentity() const { return IdentityIncrement != 0; }
  // The plain type text of the column as read ([varchar](20), int, ...).
  std::string BaseTypeText() const;
  // The part of the column's create-script line after its bracketed name.
  std::string ColumnTypeText() const;
  // The column's collation, or the database default for a character column
  // without one; empty at level 70 and for types without collation.
  std::string CollationName() const;
  // The collation to write in a collate clause of a create script, or empty.
  std::string CollateClauseName() const;
  // SqlTypeName is exactly char, varchar, binary or varbinary.
  bool IsCharOrBinary() const;
  // Whether the column takes part in `key` (every key of its table when none
  // is given); with selfReferenceOnly, whether the first key that has it
  // refers to the column's own table (the given key is then ignored).
  bool IsForeignKeyColumn(const TForeignKey* key, bool selfReferenceOnly) const;

  bool IsRowGuidCol = false;
  bool Nullable = false;
  std::int32_t PrimaryKeyOrdinal = 0;
  std::int32_t Precision = 0;
  std::int32_t Scale = 0;
  std::int32_t DataType = 0;
  std::int32_t Length = 0;
  std::string DefaultText;
  std::uint32_t DiffFlags = 0;
  std::int32_t OrdinalPosition = 0;
  std::string TypeName;
  std::string DefaultConstraintName;
  TRule* Rule = nullptr;
  Lines NewValue;
  std::string SqlTypeName;
  std::string Collation;
  std::int32_t IdentitySeed = 0;
  std::int32_t IdentityIncrement = 0;
  TCustomBoundedObjectWithFields* Container = nullptr;
  std::int32_t CollationId = 0;
  bool IsComputed = false;
  std::string ComputedText;
  TDefault* Default = nullptr;
  bool IsUserType = false;
  bool AnsiPadding = true;
  bool FullTextIndexed = false;
};

using TSQLFields = OwningList<TSQLField>;
using TSQLFieldRefs = RefList<TSQLField>;

}  // namespace dbv
