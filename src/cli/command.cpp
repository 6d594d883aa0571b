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

#include "cli/output.h"
#include "dbv/version.h"

namespace dbv::cli {

std::vector<CommandInfo>& CommandRegistry() {
  static std::vector<CommandInfo> registry;
  return registry;
}

CommandRegistrar::CommandRegistrar(std::string name, std::string description, CommandSetup setup)
    : CommandRegistrar(std::move(name), std::move(description), PlainExitStatuses(), std::move(setup)) {}

CommandRegistrar::CommandRegistrar(std::string name, std::string description, ExitStatuses statuses,
                                   CommandSetup setup) {
  CommandRegistry().push_back({std::move(name), std::move(description), std::move(setup), std::move(statuses)});
}

const ExitStatuses& PlainExitStatuses() {
  static const ExitStatuses statuses = {{kExitOk, "done"}, {kExitError, "error"}};
  return statuses;
}

const ExitStatuses& EveryExitStatus() {
  static const ExitStatuses statuses = {
      {kExitOk, "done (nothing differs)"},
      {kExitDifferent, "differences found (compare, diff), stopped before the end (execute)"},
      {kExitError, "error"},
      {kExitMissingValues, "values needed, no script written (script)"},
      {kExitStrictOmissions, "something differing left out (script --strict)"},
      {kExitNotVerified, "the script does not verify (verify, script --verify)"},
  };
  return statuses;
}

std::string ExitStatusText(const ExitStatuses& statuses) {
  std::string text = "Exit status:";
  for (std::size_t i = 0; i < statuses.size(); ++i)
    text += (i ? ", " : " ") + std::to_string(statuses[i].code) + " " + statuses[i].meaning;
  return text + ".\n";
}

std::string FileErrorReason(const std::string& path, int error) {
  if (std::filesystem::is_directory(path)) return std::make_error_code(std::errc::is_a_directory).message();
  return error ? std::generic_category().message(error) : std::string("input/output error");
}

std::string ReadTextFile(const std::string& path) {
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  if (file && !std::filesystem::is_directory(path)) content << file.rdbuf();
  if (!file || file.bad() || std::filesystem::is_directory(path))
    throw std::runtime_error("cannot read " + path + ": " + FileErrorReason(path, errno));
  std::string text = content.str();
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

namespace {

// The commands, for the message about an unknown one.
std::string CommandNames(CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
    names.push_back(sub->get_name());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

bool IsCommand(CLI::App& app, const std::string& word) {
  return !app.get_subcommands([&word](const CLI::App* sub) { return sub->get_name() == word; }).empty();
}

// Arguments the command does not take. Only option names are shown: any
// other word may be a password given where it does not belong.
std::string UnexpectedArguments(const std::vector<std::string>& extras) {
  std::string options;
  std::size_t others = 0;
  for (const std::string& extra : extras) {
    if (extra.size() > 1 && extra[0] == '-')
      options += (options.empty() ? "" : ", ") + extra.substr(0, extra.find('='));
    else
      ++others;
  }
  std::string text = options.empty() ? std::string() : "unexpected option " + options;
  if (others == 0) return text.empty() ? "unexpected arguments" : text;
  const std::string count = std::to_string(others) + (others == 1 ? " unexpected argument" : " unexpected arguments");
  return (text.empty() ? count : text + " and " + count) + " (not shown: it may be a password)";
}

// The help's last lines: where the option sets are listed, for a command
// that takes them, and the exit statuses the command can return.
std::string CommandFooter(CLI::App& sub, const ExitStatuses& statuses) {
  std::string footer;
  if (sub.get_option_no_throw("--compare-options"))
    footer = "`dbveltrix-cli options` lists every compare, script and encryption option with its default and "
             "effect.\n";
  return footer + ExitStatusText(statuses);
}

// The status of a command that ran: an error when standard output did not
// take all it was given.
int Finished(std::ostream& out, std::ostream& err, const std::string& prefix, int status) {
  const std::string failure = StandardOutputFailure(out);
  if (failure.empty()) return status;
  err << prefix << failure << '\n';
  return kExitError;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"DBVeltrix: compare and synchronise SQL Server 7.0/2000 schemas", "dbveltrix-cli"};
  app.set_version_flag("--version", std::string(kProductName) + " " + kVersion);
  app.require_subcommand(0, 1);

  auto commands = CommandRegistry();
  std::sort(commands.begin(), commands.end(),
            [](const CommandInfo& a, const CommandInfo& b) { return a.name < b.name; });
  app.footer(ExitStatusText(EveryExitStatus()));
  std::vector<std::pair<CLI::App*, CommandAction>> actions;
  for (auto& command : commands) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    actions.emplace_back(sub, command.setup(*sub));
    sub->footer(CommandFooter(*sub, command.statuses));
  }
  std::string helpTopic;
  CLI::App* help = app.add_subcommand("help", "Show the help of the program or of one command");
  help->add_option("COMMAND", helpTopic, "The command");
  help->footer(ExitStatusText(PlainExitStatuses()));

  const std::string mainHelp = app.help();
  // The command being parsed, for the prefix of its messages.
  const auto prefix = [&app]() {
    for (CLI::App* sub : app.get_subcommands()) return "dbveltrix-cli " + sub->get_name() + ": ";
    return std::string("dbveltrix-cli: ");
  };
  if (argc > 1 && argv[1][0] != '-' && !IsCommand(app, argv[1])) {
    err << "dbveltrix-cli: unknown command \"" << argv[1] << "\"; commands: " << CommandNames(app) << "\n";
    return kExitError;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    out << (chosen.empty() ? mainHelp : chosen.front()->help());
    return Finished(out, err, prefix(), kExitOk);
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
    return Finished(out, err, prefix(), kExitOk);
  } catch (const CLI::ExtrasError& e) {
    err << prefix() << UnexpectedArguments(app.remaining(true)) << '\n';
    return kExitError;
  } catch (const CLI::ParseError& e) {
    err << prefix() << e.what() << '\n';
    return kExitError;
  }
  if (help->parsed()) {
    if (helpTopic.empty()) {
      out << mainHelp;
      return Finished(out, err, "dbveltrix-cli help: ", kExitOk);
    }
    for (auto& [sub, action] : actions)
      if (sub->get_name() == helpTopic) {
        out << sub->help();
        return Finished(out, err, "dbveltrix-cli help: ", kExitOk);
      }
    err << "dbveltrix-cli help: unknown command \"" << helpTopic << "\"; commands: " << CommandNames(app) << "\n";
    return kExitError;
  }

  Streams streams{out, err};
  for (auto& [sub, action] : actions) {
    if (sub->parsed()) {
      int status = kExitError;
      try {
        status = action(streams);
      } catch (const std::exception& e) {
        err << "dbveltrix-cli " << sub->get_name() << ": " << e.what() << '\n';
        return kExitError;
      }
      return Finished(out, err, "dbveltrix-cli " + sub->get_name() + ": ", status);
    }
  }
  out << mainHelp;
  return Finished(out, err, "dbveltrix-cli: ", kExitOk);
}

}  // namespace dbv::cli
