// `dbveltrix-cli options`: every member of the three option sets with its
// default and its effect, set by set, as the option flags take them.

#include <algorithm>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/option_sets.h"

namespace dbv::cli {
namespace {

int RunOptions(Streams& io) {
  std::size_t width = 0;
  for (const OptionMemberRow& row : OptionMemberRows()) width = std::max(width, row.name.size());
  for (const OptionSetFlagRow& flag : OptionSetFlagRows()) {
    io.out << flag.set << " options (" << flag.flag << "; default = the members marked on):\n";
    for (const OptionMemberRow& row : OptionMemberRows()) {
      if (row.set != flag.set) continue;
      io.out << "  " << row.name << std::string(width - row.name.size() + 2, ' ') << (row.byDefault ? "on " : "off")
             << "  " << row.effect << "\n";
    }
    io.out << "\n";
  }
  io.out << "A flag takes all, default, a member list ([coIgnoreCase,coCollate]) or edits of the defaults\n"
            "(+soDropNonExistingTables,-soScriptIndexes).\n";
  return kExitOk;
}

const CommandRegistrar kOptionsCommand{"options",
                                       "List the compare, script and encryption options with defaults and effects",
                                       [](CLI::App&) -> CommandAction { return RunOptions; }};

}  // namespace
}  // namespace dbv::cli
