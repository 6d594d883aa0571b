#pragma once
// The comparator of one comparison: pairs the objects of the source and the
// target model kind by kind, classifies them and keeps one pair array per kind
// for the difference tree and the script builder.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/comparator_base.h"
#include "model/database.h"
#include "sync/comparison_context.h"
#include "sync/object_filter.h"
#include "sync/script_types.h"

namespace dbv {

// An object (view, function or procedure) and one object it depends on that
// the script has not made available.
struct TMissingPair {
  TCustomSQLObject* Object = nullptr;
  TCustomSQLObject* DependsOn = nullptr;
};
using TMissingObjPairs = std::vector<std::unique_ptr<TMissingPair>>;

// A warning the script builder leaves for the user: a caption and its lines.
struct TWarning {
  std::string Caption;
  Lines Text;
};

class TDatabaseComparator : public TCustomDatabaseComparator {
 public:
  // Classifies and pairs both models; false when nothing had to be redone.
  // ComparatorState is csDone afterwards, also when an exception passes.
  bool Compare() override;
  // Builds the synchronisation script from the last comparison and the ticks
  // (see sync/script_builder.h). ComparatorState is csDone afterwards.
  const Lines& BuildScript();

  // Attaches a marker of that kind to a line of SyncScript; throws when the
  // line is outside the script.
  void MarkScript(std::uint8_t kind, std::ptrdiff_t line);
  // The first line from the top that carries a marker of that kind; -1 when none.
  std::ptrdiff_t FindMarker(std::uint8_t kind) const;
  // Inserts the lines right above the first line marked with that kind.
  void InsertIntoSyncScript(const Lines& lines, std::uint8_t kind);
  // Inserts the lines above the line at `index`; markers move with their lines.
  void InsertScriptLines(std::size_t index, const Lines& lines);
  // Empties SyncScript and its markers.
  void ClearSyncScript();
  bool HasWarnings() const { return !Warnings.empty(); }
  void ClearWarnings() { Warnings.clear(); }
  void AddWarning(Lines text, std::string caption) { Warnings.push_back({std::move(caption), std::move(text)}); }

  // Some record of NewFieldList still needs a value.
  bool NeedsNewFieldValues() const;

  // The column is part of the primary key and its new value is "<identity>".
  static bool IsIdentityValue(const TSQLField& column);
  // With coFileGroupAware: the files of the source filegroups of
  // FileGroupPairs whose path cannot be used on the target; otherwise empty.
  TSQLFileRefs& FilesNeedingPaths();

  // The objects the next comparison looks at (all by default); a changed
  // filter makes the next Compare() run again.
  void SetFilter(TObjectFilter filter);
  const TObjectFilter& Filter() const { return filter_; }
  // Object and column permissions are paired (PermissionPairs) and the
  // script grants, denies and revokes what differs; off by default. A change
  // makes the next Compare() run again.
  void SetComparePermissions(bool on);
  bool ComparePermissions() const { return comparePermissions_; }

  // The options of the last comparison that ran.
  const TComparisonContext& Context() const { return context_; }

  // The synchronisation script of the last build, and its warnings.
  Lines SyncScript;
  std::vector<TWarning> Warnings;

  TComparableObjectPairs OwnerPairs;
  TComparableObjectPairs CollationPairs;
  TComparableObjectPairs TablePairs;
  TComparableObjectPairs ProcedurePairs;
  TComparableObjectPairs ViewPairs;
  TComparableObjectPairs RulePairs;
  TComparableObjectPairs UDTPairs;
  TComparableObjectPairs UDTBindRulePairs;
  TComparableObjectPairs UDTBindDefaultPairs;
  TComparableObjectPairs FunctionPairs;
  TComparableObjectPairs DefaultPairs;
  TComparableObjectPairs FileGroupPairs;
  TSQLFileRefs Files;  // non-owning; the result of FilesNeedingPaths
  bool ScriptComplete = false;
  // Builds leave out the owners block, the bulk-copy switching and the
  // system-table wrapper (see sync/server_changes.h).
  bool NoServerChanges = false;
  TComparableObjectPairs ExtendedPropertyPairs;
  TComparableObjectPairs FullTextCatalogPairs;
  // With ComparePermissions: the permissions of both sides by object, column,
  // action and grantee; a pair differs when the grant, grant with grant
  // option or deny differs.
  TComparableObjectPairs PermissionPairs;
  // The sp_rename batches of the tables and columns declared renamed: the
  // target model already carries the new names, and every build begins with
  // them, so that the rows stay where they are.
  Lines DeclaredRenames;
  Lines FullTextDropPart;
  Lines FullTextAddPart;
  TMissingObjPairs MissingDependencies;
  TTableNameFieldArr NewFieldList;
  // Children the last build left out because they do not fit what the script
  // leaves in place (a column it does not create, a table it keeps).
  TLeftOutObjects LeftOut;
  std::vector<TScriptMarker> Markers;
  // Called from the create phase when objects wait for dependencies that the
  // script does not make available (the not-created-objects list).
  std::function<void(const TMissingObjPairs&)> OnMissingDependencies;

 private:
  void RunComparison();
  void ResetStatuses();
  void CompareFileGroups();
  void CompareTables();
  void CompareViews();
  void DropFilteredPairs();
  void PairPermissions();

  TComparisonContext context_;
  TObjectFilter filter_;
  bool comparePermissions_ = false;
};

}  // namespace dbv
