#pragma once
// The comparator of one comparison: pairs the objects of the source and the
// target model kind by kind, classifies them and keeps one pair array per kind
// for the difference tree and the script builder.

#include <memory>
#include <vector>

#include "model/comparator_base.h"
#include "model/database.h"
#include "sync/comparison_context.h"

namespace dbv {

// An object (view, function or procedure) and one object it depends on that
// the script has not made available.
struct TMissingPair {
  TCustomSQLObject* Object = nullptr;
  TCustomSQLObject* DependsOn = nullptr;
};
using TMissingObjPairs = std::vector<std::unique_ptr<TMissingPair>>;

class TDatabaseComparator : public TCustomDatabaseComparator {
 public:
  // Classifies and pairs both models; false when nothing had to be redone.
  // ComparatorState is csDone afterwards, also when an exception passes.
  bool Compare() override;
  // The synchronisation script builder is not part of this library yet: throws.
  const Lines& BuildScript() override;

  // The column is part of the primary key and its new value is "<identity>".
  static bool IsIdentityValue(const TSQLField& column);
  // With coFileGroupAware: the files of the source filegroups of
  // FileGroupPairs whose path cannot be used on the target; otherwise empty.
  TSQLFileRefs& FilesNeedingPaths();

  // The options of the last comparison that ran.
  const TComparisonContext& Context() const { return context_; }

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
  TComparableObjectPairs ExtendedPropertyPairs;
  TComparableObjectPairs FullTextCatalogPairs;
  Lines FullTextDropPart;
  Lines FullTextAddPart;
  TMissingObjPairs MissingDependencies;

 private:
  void RunComparison();
  void ResetStatuses();
  void CompareFileGroups();
  void CompareTables();
  void CompareViews();

  TComparisonContext context_;
};

}  // namespace dbv
