/*
 * Reads and writes comparison profiles, a line-based text of [section] headers and "key = value"
 * lines. A single table of rows drives both directions: each row names a section and key, whether
 * the key may repeat, a store function that checks the value and sets a profile member, and a
 * values function that yields the lines to write. ParseProfile checks every line against the table
 * and turns an invalid_argument into an EProfileError that carries the file and line. ProfileText
 * walks the same table in order. Schema-file sides are made absolute when read and relative to the
 * profile's folder when written.
 */
#include "sync/comparison_profile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "model/strings.h"
#include "sync/declared_rename.h"

namespace dbv {
namespace {

namespace fs = std::filesystem;

// Starts every written text; when read back it is skipped as a '#' comment.
constexpr std::string_view kHeader = "# DBVeltrix comparison profile";

// Where a key's value goes and how it is checked: one table for reading and
// writing alike.
struct KeyRow {
  std::string_view section;
  std::string_view key;
  bool repeatable;
  // Stores the (trimmed) value; throws std::invalid_argument for a bad one.
  std::function<void(TComparisonProfile&, const std::string&)> store;
  // The values written for that key (none: the key is left out).
  std::function<std::vector<std::string>(const TComparisonProfile&)> values;
};

template <typename Set>
std::function<void(TComparisonProfile&, const std::string&)> StoreSet(std::optional<Set> TComparisonProfile::*member,
                                                                      Set (*parse)(std::string_view,
                                                                                   std::vector<std::string>*)) {
  // The parser collects the names it does not know; the first of them rejects the whole value and
  // leaves the member unchanged.
  return [member, parse](TComparisonProfile& p, const std::string& value) {
    std::vector<std::string> unknown;
    Set set = parse(value, &unknown);
    if (!unknown.empty()) throw std::invalid_argument("unknown option " + unknown.front());
    p.*member = set;
  };
}

template <typename Set>
std::function<std::vector<std::string>(const TComparisonProfile&)> SetValues(
    std::optional<Set> TComparisonProfile::*member) {
  return [member](const TComparisonProfile& p) {
    // An unset option set writes no line, so reading it back leaves it unset and Options() falls
    // back to the defaults.
    return p.*member ? std::vector<std::string>{ToMemberList(*(p.*member))} : std::vector<std::string>{};
  };
}

using ListMember = std::vector<std::string> TComparisonProfile::*;

// "NAME=VALUE": both parts present.
void CheckAssignment(const std::string& value, const char* form) {
  const std::size_t equals = value.find('=');
  // Rejects a value with no '=', an empty name (first character '='), or a blank right side: "A="
  // and "=x" both fail.
  if (equals == std::string::npos || equals == 0 || Trim(value.substr(equals + 1)).empty())
    throw std::invalid_argument(std::string("expected ") + form + ", got \"" + value + "\"");
}

KeyRow ListRow(std::string_view section, std::string_view key, ListMember member,
               std::function<void(const std::string&)> check) {
  // List rows are repeatable, and each value is checked and then appended as written, so the order
  // of the lines is kept.
  return {section, key, true,
          [member, check](TComparisonProfile& p, const std::string& value) {
            check(value);
            (p.*member).push_back(value);
          },
          [member](const TComparisonProfile& p) { return p.*member; }};
}

void CheckSide(const std::string& side) {
  // File sides are not checked.
  if (!IsProfileServerUrl(side)) return;
  const std::string_view rest = std::string_view(side).substr(std::string_view("mssql://").size());
  const std::string_view authority = rest.substr(0, rest.find('/'));
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos)
    throw std::invalid_argument(
        "a server address in a profile holds no password (give it in an environment variable or at the prompt)");
}

KeyRow SideRow(std::string_view key, std::string TComparisonProfile::*member) {
  return {"sides", key, false,
          [member](TComparisonProfile& p, const std::string& value) {
            CheckSide(value);
            p.*member = value;
          },
          [member](const TComparisonProfile& p) {
            // An empty side writes nothing.
            return (p.*member).empty() ? std::vector<std::string>{} : std::vector<std::string>{p.*member};
          }};
}

// Case is ignored: "Yes" is true and "off" throws.
bool ParseBool(const std::string& value) {
  const std::string lower = AsciiLower(value);
  if (lower == "true" || lower == "yes" || lower == "1") return true;
  if (lower == "false" || lower == "no" || lower == "0") return false;
  throw std::invalid_argument("expected true or false, got \"" + value + "\"");
}

const std::vector<KeyRow>& Rows() {
  // Built once. The row order is the order of sections and keys in the written text, so rows of
  // one section have to stay together, or ProfileText opens that section twice.
  static const std::vector<KeyRow> rows = {
      SideRow("source", &TComparisonProfile::Source),
      SideRow("target", &TComparisonProfile::Target),
      {"options", "compare", false, StoreSet(&TComparisonProfile::CompareOptions, ParseCompareOptions),
       SetValues(&TComparisonProfile::CompareOptions)},
      {"options", "script", false, StoreSet(&TComparisonProfile::ScriptOptions, ParseScriptOptions),
       SetValues(&TComparisonProfile::ScriptOptions)},
      {"options", "encrypt", false, StoreSet(&TComparisonProfile::EncryptOptions, ParseEncryptOptions),
       SetValues(&TComparisonProfile::EncryptOptions)},
      {"options", "compare-permissions", false,
       [](TComparisonProfile& p, const std::string& value) { p.ComparePermissions = ParseBool(value); },
       [](const TComparisonProfile& p) {
         // False writes nothing, the same as the default.
         return p.ComparePermissions ? std::vector<std::string>{"true"} : std::vector<std::string>{};
       }},
      ListRow("filters", "include", &TComparisonProfile::Include,
              [](const std::string& v) { TObjectFilter::ParseRule(v, true); }),
      ListRow("filters", "exclude", &TComparisonProfile::Exclude,
              [](const std::string& v) { TObjectFilter::ParseRule(v, false); }),
      ListRow("renames", "table", &TComparisonProfile::TableRenames, [](const std::string& v) { ParseTableRename(v); }),
      ListRow("renames", "column", &TComparisonProfile::ColumnRenames,
              [](const std::string& v) { ParseColumnRename(v); }),
      ListRow("script", "value", &TComparisonProfile::Values,
              [](const std::string& v) { CheckAssignment(v, "[OWNER.]TABLE.COLUMN=EXPRESSION"); }),
      ListRow("script", "file-path", &TComparisonProfile::FilePaths,
              [](const std::string& v) { CheckAssignment(v, "LOGICAL_NAME=PHYSICAL_PATH"); }),
  };
  return rows;
}

// The caller passes the section and key already lowercased.
const KeyRow* FindRow(std::string_view section, std::string_view key) {
  for (const KeyRow& row : Rows())
    if (row.section == section && row.key == key) return &row;
  return nullptr;
}

bool KnownSection(std::string_view section) {
  for (const KeyRow& row : Rows())
    if (row.section == section) return true;
  return false;
}

fs::path Folder(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  // A profile path with no folder anchors sides at ".".
  return folder.empty() ? fs::path(".") : folder;
}

// A schema file side relative to the profile's folder made absolute.
std::string Anchored(const std::string& side, const std::string& profilePath) {
  // URLs and absolute paths are kept. Example: "schemas/a.sql" in "/work/p.dbvprofile" becomes
  // "/work/schemas/a.sql". A relative profile folder is resolved against the current directory.
  if (side.empty() || IsProfileServerUrl(side) || fs::path(side).is_absolute()) return side;
  return (fs::absolute(Folder(profilePath)) / side).lexically_normal().string();
}

// A schema file side written relative to the profile's folder.
std::string Relative(const std::string& side, const std::string& profilePath) {
  if (side.empty() || IsProfileServerUrl(side)) return side;
  const fs::path absolute = fs::absolute(side).lexically_normal();
  const fs::path relative = absolute.lexically_relative(fs::absolute(Folder(profilePath)).lexically_normal());
  // lexically_relative is empty when no relative path exists, such as across roots; the absolute
  // path is then written with forward slashes.
  return relative.empty() ? absolute.generic_string() : relative.generic_string();
}

}  // namespace

