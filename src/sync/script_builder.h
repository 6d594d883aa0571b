#pragma once
// The synchronisation script builder: the frame of the script (header,
// opening and closing blocks, warnings, markers), the drop phase and the
// create phase, and the rebuild of tables with their data.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/database.h"
#include "sync/database_comparator.h"

namespace dbv {

// Runs one build on the comparator and returns its SyncScript.
const Lines& BuildSyncScript(TDatabaseComparator& comparator);

// The value test of a rebuilt table's column (old column may be null). A
// new column's default counts only when the script creates it with the
// table (see DefaultLeftOut).
bool ValueRequired(const TSQLField& newField, const TSQLField* oldField);
// The column of a table has a default whose constraint the last build left
// out (unticked, or its kind not scripted): rows copied back get no value
// from it.
bool DefaultLeftOut(const TSQLField& field);
// The column's type and nullability as one text, the part of its create
// line after the name.
std::string FullDefinitionText(const TSQLField& field);

// The object of `model` with the name, owner, parent and class of `object`
// (the object itself when it belongs to `model`), or null.
TCustomSQLObject* CounterpartIn(const TCustomSQLObject& object, const TCustomSQLDatabase& model);

// Created in this build, of a kind the options script (a created object of an
// unscripted kind leaves no statement).
bool InScript(const TCustomSQLObject& object);

class TScriptBuilder {
 public:
  explicit TScriptBuilder(TDatabaseComparator& comparator);

  // The whole build, in the order of its steps.
  void Build();

  // --- the frame ---
  void AddWarning(const std::string& caption, const Lines& subject, bool emptyLineAfter, Lines& to);
  void CollationBlock();
  void DropCollationDependents();
  void AlterCollation();
  void RecreateCollationDependents();
  void FileGroupBlock();
  void FullTextCatalogBlock();
  // True when it replaced the script with the "user is not dbo" comment.
  bool BulkCopySwitch(bool value);
  void OwnersBlock();
  void SystemTableWrapper();
  void FullTextDropBlock();

  // --- drop phase ---
  void DropPhase(TCustomSQLDatabase& target);
  void DropTables(TCustomSQLDatabase& target, std::string_view owner, bool requested, std::string_view name);
  void DropTablesObjects(TCustomSQLDatabase& target, std::string_view kind);
  void DropViewsObjects(TCustomSQLDatabase& target, std::string_view kind);
  void DropAndUnBind(TCustomSQLDatabase& target, const TComparableObjectPairs& pairs, std::string_view kind);

  // --- create phase ---
  // False when column values are missing (the script is then empty).
  bool CreatePhase(TCustomSQLDatabase& source, TCustomSQLDatabase& target);
  std::size_t RecomputeMissingDependencies(TCustomSQLDatabase& source, TCustomSQLDatabase& target);

  // --- table rebuild ---
  void CopyToTemporary(TSQLTable& table);
  void RestoreData(TCustomSQLDatabase& source, TCustomSQLDatabase& target);
  void RestoreTable(TSQLTable& newTable, TSQLTable& oldTable);
  void DropTemporaryTables(TCustomSQLDatabase& target);
  // A warning naming each child of a rebuilt table that does not come back.
  void WarnLostChildren();

