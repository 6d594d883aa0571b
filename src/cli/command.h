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

// An exit status and what it means for one command, as its help lists it.
struct ExitStatus {
  int code;
  std::string meaning;
};
using ExitStatuses = std::vector<ExitStatus>;
// 0 done, 2 error: the statuses of a command that reports nothing else.
const ExitStatuses& PlainExitStatuses();
// Every status the program returns, as its own help lists them.
const ExitStatuses& EveryExitStatus();
// "Exit status: 0 done, 2 error." and a line end.
std::string ExitStatusText(const ExitStatuses& statuses);

struct CommandInfo {
  std::string name;
  std::string description;
  CommandSetup setup;
  ExitStatuses statuses;  // those the command can return, for its help
};

std::vector<CommandInfo>& CommandRegistry();

struct CommandRegistrar {
  // A command that returns only the plain statuses.
  CommandRegistrar(std::string name, std::string description, CommandSetup setup);
  CommandRegistrar(std::string name, std::string description, ExitStatuses statuses, CommandSetup setup);
};

// The system's reason for a failed open, read or write of `path` with the
// error number `error` ("Is a directory" for a directory).
std::string FileErrorReason(const std::string& path, int error);

// The content of the text file at `path`, a UTF-8 byte-order mark dropped;
// throws std::runtime_error naming the path and the system's reason (or that
// it is a directory).
std::string ReadTextFile(const std::string& path);

// Runs the program on argv with the given streams; returns the exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace dbv::cli