bool IsProfileServerUrl(std::string_view side) { return AsciiLower(side.substr(0, 8)) == "mssql://"; }

ComparisonOptions TComparisonProfile::Options() const {
  // Each unset optional keeps its default.
  ComparisonOptions options = DefaultComparisonOptions();
  if (CompareOptions) options.CompareOptions = *CompareOptions;
  if (ScriptOptions) options.ScriptOptions = *ScriptOptions;
  if (EncryptOptions) options.EncryptOptions = *EncryptOptions;
  return options;
}

TObjectFilter TComparisonProfile::Filter() const {
  TObjectFilter filter;
  // All includes are added before all excludes, whatever their order in the file.
  for (const std::string& text : Include) filter.Include(text);
  for (const std::string& text : Exclude) filter.Exclude(text);
  return filter;
}

TComparisonProfile ParseProfile(std::string_view text, const std::string& path) {
  TComparisonProfile profile;
  std::istringstream in{std::string(text)};
  std::string section;
  std::vector<const KeyRow*> seen;
  std::string line;
  // `number` counts every physical line, blank and comment lines included, so messages point at
  // the right line.
  for (int number = 1; std::getline(in, line); ++number) {
    const auto fail = [&](const std::string& message) {
      throw EProfileError(path + ":" + std::to_string(number) + ": " + message);
    };
    // The file is read in binary, so CRLF line ends leave a '\r' to strip.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    // Only whole lines are comments; a '#' after a value stays part of the value.
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';') continue;
    if (trimmed.front() == '[') {
      // A lone "[" fails here, and "[]" leaves an empty name that KnownSection rejects.
      if (trimmed.back() != ']') fail("a section line is [NAME], got \"" + trimmed + "\"");
      // Section and key names ignore case, so [Options] works.
      section = AsciiLower(Trim(trimmed.substr(1, trimmed.size() - 2)));
      if (!KnownSection(section)) fail("unknown section [" + section + "]");
      continue;
    }
    const std::size_t equals = trimmed.find('=');
    // The split is at the first '=', so "value = dbo.T.C=0" gives the key "value" and the value
    // "dbo.T.C=0".
    if (equals == std::string::npos) fail("expected KEY = VALUE, got \"" + trimmed + "\"");
    if (section.empty()) fail("a key before the first section");
    const std::string key = AsciiLower(Trim(trimmed.substr(0, equals)));
    const std::string value = Trim(trimmed.substr(equals + 1));
    const KeyRow* row = FindRow(section, key);
    if (!row) fail("unknown key \"" + key + "\" in section [" + section + "]");
    // `seen` covers the whole file, so a non-repeatable key fails even when it is repeated in a
    // second block of the same section.
    if (!row->repeatable && std::find(seen.begin(), seen.end(), row) != seen.end())
      fail("\"" + key + "\" is given twice in section [" + section + "]");
    seen.push_back(row);
    try {
      row->store(profile, value);
    } catch (const std::invalid_argument& error) {
      // fail throws EProfileError with "path:number: key: message".
      fail(key + ": " + error.what());
    }
  }
  // Anchoring runs after all lines, against the profile's own folder.
  profile.Source = Anchored(profile.Source, path);
  profile.Target = Anchored(profile.Target, path);
  return profile;
}

