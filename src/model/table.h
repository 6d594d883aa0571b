#pragma once
// A user table with its columns and sub-objects.

#include <cstdint>
#include <string>
#include <vector>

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

  // Rebuilds CreateScript: the create table statement, then the update of
  // syscolumns that restores ANSI_PADDING OFF where the partner login may.
  Lines& GetCreateScript() override;
  void BuildDropScript();
  // The columns created with ANSI_PADDING OFF, each as a quoted literal,
  // joined with ", "; empty when there is none.
  std::string AnsiPaddingOffColumns() const;
  // The first index that names the table's full-text catalog, or null.
  TSQLIndex* FullTextKeyIndex() const;
  // The sp_fulltext_table calls. FullTextCreateCall needs a full-text key
  // index and throws std::runtime_error naming the table when there is none.
  std::string FullTextCreateCall() const;
  std::string FullTextActivateCall() const;
  std::string FullTextDropCall() const;
  bool HasComputedColumns() const;
  bool HasIdentity() const;
  // A table this one refers to is waiting for its rebuild.
  bool ReferencedTablePending() const;
  void BuildForeignKeyScripts();
  void BuildForeignKeyDropScripts();
  // Only a table with a structural difference or without counterpart takes
  // the selection; unselecting it unselects all its sub-objects.
  void SetChecked(bool b) override;
  bool HasChildDifferences() override;
  // The lists of sub-objects in the order the difference tree shows them:
  // indexes, triggers, foreign keys, column defaults, check constraints,
  // bound rules, bound defaults, full-text columns.
  std::vector<const TComparableObjectList*> ChildLists() const;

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
