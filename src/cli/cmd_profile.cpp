// `dbveltrix-cli profile save FILE [SOURCE [TARGET]] [flags]`: writes a
// comparison profile from the same flags compare and script take, so that
// `script --profile FILE` runs that comparison again.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/comparison_scope.h"
#include "cli/option_sets.h"
#include "sync/comparison_profile.h"

namespace dbv::cli {
namespace {

// Bound by CLI11 to the same option-set and scope flags that compare and script take; action may
// only be "save".
struct ProfileArgs {
  std::string action, file, source, target;
  OptionSetTexts options;
  ComparisonScopeFlags scope;
  std::vector<std::string> values, filePaths;
  bool force = false;
};

TComparisonProfile ProfileOf(const ProfileArgs& args) {
  TComparisonProfile profile;
  profile.Source = args.source;
  profile.Target = args.target;
  // Every option text given is checked here, even though only non-empty sets go into the profile.
  const ComparisonOptions options = OptionsFromTexts(args.options);  // checks every text given
  // An empty text means the set was not given, so the profile keeps its own default for that set.
  if (!args.options.compare.empty()) profile.CompareOptions = options.CompareOptions;
  if (!args.options.script.empty()) profile.ScriptOptions = options.ScriptOptions;
  if (!args.options.encrypt.empty()) profile.EncryptOptions = options.EncryptOptions;
  profile.ComparePermissions = args.scope.comparePermissions;
  // Called only for its check; a bad include or exclude rule throws and names its flag.
  args.scope.Filter();  // names the flag of a bad rule
  profile.Include = args.scope.include;
  profile.Exclude = args.scope.exclude;
  for (const TDeclaredRename& rename : args.scope.Renames())
    (rename.Column ? profile.ColumnRenames : profile.TableRenames).push_back(rename.Text);
  profile.Values = args.values;
  profile.FilePaths = args.filePaths;
  return profile;
}

int RunProfile(const ProfileArgs& args, Streams& io) {
  // Checked before anything is built, so without --force an existing file is left untouched.
  if (std::filesystem::exists(args.file) && !args.force)
    throw std::runtime_error(args.file + " exists; --force replaces it");
  const TComparisonProfile profile = ProfileOf(args);
  // What is written must read back as it was meant.
  ParseProfile(ProfileText(profile, args.file), args.file);
  WriteProfile(profile, args.file);
  io.err << "Profile written to " << args.file << "\n";
  return kExitOk;
}

const CommandRegistrar kProfileCommand{
    "profile", "Write a comparison profile (.dbvprofile) from the flags compare and script take",
    [](CLI::App& sub) -> CommandAction {
      auto args = std::make_shared<ProfileArgs>();
      sub.add_option("ACTION", args->action, "save: write FILE")->required()->check(CLI::IsMember({"save"}));
      sub.add_option("FILE", args->file, "The profile file to write (.dbvprofile)")->required();
      sub.add_option("SOURCE", args->source, "Source: a schema file (.sch) or mssql://[user@]host[:port]/database");
      sub.add_option("TARGET", args->target, "Target: a schema file (.sch) or mssql://[user@]host[:port]/database");
      AddOptionSetFlags(sub, args->options);
      AddComparisonScopeFlags(sub, args->scope);
      sub.add_option("--value", args->values, "[OWNER.]TABLE.COLUMN=EXPRESSION: the value of a new or changed column");
      sub.add_option("--file-path", args->filePaths, "LOGICAL_NAME=PHYSICAL_PATH for a new database file");
      sub.add_flag("--force", args->force, "Replace an existing FILE");
      return [args](Streams& io) { return RunProfile(*args, io); };
    }};

}  // namespace
}  // namespace dbv::cli
