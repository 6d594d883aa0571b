/*
 * Builds and runs the command line. Each command registers itself in a shared list while static
 * objects are constructed. RunCli copies that list, sorts it by name, makes each entry a CLI11
 * subcommand whose setup returns the action to run, and adds a `help` command. After parsing, help
 * and version requests print and return 0, and parse errors print with a command prefix and return
 * 2. Otherwise the chosen subcommand's action runs, and any exception it throws becomes status 2.
 * The file helpers read or write a whole file and report the system's reason when that fails.
 */
#include "cli/command.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "dbv/version.h"

namespace dbv::cli {

// A function-local static, so registrars in other files, constructed in no fixed order during
// static initialisation, find the list built on first use.
std::vector<CommandInfo>& CommandRegistry() {
  static std::vector<CommandInfo> registry;
  return registry;
}

CommandRegistrar::CommandRegistrar(std::string name, std::string description, CommandSetup setup) {
  // Registration only appends; nothing here checks for a repeated name.
  CommandRegistry().push_back({std::move(name), std::move(description), std::move(setup)});
}

namespace {

// The system's reason for a failed open, read or write of `path`.
std::string FileErrorReason(const std::string& path, int error) {
  // A directory always gets the "is a directory" message, whatever errno holds; an errno of 0
  // means the stream failed without a system error.
  if (std::filesystem::is_directory(path)) return std::make_error_code(std::errc::is_a_directory).message();
  return error ? std::generic_category().message(error) : std::string("input/output error");
}

}  // namespace

void WriteTextFile(const std::string& path, const std::string& text) {
  // Cleared so that a value left by an earlier call is not reported as the reason for this
  // failure.
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file << text;
  // The close is checked too, so text that fails to flush at close raises an error instead of
  // leaving a short file.
  if (file) file.close();
  if (!file) throw std::runtime_error("cannot write " + path + ": " + FileErrorReason(path, errno));
}

std::string ReadTextFile(const std::string& path) {
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  // A directory is never read; the next line throws for it even when the open succeeded.
  if (file && !std::filesystem::is_directory(path)) content << file.rdbuf();
  if (!file || file.bad() || std::filesystem::is_directory(path))
    throw std::runtime_error("cannot read " + path + ": " + FileErrorReason(path, errno));
  std::string text = content.str();
  // Drops the three bytes of a UTF-8 byte-order mark, so a file saved with one reads the same as
  // without.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

// The numbers are the ExitCode values of command.h and must stay in step with them.
const char* const kExitStatusHelp =
    "Exit status: 0 done (nothing differs), 1 differences found, 2 error, 3 values needed,\n"
    "4 something differing left out (script --strict), 5 the script does not verify (verify,\n"
    "script --verify), 6 the script destroys or may lose data (script --block-on-data-loss).\n";

namespace {

// The help's last lines: where the option sets are listed, for a command
// that takes them, and the exit statuses.
std::string CommandFooter(CLI::App& sub) {
  std::string footer;
  // Only a command whose setup declared --compare-options gets this pointer, so the footer must be
  // built after the setup has run.
  if (sub.get_option_no_throw("--compare-options"))
    footer = "`dbveltrix-cli options` lists every compare, script and encryption option with its default and "
             "effect.\n";
  return footer + kExitStatusHelp;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"DBVeltrix: compare and synchronise SQL Server 7.0/2000 schemas", "dbveltrix-cli"};
  app.set_version_flag("--version", std::string(kProductName) + " " + kVersion);
  // At most one command; none is allowed and prints the main help.
  app.require_subcommand(0, 1);

  // A copy is sorted, so the shared registry keeps its order while help and actions follow the
  // names.
  auto commands = CommandRegistry();
  std::sort(commands.begin(), commands.end(),
            [](const CommandInfo& a, const CommandInfo& b) { return a.name < b.name; });
  app.footer(kExitStatusHelp);
  std::vector<std::pair<CLI::App*, CommandAction>> actions;
  for (auto& command : commands) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    actions.emplace_back(sub, command.setup(*sub));
    sub->footer(CommandFooter(*sub));
  }
  std::string helpTopic;
  CLI::App* help = app.add_subcommand("help", "Show the help of the program or of one command");
  help->add_option("COMMAND", helpTopic, "The command");
  help->footer(kExitStatusHelp);

  // Taken before parsing and reused by `help`, by --help without a command and when no command is
  // given.
  const std::string mainHelp = app.help();
  // The command being parsed, for the prefix of its messages.
  const auto prefix = [&app]() {
    // Returns on the first command given. For example, a parse error in `compare` gives
    // "dbveltrix-cli compare: ...".
    for (CLI::App* sub : app.get_subcommands()) return "dbveltrix-cli " + sub->get_name() + ": ";
    return std::string("dbveltrix-cli: ");
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    // --help after a command shows that command's help.
    out << (chosen.empty() ? mainHelp : chosen.front()->help());
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    err << prefix() << e.what() << '\n';
    return kExitError;
  }
  if (help->parsed()) {
    if (helpTopic.empty()) {
      out << mainHelp;
      return kExitOk;
    }
    // Only registered commands are looked up, so `help help` reports an unknown command.
    for (auto& [sub, action] : actions)
      if (sub->get_name() == helpTopic) {
        out << sub->help();
        return kExitOk;
      }
    err << "dbveltrix-cli help: unknown command \"" << helpTopic << "\"\n";
    return kExitError;
  }

  Streams streams{out, err};
  for (auto& [sub, action] : actions) {
    if (sub->parsed()) {
      try {
        // At most one command is parsed, so at most one action runs.
        return action(streams);
      } catch (const std::exception& e) {
        err << "dbveltrix-cli " << sub->get_name() << ": " << e.what() << '\n';
        return kExitError;
      }
    }
  }
  out << mainHelp;
  return kExitOk;
}

}  // namespace dbv::cli
