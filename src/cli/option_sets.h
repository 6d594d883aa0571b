#pragma once
// The three option sets as the command line takes and shows them, kept as
// data: every member with its set, default and effect (the `options`
// command, man pages and completion are made from it), and the flags that
// take a set.

#include <span>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "model/options.h"

namespace dbv::cli {

struct OptionMemberRow {
  std::string_view set;     // "compare", "script" or "encrypt"
  std::string_view name;    // the member name, e.g. "soDropNonExistingTables"
  bool byDefault;           // set when nothing is given
  std::string_view effect;  // one line
};
// Every member of the three sets, set by set in declared order.
std::span<const OptionMemberRow> OptionMemberRows();

struct OptionSetFlagRow {
  std::string_view flag;  // "--compare-options"
  std::string_view set;   // "compare"
  std::string_view help;
};
std::span<const OptionSetFlagRow> OptionSetFlagRows();

// The texts given to the three flags (empty: the defaults).
struct OptionSetTexts {
  std::string compare, script, encrypt;
};
// Declares --compare-options, --script-options and --encrypt-options.
void AddOptionSetFlags(CLI::App& sub, OptionSetTexts& texts);
// The options the texts give. A text is "all", "default", a member list
// ("[coIgnoreCase,coCollate]", brackets optional) or edits of the defaults
// ("+soDropNonExistingTables,-soScriptIndexes"). Throws std::runtime_error
// for an unknown name, listing the set's names nearest first.
ComparisonOptions OptionsFromTexts(const OptionSetTexts& texts);

}  // namespace dbv::cli
