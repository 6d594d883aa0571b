#pragma once
// Verification of a synchronisation script: the script applied to the
// target's catalog as the server would apply it, the result read back into a
// model and compared with the source under the same options. What still
// differs is checked against what the script's build announced as left out;
// refused statements, statements not simulated and the fate of the target's
// rows are reported beside it.

#include <string>
#include <string_view>
#include <vector>

#include "model/database.h"
#include "model/options.h"
#include "sync/database_comparator.h"
#include "sync/script_omissions.h"
#include "verify/catalog.h"
#include "verify/script_applier.h"

namespace dbv {

// An object the build of the script announced as left out, and why.
struct TAnnouncedOmission {
  std::string Key;     // ObjectKey of the object
  std::string Reason;
};

// What identifies an object across models: its kind, its parent's and its
// own qualified name, lower-cased.
std::string ObjectKey(const TCustomSQLObject& object);

// The omissions of a finished build, as keys, with the objects it noted as
// left out or lost on the way (a rebuilt table's child of a kind not scripted).
std::vector<TAnnouncedOmission> AnnouncedOmissions(const TOmissions& omissions, const TLeftOutObjects& leftOut = {});

struct TRemainingDifference {
  std::string Kind;   // the kind caption
  std::string Name;   // qualified name, with the parent's for children
  std::string State;  // "source only", "target only", "different"
  bool Announced = false;
  std::string Reason;  // why it was left out, when announced
};

struct TVerifyReport {
  std::vector<TRemainingDifference> Remaining;
  // Database settings and object placements the script changed although the
  // comparison does not ask for it (a switched option left on, a table moved
  // to another filegroup).
  std::vector<std::string> Unrequested;
  TApplyResult Applied;

  int UnannouncedCount() const;
  // Rows or column values lost where the source still has the table or column.
  int LostDataCount() const;
  // Nothing unannounced remains, nothing was refused or changed unasked, and
  // no row or value is lost that the source still has.
  bool Passed() const;
};

// Applies `script` to the catalog of `target` and compares the result with
// `source` under `options`, looking at the objects `filter` keeps and, when
// asked, at permissions. The models are not changed.
TVerifyReport VerifyScript(const TCustomSQLDatabase& source, const TCustomSQLDatabase& target, std::string_view script,
                           const ComparisonOptions& options, const std::vector<TAnnouncedOmission>& announced,
                           const TObjectFilter& filter = {}, bool comparePermissions = false);

// What a verification needs of the two models, taken on the models' own
// thread: the verification itself owns it and may run on another thread.
struct TVerifyInput {
  TSchemaCatalog Source;
  TSchemaCatalog Target;
  std::string SourceServer;
  std::string TargetServer;
  ComparisonOptions Options;
  std::vector<TAnnouncedOmission> Announced;
  TObjectFilter Filter{};
  bool ComparePermissions = false;
};

TVerifyInput VerifyInputOf(const TCustomSQLDatabase& source, const TCustomSQLDatabase& target,
                           const ComparisonOptions& options, std::vector<TAnnouncedOmission> announced);
TVerifyReport VerifyScript(TVerifyInput input, std::string_view script);

// The report as the command line prints it, and as JSON text.
Lines VerifyReportText(const TVerifyReport& report);
std::string VerifyReportJson(const TVerifyReport& report);

}  // namespace dbv
