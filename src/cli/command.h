#pragma once
// Sub-command registry of dbveltrix-cli. A command file defines a
// CommandRegistrar at namespace scope; main() builds the CLI11 app from all of
// them in name order.

#include <CLI/CLI.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace dbv::cli {

// Exit statuses shared by the commands.
enum ExitCode : int {
  kExitOk = 0,
  kExitDifferent = 1,  // compare: differences found; execute: stopped
  kExitError = 2,      // usage, input or connection error
  kExitMissingValues = 3,
  kExitStrictOmissions = 4,  // script --strict: something differing was left out
  kExitNotVerified = 5,      // verify, script --verify: the script does not make the target equal
  kExitDataLoss = 6,         // script --block-on-data-loss: the script destroys or may lose data
};

struct Streams {
  std::ostream& out;
  std::ostream& err;
};

// The action run when a sub-command was chosen; returns the exit status.
using CommandAction = std::function<int(Streams&)>;
// Declares the sub-command's options and flags on `sub` (whose variables the
// setup keeps alive, e.g. in a shared_ptr captured by the action) and returns
// its action.
using CommandSetup = std::function<CommandAction(CLI::App& sub)>;

struct CommandInfo {
  std::string name;
  std::string description;
  CommandSetup setup;
};

std::vector<CommandInfo>& CommandRegistry();

struct CommandRegistrar {
  CommandRegistrar(std::string name, std::string description, CommandSetup setup);
};

// Writes `text` to the file at `path` (created or truncated); throws
// std::runtime_error naming the path and the system's reason.
void WriteTextFile(const std::string& path, const std::string& text);

// The content of the text file at `path`, a UTF-8 byte-order mark dropped;
// throws std::runtime_error naming the path and the system's reason (or that
// it is a directory).
std::string ReadTextFile(const std::string& path);

// The exit statuses as the commands' help lists them.
extern const char* const kExitStatusHelp;

// Runs the program on argv with the given streams; returns the exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace dbv::cli
