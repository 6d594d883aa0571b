#pragma once
// The flags that choose what a comparison looks at beyond the option sets:
// --include and --exclude (object filters) and --compare-permissions.

#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/option_sets.h"
#include "reader/database.h"
#include "sync/comparison_profile.h"
#include "sync/database_comparator.h"
#include "sync/declared_rename.h"

namespace dbv::cli {

struct ComparisonScopeFlags {
  std::vector<std::string> include, exclude;
  bool comparePermissions = false;
  // --rename KIND OLD=NEW, flattened: kind, assignment, kind, assignment...
  std::vector<std::string> renames;

  // The filter of the rules given; throws std::runtime_error naming the flag
  // and what is wrong.
  TObjectFilter Filter() const;
  // The renames given; throws std::runtime_error naming --rename.
  std::vector<TDeclaredRename> Renames() const;
};

// Declares --include, --exclude, --rename (repeatable) and --compare-permissions.
void AddComparisonScopeFlags(CLI::App& sub, ComparisonScopeFlags& flags);

// Gives the comparator (both sides loaded) the filter, the permissions
// switch and the declared renames; answers the target as it was before the
// renames (none without renames), which a script is verified against.
std::unique_ptr<TSQLDatabase> ApplyComparisonScope(TDatabaseComparator& comparator, const ComparisonScopeFlags& flags);

// What a command takes from --profile FILE: its sides, option sets, filters,
// renames, values and file paths, each where the command line gives none.
struct ProfiledArgs {
  std::string* source = nullptr;
  std::string* target = nullptr;
  OptionSetTexts* options = nullptr;
  ComparisonScopeFlags* scope = nullptr;
  std::vector<std::string>* values = nullptr;
  std::vector<std::string>* filePaths = nullptr;
};

// Declares --profile FILE.
void AddProfileOption(CLI::App& sub, std::string& path);

// Reads the profile (when `path` is not empty) and fills what the command
// line left empty; then requires both sides (`needTarget` false: the
// target may stay empty). Throws std::runtime_error naming the profile's file
// and line for a fault in it.
void MergeProfile(const std::string& path, const ProfiledArgs& args, bool needTarget = true);

}  // namespace dbv::cli
