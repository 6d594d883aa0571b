#pragma once
// Builds the synchronisation script of a schema pair in memory, as the
// script command does (proposed values for the columns that need one), and
// verifies it.

#include <memory>
#include <string>

#include "model/options.h"
#include "support/schema_fixture.h"
#include "verify/data_loss.h"
#include "verify/verify.h"

namespace dbv::testing {

struct VerifiedScript {
  bool built = false;  // the build completed (values and file paths found)
  Lines script;
  TVerifyReport report;
  // The report of the script as saved with its guard, when asked for.
  TVerifyReport guardedReport;
  // What the script destroys or may lose.
  TDataLosses dataLoss;
};

// An empty `target` (no tables) stands for an empty database of the source's
// kind, as script --empty-target makes it. With `guarded`, the script with
// its guard is verified as well. The filter and the permissions switch go to
// the build and to the check alike.
VerifiedScript BuildAndVerify(const FxSchema& source, const FxSchema* target, const ComparisonOptions& options,
                              const TObjectFilter& filter, bool comparePermissions, bool guarded = false);
inline VerifiedScript BuildAndVerify(const FxSchema& source, const FxSchema* target, const ComparisonOptions& options,
                                     bool guarded = false) {
  return BuildAndVerify(source, target, options, TObjectFilter{}, false, guarded);
}

// The report's text, for failure messages.
std::string ReportText(const VerifiedScript& run);
std::string ReportText(const TVerifyReport& report);

}  // namespace dbv::testing
