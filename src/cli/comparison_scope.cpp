/*
 * Turns the scope flags and a profile file into what a comparator needs. Commands declare the
 * flags with AddComparisonScopeFlags and AddProfileOption. They then call MergeProfile, which
 * fills still-empty values from the profile and checks the sides. Last comes ApplyComparisonScope
 * on a comparator with both sides loaded. Parse errors that lower layers throw as
 * std::invalid_argument come back as std::runtime_error naming the flag.
 */
#include "cli/comparison_scope.h"

#include <stdexcept>

#include "verify/declared_renames.h"

namespace dbv::cli {

TObjectFilter ComparisonScopeFlags::Filter() const {
  TObjectFilter filter;
  // Turns each rule text into a filter rule; only std::invalid_argument is rewritten, so other
  // exceptions pass through unchanged.
  const auto add = [&filter](const std::vector<std::string>& texts, bool include) {
    for (const std::string& text : texts) try {
        filter.Add(TObjectFilter::ParseRule(text, include));
      } catch (const std::invalid_argument& error) {
        throw std::runtime_error(std::string(include ? "--include" : "--exclude") + ": " + error.what());
      }
  };
  // Include rules are added before exclude rules.
  add(include, true);
  add(exclude, false);
  return filter;
}

std::vector<TDeclaredRename> ComparisonScopeFlags::Renames() const {
  std::vector<TDeclaredRename> parsed;
  // Walks the flat list two at a time. For example, {"table", "[a]=[b]", "column", "[b].[x]=[y]"}
  // gives two renames, each parsed from a kind and its assignment.
  for (std::size_t i = 0; i + 1 < renames.size(); i += 2) try {
      parsed.push_back(ParseRename(renames[i], renames[i + 1]));
    } catch (const std::invalid_argument& error) {
      throw std::runtime_error("--rename " + renames[i] + ": " + error.what());
    }
  return parsed;
}

void AddComparisonScopeFlags(CLI::App& sub, ComparisonScopeFlags& flags) {
  const std::string pattern =
      "KIND, KIND:[owner].[name] or [owner].[name] with * and ? (KIND: " + TObjectFilter::KindWords() + ")";
  // One value an occurrence: a rule in brackets is a name, not a list of values.
  sub.add_option("--include", flags.include,
                 "Compare only objects that match: " + pattern + "; repeatable, any one of them matches")
      ->allow_extra_args(false);
  sub.add_option("--exclude", flags.exclude,
                 "Leave objects that match out of the comparison and the script: " + pattern + "; repeatable")
      ->allow_extra_args(false);
  sub.add_option("--rename", flags.renames,
                 "KIND OLD=NEW: a table (table [dbo].[Clients]=[dbo].[Customers]) or a column (column "
                 "[dbo].[Customers].[Nm]=[Name], the table by its new name) renamed in the source; the script "
                 "renames it with sp_rename, keeping its rows; repeatable")
      ->expected(2)
      ->allow_extra_args(false)
      ->take_all();
  sub.add_flag("--compare-permissions", flags.comparePermissions,
               "Compare object and column permissions (grant, grant with grant option, deny) and script them");
}

void AddProfileOption(CLI::App& sub, std::string& path) {
  sub.add_option("--profile", path,
                 "A comparison profile (.dbvprofile): sides, option sets, filters, renames, values and file paths; "
                 "the command line's own flags take precedence");
}

void MergeProfile(const std::string& path, const ProfiledArgs& args, bool needTarget) {
  if (!path.empty()) {
    const TComparisonProfile profile = ReadProfile(path);
    // Fills only empty text and skips a null pointer, so command-line values win and fields a
    // command does not take stay untouched.
    const auto fill = [](std::string* text, const std::string& value) {
      if (text && text->empty()) *text = value;
    };
    fill(args.source, profile.Source);
    fill(args.target, profile.Target);
    if (args.options) {
      if (profile.CompareOptions) fill(&args.options->compare, ToMemberList(*profile.CompareOptions));
      if (profile.ScriptOptions) fill(&args.options->script, ToMemberList(*profile.ScriptOptions));
      if (profile.EncryptOptions) fill(&args.options->encrypt, ToMemberList(*profile.EncryptOptions));
    }
    if (ComparisonScopeFlags* scope = args.scope) {
      // The profile's filters count only when neither --include nor --exclude was given; a lone
      // --exclude drops the profile's include rules as well.
      if (scope->include.empty() && scope->exclude.empty()) {
        scope->include = profile.Include;
        scope->exclude = profile.Exclude;
      }
      // Either the command line or the profile turns permission comparison on; neither can turn it
      // off.
      scope->comparePermissions = scope->comparePermissions || profile.ComparePermissions;
    }
    // The profile's renames are flattened into the same kind/assignment pairs as --rename, and
    // only when the command line gave none.
    if (ComparisonScopeFlags* scope = args.scope; scope && scope->renames.empty()) {
      for (const std::string& rename : profile.TableRenames)
        scope->renames.insert(scope->renames.end(), {"table", rename});
      for (const std::string& rename : profile.ColumnRenames)
        scope->renames.insert(scope->renames.end(), {"column", rename});
    }
    if (args.values && args.values->empty()) *args.values = profile.Values;
    if (args.filePaths && args.filePaths->empty()) *args.filePaths = profile.FilePaths;
  }
  // The profile is named in the error only when one was given.
  const std::string where = path.empty() ? std::string() : " (neither on the command line nor in " + path + ")";
  if (args.source && args.source->empty()) throw std::runtime_error("SOURCE is required" + where);
  // With needTarget false, an empty target passes.
  if (needTarget && args.target && args.target->empty()) throw std::runtime_error("TARGET is required" + where);
}

std::unique_ptr<TSQLDatabase> ApplyComparisonScope(TDatabaseComparator& comparator, const ComparisonScopeFlags& flags) {
  // The filter and the permissions switch are set before the renames are applied.
  comparator.SetFilter(flags.Filter());
  comparator.SetComparePermissions(flags.comparePermissions);
  return ApplyDeclaredRenames(comparator, flags.Renames());
}

}  // namespace dbv::cli