 private:
  // Drop rules.
  void DropPair(const TComparableObjectPair& pair, TCompareStatus status, TCustomSQLDatabase& target);
  void DropPairs(const TComparableObjectPairs& pairs, TCustomSQLDatabase& target);
  void DropDependents(TCustomSQLObject& object);
  void DropForRecreate(TCustomSQLObject& object);
  bool DropChildren(Lines& to, const TComparableObjectList& children, bool requested);
  void DropReferencingKeys(const TSQLTable& table, bool requested);
  void MarkGoneWithTable(TSQLTable& table);
  void MarkGoneWithView(TView& view);
  void DropIndexes(TCustomSQLDatabase& target);
  void DropViews(TCustomSQLDatabase& target);
  void DropChangedUserTypes(TCustomSQLDatabase& target);
  void DropUserTypes(TCustomSQLDatabase& target);
  void MarkGoneWithType(const TUserDefinedType& type, TCustomSQLDatabase& target);
  // A table, view, procedure or function of the target that uses the type
  // and stays in place, or null.
  static const TCustomSQLObject* StillUsing(const TUserDefinedType& type);
  // Fills the lookups below from the target; its objects and their
  // references do not change during a build.
  void IndexTarget();
  // Create rules.
  bool CreateObject(TCustomSQLObject& object, TCustomSQLDatabase& target, Lines& to);
  void CreateList(const TComparableObjectList& list, TCustomSQLDatabase& target, Lines& to);
  void CreateList(const TComparableObjectList& list, TCustomSQLDatabase& target);
  void RecreateDependants(const TComparableObjectList& list, TCustomSQLDatabase& source,
                          TCustomSQLDatabase& target);
  void CreateTables(const TSQLTables& tables, TCustomSQLDatabase& target);
  void CreateProgrammable(TCustomSQLDatabase& source, TCustomSQLDatabase& target);
  void CreateFullTextColumns(TCustomSQLDatabase& source, TCustomSQLDatabase& target);
  void RestorePermissions(TCustomSQLDatabase& source, TCustomSQLDatabase& target);
  // With permissions compared: grants and denies what only the source has
  // or has otherwise, revokes what only the target has.
  void SyncPermissions();
  // The permission's table, view, procedure or function as the script
  // leaves it, when it is there afterwards with the permission's column.
  const TCustomSQLObject* PermissionObjectAfterScript(const TPermission& permission) const;
  // The target's own children of tables and views that a drop took along and
  // the source does not bring back (the source's own come first).
  void RecreateTargetChildren(TCustomSQLDatabase& target, bool constraints);
  void RestorePendingTables(TCustomSQLDatabase& source, TCustomSQLDatabase& target, bool checkReferences);

  // The table, view or user type as the script leaves it: the source's when
  // the script creates it, the target's when it stays or comes back from its
  // own definition; null when the script leaves none.
  const TCustomSQLObject* AfterScript(const TCustomSQLObject& object) const;
  std::string WhyKept(const TCustomSQLObject& owner) const;
  bool UserTypeAvailable(TUserDefinedType& type) const;
  // The user type a source table's columns need that the script neither
  // creates nor finds unchanged in the target, or null.
  const TUserDefinedType* MissingUserType(const TSQLTable& table) const;
  // Records a source table that cannot be created for a missing user type.
  bool LeftOutForUserType(TSQLTable& table);
  // Why a child cannot be added to what the script leaves in place, or nullopt.
  std::optional<TLeftOutObject> MisfitOf(const TCustomSQLObject& child) const;

  bool Above70() const;
  bool KeepsTargetPlacement() const;
  bool TablesScripted() const;

  TDatabaseComparator& c_;
  Lines& script_;
  TCustomSQLDatabase& source_;
  TCustomSQLDatabase& target_;
  // The opening switched the 7.0 target's select into/bulkcopy option on.
  bool bulkCopyOpened_ = false;
  // Tables whose rows were copied into their temporary table in this build.
  std::set<const TSQLTable*> copied_;
  // Tables whose temporary table was dropped since its last copy.
  std::set<const TSQLTable*> tempsDropped_;
  // The target's foreign keys by the exact name of the table they refer to,
  // in the order of the target's tables and of each table's keys.
  std::unordered_map<std::string, std::vector<TForeignKey*>> keysByReferencedTable_;
  // The target's tables by exact name, in the target's order.
  std::unordered_map<std::string, std::vector<TSQLTable*>> tablesByName_;
  // The target's extended properties of tables (and of their columns and
  // children) by the lower-cased table name, in the target's order.
  std::unordered_map<std::string, std::vector<TExtendedProperty*>> tablePropertiesByName_;
};

}  // namespace dbv
