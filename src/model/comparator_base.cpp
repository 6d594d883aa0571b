/*
 * Holds the comparator's two models and its options. It also works out the compatibility level
 * that both sides support.
 */
#include "model/comparator_base.h"

#include <algorithm>

#include "model/database.h"

namespace dbv {

TCustomDatabaseComparator::TCustomDatabaseComparator() : Options(DefaultComparisonOptions()) {}
TCustomDatabaseComparator::~TCustomDatabaseComparator() = default;

void TCustomDatabaseComparator::SetSource(std::unique_ptr<TCustomSQLDatabase> model) {
  source_ = std::move(model);
  // The back-reference lets a model reach the options and state of the comparator that owns it.
  if (source_) source_->Comparator = this;
}

void TCustomDatabaseComparator::SetTarget(std::unique_ptr<TCustomSQLDatabase> model) {
  target_ = std::move(model);
  if (target_) target_->Comparator = this;
}

void TCustomDatabaseComparator::SetOptions(const ComparisonOptions& options) {
  // Only changes to the compare or encrypt options flag a recompare. Other option changes are
  // stored without one.
  if (!(options.CompareOptions == Options.CompareOptions) || !(options.EncryptOptions == Options.EncryptOptions))
    NeedsRecompare = true;
  Options = options;
}

ComparisonOptions TCustomDatabaseComparator::GetOptions() {
  // Level 70 does not support collation comparison, so the option is removed from the stored
  // options too, not just from the returned copy.
  if (ServerVersion() == 70) Options.CompareOptions.Exclude(TCompareOption::coCollate);
  return Options;
}

std::int32_t TCustomDatabaseComparator::ServerVersion() const {
  // With both sides present the lower level wins. For example, levels 80 and 70 give 70. With
  // neither side, the level is 70.
  if (source_ && target_) return std::min(source_->CompatibilityLevelValue, target_->CompatibilityLevelValue);
  if (source_) return source_->CompatibilityLevelValue;
  if (target_) return target_->CompatibilityLevelValue;
  return 70;
}

}  // namespace dbv
