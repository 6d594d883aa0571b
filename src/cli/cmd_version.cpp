// `dbveltrix-cli version`: the product name and version, as `--version` prints them.
#include <ostream>

#include "cli/command.h"
#include "dbv/version.h"

namespace dbv::cli {
namespace {

const CommandRegistrar kVersionCommand{
    "version", "Print the program version", [](CLI::App&) -> CommandAction {
      return [](Streams& io) {
        io.out << kProductName << ' ' << kVersion << '\n';
        return static_cast<int>(kExitOk);
      };
    }};

}  // namespace
}  // namespace dbv::cli
