// `dbveltrix-cli databases mssql://user@host[:port] [--password-env VAR]`:
// the databases of a server that the catalogue would list, one per line.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "cli/live_target.h"
#include "cli/server_url.h"
#include "connections/server_databases.h"
#include "db/connection_string.h"
#include "db/odbc_connection.h"

namespace dbv::cli {
namespace {

// Filled by CLI11 while the arguments are parsed; loginTimeout keeps 15 unless
// AddLoginTimeoutOption's option overrides it.
struct DatabasesOptions {
  std::string server;
  std::string passwordEnv;
  int loginTimeout = 15;
};

// Parses the server URL, gets the password, opens a server-level connection and prints the
// database names that ListServerDatabases returns.
int RunDatabases(const DatabasesOptions& options, Streams& io) {
  const TServerUrl url = ParseServerUrl(options.server);
  const std::string password = ResolvePassword(url, options.passwordEnv, io);
  TOdbcSettings settings;
  settings.TdsVersion = url.TdsVersion;
  settings.LoginTimeoutSeconds = options.loginTimeout;
  TOdbcConnection connection(settings);
  try {
    // The database is always master, because the URL of this command names only a server.
    OpenServerConnection(connection, url.ServerName(), "master", url.UserName, password, url.IntegratedSecurity);
  } catch (const EServerError& error) {
    const std::string cause = ConnectionCause(url, error.what(), error.SqlState());
    // With no known cause the original EServerError is rethrown unchanged, so its own type and
    // message reach the caller.
    if (cause.empty()) throw;
    // Example: a known cause gives "cannot connect to <label>: <cause> (<driver text>)", keeping
    // the driver's text after the explanation.
    throw std::runtime_error("cannot connect to " + url.Label() + ": " + cause + " (" + error.what() + ")");
  }
  // One bare name per line, with no header, in the order ListServerDatabases gives.
  for (const std::string& name : ListServerDatabases(connection)) io.out << name << '\n';
  return kExitOk;
}

const CommandRegistrar kDatabasesCommand{
    "databases", "List the databases of a server", [](CLI::App& sub) -> CommandAction {
      // CLI11 writes into the struct's fields after setup returns, so the struct lives in a
      // shared_ptr that the returned action also captures.
      auto options = std::make_shared<DatabasesOptions>();
      sub.add_option("server", options->server, "mssql://[user@]host[:port] (options ?tds=7.0|7.1, ?integrated=1,"
                                                 " ?instance=NAME)")
          ->required();
      sub.add_option("--password-env", options->passwordEnv,
                     "Environment variable that holds the password (else it is asked on the terminal)");
      AddLoginTimeoutOption(sub, options->loginTimeout);
      return [options](Streams& io) { return RunDatabases(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
