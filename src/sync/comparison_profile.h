#pragma once
// A comparison profile: the two sides, the option sets, the filters, the
// declared renames, the values of new columns and the physical names of new
// database files of one comparison, kept in a small text file (.dbvprofile)
// beside a team's code, so that the window and a pipeline run the same
// comparison. The format is in docs/profile-file-format.md.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/options.h"
#include "sync/object_filter.h"

namespace dbv {

// A profile that cannot be read: the message starts with "FILE:LINE: ".
class EProfileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TComparisonProfile {
  // A schema file path (absolute once read; written relative to the
  // profile's folder) or an mssql:// URL without a password; empty: not set.
  std::string Source, Target;
  std::optional<TCompareOptions> CompareOptions;
  std::optional<TScriptOptions> ScriptOptions;
  std::optional<TEncryptOptions> EncryptOptions;
  bool ComparePermissions = false;
  std::vector<std::string> Include, Exclude;             // filter rules as written
  std::vector<std::string> TableRenames, ColumnRenames;  // as ParseTableRename/ParseColumnRename take them
  std::vector<std::string> Values;                       // "[OWNER.]TABLE.COLUMN=EXPRESSION"
  std::vector<std::string> FilePaths;                    // "LOGICAL_NAME=PHYSICAL_PATH"

  // The options the profile sets, the defaults where it sets none.
  ComparisonOptions Options() const;
  // The filter of Include and Exclude (checked when the profile was read).
  TObjectFilter Filter() const;
  bool operator==(const TComparisonProfile&) const = default;
};

// Parses the text of the profile file at `path` (the path names the file in
// messages and anchors relative side paths). Throws EProfileError.
TComparisonProfile ParseProfile(std::string_view text, const std::string& path);
// Reads the profile file at `path`. Throws EProfileError.
TComparisonProfile ReadProfile(const std::string& path);
// The text of the profile as it is written to `path`: schema file sides
// relative to its folder. Throws EProfileError for a URL with a password.
std::string ProfileText(const TComparisonProfile& profile, const std::string& path);
// Writes the profile to `path`. Throws std::runtime_error when it cannot.
void WriteProfile(const TComparisonProfile& profile, const std::string& path);

// True when `side` is an mssql:// URL.
bool IsProfileServerUrl(std::string_view side);

}  // namespace dbv
