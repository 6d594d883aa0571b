// `dbveltrix-cli verify SOURCE TARGET SCRIPT.sql`: applies the script to the
// target's schema as the server would and compares the result with the
// source under the same options. Prints what still differs (and whether a
// build of the script with these options announces it as left out), every
// statement the server would refuse or that is not simulated, and what
// happens to the target's rows. Exit status 0 when the script verifies, 5
// when it does not, 2 on error.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/comparison_scope.h"
#include "cli/option_sets.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/schema_side.h"
#include "cli/script_command.h"
#include "sync/difference_tree.h"
#include "sync/script_omissions.h"
#include "sync/value_proposals.h"
#include "verify/verify.h"

namespace dbv::cli {
namespace {

struct VerifyArgs {
  std::string source, target, script;
  OptionSetTexts options;
  ComparisonScopeFlags scope;
  std::string profile;
  std::vector<std::string> check, uncheck;
  std::string format = "text";
  OutputOption output;
  TwoSideLogin login;
  ProgressFlags progress;
};

// What a build with these options and ticks announces as left out; nothing
// when even proposed values do not complete it.
std::vector<TAnnouncedOmission> Announced(TDatabaseComparator& comparator, const TDifferenceTree& tree) {
  comparator.BuildScript();
  if (!comparator.ScriptComplete) {
    RecommendAllValues(comparator.NewFieldList);
    comparator.BuildScript();
  }
  if (!comparator.ScriptComplete) return {};
  return AnnouncedOmissions(CollectOmissions(tree, comparator), comparator.LeftOut);
}

std::string TextOf(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// With a profile, the last argument given is the script: "verify --profile
// P SCRIPT" and "verify --profile P SOURCE SCRIPT" name only what differs.
void ShiftScriptArgument(VerifyArgs& args) {
  if (args.profile.empty() || !args.script.empty()) return;
  std::string& last = args.target.empty() ? args.source : args.target;
  args.script = std::move(last);
  last.clear();
}

int RunVerify(VerifyArgs args, Streams& io) {
  ShiftScriptArgument(args);
  if (args.script.empty()) throw std::runtime_error("SCRIPT is required");
  MergeProfile(args.profile, {&args.source, &args.target, &args.options, &args.scope});
  CheckOutputPath(args.output, {args.source, args.target, args.script});
  const std::string script = ReadTextFile(args.script);
  ComparisonOptions options = OptionsFromTexts(args.options);
  TProgressDisplay progress(args.progress, io);
  TDatabaseComparator comparator;
  LoadBothSides(comparator, args.login.Source(args.source), args.login.Target(args.target), ScriptSchemaLoader(),
                progress.Receiver(), io);
  progress.Done();
  comparator.SetOptions(options);
  const std::unique_ptr<TSQLDatabase> beforeRenames = ApplyComparisonScope(comparator, args.scope);
  comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(comparator);
  ApplyObjectTicks(comparator, tree, args.check, args.uncheck);
  const std::vector<TAnnouncedOmission> announced = Announced(comparator, tree);
  const TVerifyReport report =
      VerifyScript(*comparator.Source(), beforeRenames ? *beforeRenames : *comparator.Target(), script, options,
                   announced, comparator.Filter(), comparator.ComparePermissions());
  const std::string text = args.format == "json" ? VerifyReportJson(report) + "\n" : TextOf(VerifyReportText(report));
  WriteOutput(args.output, io, text);
  return report.Passed() ? kExitOk : kExitNotVerified;
}

const CommandRegistrar kVerifyCommand{
    "verify",
    "Apply a script to TARGET's schema as the server would and compare the result with SOURCE",
    {{kExitOk, "the script makes TARGET equal to SOURCE"},
     {kExitError, "error"},
     {kExitNotVerified, "the script does not verify"}},
    [](CLI::App& sub) -> CommandAction {
      auto args = std::make_shared<VerifyArgs>();
      sub.add_option("SOURCE", args->source,
                     "Source: a schema file (.sch) or mssql://[user@]host[:port]/database (or from --profile)");
      sub.add_option("TARGET", args->target,
                     "Target: a schema file (.sch) or mssql://[user@]host[:port]/database (or from --profile)");
      sub.add_option("SCRIPT", args->script,
                     "The script to verify (a file of T-SQL batches closed by go); with --profile and fewer "
                     "arguments, the last one given");
      AddTwoSideLoginOptions(sub, args->login);
      AddProgressFlags(sub, args->progress);
      AddOptionSetFlags(sub, args->options);
      AddComparisonScopeFlags(sub, args->scope);
      AddProfileOption(sub, args->profile);
      sub.add_option("--uncheck", args->uncheck,
                     "KIND:[owner].[name] the script was built without (what needs it goes too)");
      sub.add_option("--check", args->check, "KIND:[owner].[name] the script was built with");
      sub.add_option("--format", args->format, "Output format: text or json")
          ->check(CLI::IsMember({"text", "json"}));
      AddOutputOptions(sub, args->output, "Write the report to this file (standard output without it)");
      return [args](Streams& io) { return RunVerify(*args, io); };
    }};

}  // namespace
}  // namespace dbv::cli
