#pragma once
// A user table with its columns and sub-objects.

#include <cstdint>
#include <string>

#include "model/with_fields.h"

namespace dbv {

// Elements of TSQLTable::Differences.
enum TTableDiff : std::uint16_t {
  tdStructure = 1 << 1,
  tdForeignKeys = 1 << 3,
  tdIndexes = 1 << 4,
  tdTriggers = 1 << 5,
  tdColumnDefaults = 1 << 6,
  tdFullTextColumns = 1 << 7,
  tdConstraintsAndBindings = 1 << 8,
};

class TSQLTable : public TCustomBoundedObjectWithFields {
 public:
  TObjectKind Kind() const override { return TObjectKind::Table; }

  TForeignKeys ForeignKeys;
  std::uint16_t Differences = tdConstraintsAndBindings;
  TColumnDefaults ColumnDefaults;
  TCheckConstraints CheckConstraints;
  TBindRules BindRules;
  TBindDefaults BindDefaults;
  std::string TempName;
  std::string FileGroup;
  bool RebuildPending = false;
  TFullTextColumns FullTextColumns;
  bool FullTextActive = false;
  bool HasFullTextIndex = false;
};

using TSQLTables = OwningList<TSQLTable>;
using TSQLTableRefs = RefList<TSQLTable>;

}  // namespace dbv
