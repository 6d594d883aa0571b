/*
 * Holds the command line's table of every compare, script and encrypt option member, with its
 * default and one-line effect, plus the three flags that take a set, and turns the flag texts into
 * ComparisonOptions. OptionsFromTexts parses each text with ParseSetText into one bit per member
 * of that set, in table order. SetFromBits then turns bit i into the enumerator whose value is i.
 * An unknown name ends in Unknown, which throws with the closest name and the sorted list of valid
 * ones. The compare set is also checked to hold at most one of the three filegroup ways.
 */
#include "cli/option_sets.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <stdexcept>
#include <vector>

#include "model/text.h"

namespace dbv::cli {
namespace {

// The array's length is the sum of the three sets' counts. Within a set, a row's position is the
// enumerator value SetFromBits gives it, so a row placed out of enum order shifts every later
// member of that set.
constexpr std::array<OptionMemberRow, kCompareOptionCount + kScriptOptionCount + kEncryptOptionCount> kMembers = {{
    {"compare", "coCollate", false, "compare and script collations (cleared at compatibility level 70)"},
    {"compare", "coIgnoreCase", true, "text comparisons ignore case"},
    {"compare", "coIgnoreWhiteSpaces", true, "text comparisons ignore white space"},
    {"compare", "coFileGroupAware", false, "compare and script filegroups and database files"},
    {"compare", "coFGNames", false, "with coFileGroupAware: filegroups of equal names are equal"},
    {"compare", "coFGLogicalNames", false, "with coFileGroupAware: files pair by logical name, paths ignored"},
    {"compare", "coFGPhysicalNames", false, "with coFileGroupAware: file texts hold logical and physical names"},
    {"compare", "coUseDependsAlgorithm", true, "dependencies found in object texts count for the creation order"},
    {"compare", "coIgnoreComments", false, "text comparisons ignore comments"},
    {"compare", "coIgnoreFillFactorAndPad", false, "index comparisons ignore fill factor and pad index"},
    {"script", "soCreateOwners", true, "create the owners of created objects (logins, users, roles)"},
    {"script", "soScriptTables", true, "script tables"},
    {"script", "soScriptViews", true, "script views"},
    {"script", "soScriptProcedures", true, "script stored procedures"},
    {"script", "soScriptRules", true, "script rules"},
    {"script", "soScriptDefaults", true, "script defaults"},
    {"script", "soScriptUDTs", true, "script user-defined types"},
    {"script", "soScriptFunctions", true, "script functions"},
    {"script", "soScriptBindRules", true, "script rule bindings"},
    {"script", "soScriptFKs", true, "script foreign keys"},
    {"script", "soScriptTriggers", true, "script triggers"},
    {"script", "soScriptColumnDefaults", true, "script column defaults"},
    {"script", "soScriptCheckConstraints", true, "script check constraints"},
    {"script", "soScriptIndexes", true, "script indexes and keys"},
    {"script", "soScriptExtendedProperties", false, "script extended properties"},
    {"script", "soDropNonExistingTables", false, "drop tables missing from the source; rebuild changed tables"},
    {"script", "soDropNonExistingViews", false, "drop views missing from the source; recreate changed views"},
    {"script", "soDropNonExistingProcedures", false, "drop and recreate stored procedures"},
    {"script", "soDropNonExistingRules", false, "drop and recreate rules"},
    {"script", "soDropNonExistingDefaults", false, "drop and recreate defaults"},
    {"script", "soDropNonExistingUDTs", false, "drop and recreate user-defined types"},
    {"script", "soDropNonExistingFunctions", false, "drop and recreate functions"},
    {"script", "soDropNonExistingBindRules", false, "drop and recreate rule bindings"},
    {"script", "soDropNonExistingFKs", false, "drop and recreate foreign keys"},
    {"script", "soDropNonExistingTriggers", false, "drop and recreate triggers"},
    {"script", "soDropNonExistingColumnDefaults", false, "drop and recreate column defaults"},
    {"script", "soDropNonExistingCheckConstraints", false, "drop and recreate check constraints"},
    {"script", "soDropNonExistingIndexes", false, "drop and recreate indexes and keys"},
    {"script", "soDropNonExistingExtendedProperties", false, "drop and recreate extended properties"},
    {"encrypt", "eoProcedures", false, "create stored procedures WITH ENCRYPTION"},
    {"encrypt", "eoViews", false, "create views WITH ENCRYPTION"},
    {"encrypt", "eoFunctions", false, "create functions WITH ENCRYPTION"},
    {"encrypt", "eoTriggers", false, "create triggers WITH ENCRYPTION"},
}};

// Each row pairs a flag with its set. AddOptionSetFlags binds the rows by position to the compare,
// script and encrypt texts, so this order must match its targets.
constexpr std::array<OptionSetFlagRow, 3> kFlags = {{
    {"--compare-options", "compare", "Compare options: all, default, [member,...] or +member,-member edits of the "
                                     "defaults (see `dbveltrix-cli options`)"},
    {"--script-options", "script", "Script options: all, default, [member,...] or +member,-member edits of the "
                                   "defaults (see `dbveltrix-cli options`)"},
    {"--encrypt-options", "encrypt", "Encryption options: all, default, [member,...] or +member,-member edits of "
                                     "the defaults (see `dbveltrix-cli options`)"},
}};

// Splits on every separator and keeps empty pieces: "a,,b" gives a, an empty piece and b, and an
// empty text gives one empty piece, which ParseSetText passes over after trimming.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Case-insensitive edit distance, where an insertion, a deletion or a substitution each cost 1,
// kept in one row of b.size()+1 cells. For example, "coignorcase" against "coIgnoreCase" is 1:
// case costs nothing, and one inserted e is needed.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal keeps the previous row's value at j-1 before it is overwritten, which is the cell a
    // match or substitution builds on.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Pointers into kMembers for one set, in table order, so an index into the result is the member's
// bit position.
std::vector<const OptionMemberRow*> MembersOf(std::string_view set) {
  std::vector<const OptionMemberRow*> rows;
  for (const OptionMemberRow& row : kMembers)
    if (row.set == set) rows.push_back(&row);
  return rows;
}

[[noreturn]] void Unknown(std::string_view set, const std::string& name) {
  std::vector<const OptionMemberRow*> rows = MembersOf(set);
  // The suggestion is the member at the smallest distance; on a tie, min_element keeps the first
  // one in table order.
  const OptionMemberRow* closest = *std::min_element(rows.begin(), rows.end(), [&name](auto* a, auto* b) {
    return Distance(name, a->name) < Distance(name, b->name);
  });
  // The list of valid names is sorted by name only after the suggestion was chosen from the table
  // order.
  std::sort(rows.begin(), rows.end(), [](const OptionMemberRow* a, const OptionMemberRow* b) { return a->name < b->name; });
  std::string valid;
  for (const OptionMemberRow* row : rows) valid += (valid.empty() ? "" : ", ") + std::string(row->name);
  throw std::runtime_error("unknown " + std::string(set) + " option \"" + name + "\" (did you mean " +
                           std::string(closest->name) + "?); valid: " + valid);
}

// The filegroup comparison takes one way of comparing files, as the options
// dialog's radio buttons allow one.
void RequireOneFileGroupWay(const TCompareOptions& options) {
  std::string chosen;
  int count = 0;
  for (TCompareOption option :
       {TCompareOption::coFGNames, TCompareOption::coFGLogicalNames, TCompareOption::coFGPhysicalNames}) {
    if (!options.Contains(option)) continue;
    chosen += (chosen.empty() ? "" : " and ") + std::string(MemberName(option));
    ++count;
  }
  // With coFGNames and coFGPhysicalNames both given, the message begins "coFGNames and
  // coFGPhysicalNames exclude each other"; one way or none passes.
  if (count > 1)
    throw std::runtime_error(chosen + " exclude each other: the filegroup comparison takes one of coFGNames, "
                             "coFGLogicalNames and coFGPhysicalNames");
}

// The bits of one set's text, members numbered in declared order.
std::vector<bool> ParseSetText(std::string_view set, const std::string& untrimmed) {
  const std::vector<const OptionMemberRow*> rows = MembersOf(set);
  std::vector<bool> bits(rows.size());
  // Bits start at each member's default. An empty text or "default" returns them unchanged, and an
  // edit list changes only the members it names.
  for (std::size_t i = 0; i < rows.size(); ++i) bits[i] = rows[i]->byDefault;
  std::string text = Trim(untrimmed);
  if (text.empty() || AsciiLower(text) == "default") return bits;
  if (AsciiLower(text) == "all") return std::vector<bool>(rows.size(), true);
  // The first character of the whole text alone decides whether it is an edit list. After that
  // every item must carry its own sign, so "+coCollate,coIgnoreCase" throws at the second item.
  const bool edits = text.front() == '+' || text.front() == '-';
  // A plain list names exactly the members that are on: "[coIgnoreCase]" turns on only
  // coIgnoreCase and clears the rest, defaults included.
  if (!edits) std::fill(bits.begin(), bits.end(), false);
  // One leading '[' and one trailing ']' are dropped independently, so the brackets are optional
  // and need not come in pairs.
  if (!text.empty() && text.front() == '[') text.erase(0, 1);
  if (!text.empty() && text.back() == ']') text.pop_back();
  for (std::string item : Split(text, ',')) {
    item = Trim(item);
    if (item.empty()) continue;
    bool value = true;
    if (edits) {
      if (item.front() != '+' && item.front() != '-')
        throw std::runtime_error("\"" + item + "\": each edit of the " + std::string(set) + " options starts with + or -");
      value = item.front() == '+';
      item = Trim(item.substr(1));
    }
    // Names match exactly, case included. A name given twice just sets its bit again, and in an
    // edit list its last sign wins.
    auto found = std::find_if(rows.begin(), rows.end(), [&item](const OptionMemberRow* r) { return r->name == item; });
    if (found == rows.end()) Unknown(set, item);
    bits[static_cast<std::size_t>(found - rows.begin())] = value;
  }
  return bits;
}

template <typename Set, typename E>
Set SetFromBits(const std::vector<bool>& bits) {
  Set set;
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i]) set.Include(static_cast<E>(i));
  return set;
}

}  // namespace

