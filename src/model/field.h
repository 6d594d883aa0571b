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
