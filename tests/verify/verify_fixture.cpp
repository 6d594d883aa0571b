/*
 * Turns a fixture schema pair into a built sync script and its verification reports, the way the
 * script command does. A comparator reads both schemas, or an empty database when no target is
 * given, then compares them and records the differences in a tree. It then builds the script,
 * proposing values for new columns if the first build is incomplete. When the build completes, the
 * script is verified against the announced omissions, its data loss is measured and, on request,
 * its guarded form is verified too.
 */
#include "verify_fixture.h"

#include "exec/guarded_script.h"

#include "sync/difference_tree.h"
#include "sync/script_omissions.h"
#include "sync/value_proposals.h"

namespace dbv::testing {

VerifiedScript BuildAndVerify(const FxSchema& source, const FxSchema* target, const ComparisonOptions& options,
                              const TObjectFilter& filter, bool comparePermissions, bool guarded) {
  VerifiedScript run;
  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(source, "SRC"));
  if (target) {
    comparator.SetTarget(ReadSchemaModel(*target, "TGT"));
  } else {
    // With no target, an empty database made ready by PrepareEmptyTarget stands in for it.
    comparator.SetTarget(std::make_unique<TSQLDatabase>("", nullptr, nullptr, ""));
    static_cast<TSQLDatabase*>(comparator.Target())->PrepareEmptyTarget();
  }
  comparator.SetOptions(options);
  comparator.SetFilter(filter);
  comparator.SetComparePermissions(comparePermissions);
  comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(comparator);
  // Every file still lacking a physical path gets one, so a missing path cannot leave the build
  // incomplete.
  for (TSQLFile* file : comparator.FilesNeedingPaths()) file->PhysicalName = "E:\\new\\" + file->Name + ".ndf";
  comparator.BuildScript();
  // A second build runs only after every new column has a recommended value.
  if (!comparator.ScriptComplete) {
    RecommendAllValues(comparator.NewFieldList);
    comparator.BuildScript();
  }
  // An incomplete build returns with built false and empty reports.
  if (!comparator.ScriptComplete) return run;
  run.built = true;
  run.script = comparator.SyncScript;

  const TOmissions omissions = CollectOmissions(tree, comparator);
  const std::vector<TAnnouncedOmission> announced = AnnouncedOmissions(omissions, comparator.LeftOut);
  run.report = VerifyScript(*comparator.Source(), *comparator.Target(), LinesText(comparator.SyncScript),
                            comparator.Options, announced, filter, comparePermissions);
  run.dataLoss = DataLossOf(*comparator.Source(), *comparator.Target(), LinesText(comparator.SyncScript));
  // The guarded text is checked against the same announced omissions, so its counts can be
  // compared with the plain report's.
  if (guarded)
    run.guardedReport =
        VerifyScript(*comparator.Source(), *comparator.Target(), LinesText(GuardScript(comparator.SyncScript).Text),
                     comparator.Options, announced, filter, comparePermissions);
  return run;
}

std::string ReportText(const TVerifyReport& report) {
  std::string text;
  for (const std::string& line : VerifyReportText(report)) text += line + "\n";
  return text;
}

std::string ReportText(const VerifiedScript& run) { return ReportText(run.report); }

}  // namespace dbv::testing