std::span<const OptionMemberRow> OptionMemberRows() { return kMembers; }
std::span<const OptionSetFlagRow> OptionSetFlagRows() { return kFlags; }

// targets follows the row order of kFlags; while parsing, CLI11 writes each flag's text into the
// matching OptionSetTexts field.
void AddOptionSetFlags(CLI::App& sub, OptionSetTexts& texts) {
  std::string* targets[] = {&texts.compare, &texts.script, &texts.encrypt};
  for (std::size_t i = 0; i < kFlags.size(); ++i)
    sub.add_option(std::string(kFlags[i].flag), *targets[i], std::string(kFlags[i].help));
}

ComparisonOptions OptionsFromTexts(const OptionSetTexts& texts) {
  ComparisonOptions options;
  // The compare set is parsed and its filegroup rule checked before the other two sets, so a
  // compare error is the one reported when several texts are wrong.
  options.CompareOptions = SetFromBits<TCompareOptions, TCompareOption>(ParseSetText("compare", texts.compare));
  RequireOneFileGroupWay(options.CompareOptions);
  options.ScriptOptions = SetFromBits<TScriptOptions, TScriptOption>(ParseSetText("script", texts.script));
  options.EncryptOptions = SetFromBits<TEncryptOptions, TEncryptOption>(ParseSetText("encrypt", texts.encrypt));
  return options;
}

}  // namespace dbv::cli