TComparisonProfile ReadProfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EProfileError(path + ": cannot open the profile");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseProfile(text.str(), path);
}

std::string ProfileText(const TComparisonProfile& profile, const std::string& path) {
  // Works on a copy, so the caller's sides keep their form.
  TComparisonProfile written = profile;
  written.Source = Relative(profile.Source, path);
  written.Target = Relative(profile.Target, path);
  std::string text = std::string(kHeader) + "\n";
  std::string section;
  for (const KeyRow& row : Rows()) {
    // Sides set in memory never went through the reading check, so a URL with a password is
    // refused here as well, as an EProfileError naming the path and key.
    if (row.section == "sides") try {
        CheckSide(row.key == "source" ? written.Source : written.Target);
      } catch (const std::invalid_argument& error) {
        throw EProfileError(path + ": " + std::string(row.key) + ": " + error.what());
      }
    const std::vector<std::string> values = row.values(written);
    if (values.empty()) continue;
    // A header is written only when a row with values starts a new section; sections with no
    // values get none.
    if (row.section != section) {
      section = row.section;
      text += "\n[" + section + "]\n";
    }
    for (const std::string& value : values) text += std::string(row.key) + " = " + value + "\n";
  }
  return text;
}

void WriteProfile(const TComparisonProfile& profile, const std::string& path) {
  const std::string text = ProfileText(profile, path);
  // The text is built before the file is opened, so a throwing ProfileText leaves an existing file
  // untouched.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path + ": cannot write the profile");
  out << text;
  // Flushing before the second check makes buffered write failures show up as an error.
  out.flush();
  if (!out) throw std::runtime_error(path + ": cannot write the profile");
}

}  // namespace dbv
