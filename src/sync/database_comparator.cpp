/*
 * Runs one comparison of a source and a target model. Compare checks that both databases are
 * assigned, links them as partners and rebuilds context_ from the current options. It then runs
 * RunComparison only when NeedsRecompare is set. RunComparison resets statuses, lets the filter
 * mark both models, classifies and pairs each object kind into its own pair array, pairs
 * permissions, and finally removes pairs that touch filtered objects. SetFilter and
 * SetComparePermissions set NeedsRecompare on a real change, so the next Compare redoes the work.
 * The script builder and FilesNeedingPaths read the resulting pair arrays.
 */
#include "sync/database_comparator.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "sync/compare_rules.h"
#include "sync/script_builder.h"

namespace dbv {
namespace {

// Sets the comparator's state to Done when the comparison ends, normally or
// by an exception.
class DoneOnExit {
 public:
  explicit DoneOnExit(TCustomDatabaseComparator& comparator) : comparator_(comparator) {}
  DoneOnExit(const DoneOnExit&) = delete;
  DoneOnExit& operator=(const DoneOnExit&) = delete;
  ~DoneOnExit() { comparator_.ComparatorState = csDone; }

 private:
  TCustomDatabaseComparator& comparator_;
};

void ResetModelStatuses(TCustomSQLDatabase& db) {
  for (TCustomSQLObject* object : db.Objects) object->SetStatus(osUndecided);
  for (TSQLTable* table : db.Tables) table->SetStatus(osUndecided);
  for (TView* view : db.Views) view->SetStatus(osUndecided);
  for (TFileGroup* group : db.FileGroups) group->SetStatus(osUndecided);
}

}  // namespace

bool TDatabaseComparator::Compare() {
  ComparatorState = csComparing;
  // Created right after the state becomes csComparing, so every way out below leaves csDone,
  // including the throw for an unassigned database and the early false return.
  DoneOnExit done(*this);
  if (!Source() || !Target())
    throw std::runtime_error("TDatabaseComparator.Compare: the source or the target database is not assigned");
  Source()->Partner = Target();
  Target()->Partner = Source();
  ComparisonOptions options = GetOptions();
  // The context is rebuilt even when no recompare is needed, so Context() follows the current
  // options also on a false return.
  context_ = TComparisonContext{options.CompareOptions, options.EncryptOptions, ServerVersion(), Source()};
  if (!NeedsRecompare) return false;
  RunComparison();
  return true;
}

void TDatabaseComparator::RunComparison() {
  TCustomSQLDatabase& source = *Source();
  TCustomSQLDatabase& target = *Target();
  // Cleared before the work; only the setters raise it again.
  NeedsRecompare = false;
  source.NeedsFunctionCollationFix = false;
  target.NeedsFunctionCollationFix = false;
  ResetStatuses();
  // Both models are marked before any pairing, so classification sees the Filtered flags and
  // DropFilteredPairs can act on them at the end.
  filter_.Mark(source);
  filter_.Mark(target);
  // At server version 70 or lower, extended properties and functions are neither classified nor
  // paired.
  if (context_.ServerVersion > 70)
    PairWithRule(context_, &source.ExtendedProperties, &target.ExtendedProperties, CompareExtendedProperties,
                 ExtendedPropertyPairs, ExtendedPropertyKey);
  CompareFileGroups();
  PairWithRule(context_, &source.FullTextCatalogs, &target.FullTextCatalogs, CompareGeneral, FullTextCatalogPairs);
  CompareTables();
  // Collation scripts take part only with coCollate and when the two database collations differ.
  if (context_.Has(TCompareOption::coCollate) && source.Collation != target.Collation)
    PairWithRule(context_, &source.CollateScripts, &target.CollateScripts, CompareGeneral, CollationPairs);
  CompareViews();
  PairWithRule(context_, &source.StoredProcedures, &target.StoredProcedures, CompareGeneral, ProcedurePairs);
  PairWithRule(context_, &source.Rules, &target.Rules, CompareGeneral, RulePairs);
  PairWithRule(context_, &source.Defaults, &target.Defaults, CompareGeneral, DefaultPairs);
  if (context_.ServerVersion > 70)
    PairWithRule(context_, &source.Functions, &target.Functions, CompareGeneral, FunctionPairs);
  PairPermissions();
  // Runs last, after every kind including permissions has been paired.
  DropFilteredPairs();
}

void TDatabaseComparator::SetComparePermissions(bool on) {
  if (on == comparePermissions_) return;
  comparePermissions_ = on;
  NeedsRecompare = true;
}

// Permissions pair by object, column, action and grantee; the pair differs
// when one side grants, grants with grant option or denies and the other
// does something else. Equal pairs are not kept.
void TDatabaseComparator::PairPermissions() {
  PermissionPairs.clear();
  if (!comparePermissions_) return;
  std::map<std::string, TPermission*> targetByKey;
  // emplace keeps the first target permission of a key; a later one with the same key does not
  // replace it.
  for (TPermission* permission : Target()->Permissions) targetByKey.emplace(permission->PairingKey(), permission);
  for (TPermission* permission : Source()->Permissions) {
    const auto found = targetByKey.find(permission->PairingKey());
    TPermission* other = found == targetByKey.end() ? nullptr : found->second;
    // Erasing the match keeps a second source permission of the same key from pairing with that
    // target permission again. It also leaves only unmatched target keys in the map.
    if (other) targetByKey.erase(found);
    const bool equal = other && other->ProtectType == permission->ProtectType;
    // For example, a source grant against a target deny of the same key gives osDifferent and the
    // pair is kept; two grants give osEqual and no pair.
    const TCompareStatus status = !other ? osOneSideOnly : equal ? osEqual : osDifferent;
    permission->SetStatus(status);
    if (other) other->SetStatus(status);
    if (!equal) PermissionPairs.push_back({permission, other});
  }
  for (TPermission* permission : Target()->Permissions) {
    // A key still in the map was matched by no source permission, so the pair has a null source
    // side.
    if (targetByKey.find(permission->PairingKey()) == targetByKey.end()) continue;
    permission->SetStatus(osOneSideOnly);
    PermissionPairs.push_back({nullptr, permission});
  }
}

void TDatabaseComparator::SetFilter(TObjectFilter filter) {
  if (filter == filter_) return;
  filter_ = std::move(filter);
  NeedsRecompare = true;
}

// Filtered objects are classified like the others (what refers to them sees
// their state) but leave no pair behind.
void TDatabaseComparator::DropFilteredPairs() {
  // A null side, as in a one-side-only pair, casts to null and counts as not filtered.
  const auto filtered = [](const TComparableObjectPair& pair) {
    return std::any_of(pair.begin(), pair.end(), [](TComparableObject* side) {
      const auto* object = dynamic_cast<const TCustomSQLObject*>(side);
      return object && object->Filtered;
    });
  };
  for (TComparableObjectPairs* pairs :
       {&PermissionPairs, &ExtendedPropertyPairs, &FileGroupPairs, &FullTextCatalogPairs, &TablePairs, &UDTPairs,
        &UDTBindRulePairs, &UDTBindDefaultPairs, &CollationPairs, &ViewPairs, &ProcedurePairs, &RulePairs,
        &DefaultPairs, &FunctionPairs})
    pairs->erase(std::remove_if(pairs->begin(), pairs->end(), filtered), pairs->end());
}

// A comparison starts from undecided statuses, so that comparing again after
// an options change classifies exactly as a first comparison does.
void TDatabaseComparator::ResetStatuses() {
  ResetModelStatuses(*Source());
  ResetModelStatuses(*Target());
}

void TDatabaseComparator::CompareFileGroups() {
  // Each side is classified against the other model before pairing by differences.
  for (TFileGroup* group : Target()->FileGroups) ClassifyFileGroup(context_, *group, *Source());
  for (TFileGroup* group : Source()->FileGroups) ClassifyFileGroup(context_, *group, *Target());
  PairWithRule(context_, &Source()->FileGroups, &Target()->FileGroups, CompareByDifferences, FileGroupPairs);
}

void TDatabaseComparator::CompareTables() {
  TCustomSQLDatabase& source = *Source();
  TCustomSQLDatabase& target = *Target();
  // Tables are classified in both directions before pairing; user-defined types and their bound
  // rules and defaults are paired here without that step.
  for (TSQLTable* table : target.Tables) ClassifyTable(context_, *table, source);
  for (TSQLTable* table : source.Tables) ClassifyTable(context_, *table, target);
  PairWithRule(context_, &source.Tables, &target.Tables, CompareByDifferences, TablePairs);
  PairWithRule(context_, &source.UserDefinedTypes, &target.UserDefinedTypes, CompareGeneral, UDTPairs);
  PairWithRule(context_, &source.UserDefinedTypes.BindRules, &target.UserDefinedTypes.BindRules, CompareGeneral,
               UDTBindRulePairs);
  PairWithRule(context_, &source.UserDefinedTypes.BindDefaults, &target.UserDefinedTypes.BindDefaults,
               CompareGeneral, UDTBindDefaultPairs);
}

void TDatabaseComparator::CompareViews() {
  for (TView* view : Target()->Views) ClassifyView(context_, *view, *Source());
  for (TView* view : Source()->Views) ClassifyView(context_, *view, *Target());
  PairWithRule(context_, &Source()->Views, &Target()->Views, CompareByDifferences, ViewPairs);
}

const Lines& TDatabaseComparator::BuildScript() { return BuildSyncScript(*this); }

// For example, primary key ordinal 1 with a first new value of " <IDENTITY> " trims and lowers to
// a match; ordinal 0 or no new value gives false.
bool TDatabaseComparator::IsIdentityValue(const TSQLField& column) {
  return column.PrimaryKeyOrdinal > 0 && !column.NewValue.empty() &&
         AnsiLower(Trim(column.NewValue.front())) == "<identity>";
}

TSQLFileRefs& TDatabaseComparator::FilesNeedingPaths() {
  // Emptied on each call, so the member reflects only the current pairs; without coFileGroupAware
  // it stays empty.
  Files.Clear();
  if (!GetOptions().CompareOptions.Contains(TCompareOption::coFileGroupAware)) return Files;
  for (const TComparableObjectPair& pair : FileGroupPairs) {
    // The first side is the source filegroup; it is null for target-only pairs, which are skipped.
    auto* group = static_cast<TFileGroup*>(pair[0]);
    if (!group) continue;
    for (TSQLFile* file : group->Files)
      if (file->NeedsNewPath()) Files.Add(file);
  }
  return Files;
}

}  // namespace dbv
