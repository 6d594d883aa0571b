#include "cli/command.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <ostream>

#include "dbv/version.h"

namespace dbv::cli {

std::vector<CommandInfo>& CommandRegistry() {
  static std::vector<CommandInfo> registry;
  return registry;
}

CommandRegistrar::CommandRegistrar(std::string name, std::string description, CommandSetup setup) {
  CommandRegistry().push_back({std::move(name), std::move(description), std::move(setup)});
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"DBVeltrix: compare and synchronise SQL Server 7.0/2000 schemas", "dbveltrix-cli"};
  app.set_version_flag("--version", std::string(kProductName) + " " + kVersion);
  app.require_subcommand(0, 1);

  auto commands = CommandRegistry();
  std::sort(commands.begin(), commands.end(),
            [](const CommandInfo& a, const CommandInfo& b) { return a.name < b.name; });
  std::vector<std::pair<CLI::App*, CommandAction>> actions;
  for (auto& command : commands) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    actions.emplace_back(sub, command.setup(*sub));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    err << "dbveltrix-cli: " << e.what() << '\n';
    return kExitError;
  }

  Streams streams{out, err};
  for (auto& [sub, action] : actions) {
    if (sub->parsed()) {
      try {
        return action(streams);
      } catch (const std::exception& e) {
        err << "dbveltrix-cli " << sub->get_name() << ": " << e.what() << '\n';
        return kExitError;
      }
    }
  }
  out << app.help();
  return kExitOk;
}

}  // namespace dbv::cli
