#pragma once
// A live side on the command line: mssql://[user@]host[:port][/database]
// with the options ?tds=7.0|7.1, ?integrated=1 and ?instance=NAME (joined by
// "&"), and the password that goes with it, which never comes from the
// command line itself.

#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "db/odbc_connection.h"

namespace dbv::cli {

struct TServerUrl {
  std::string UserName;
  std::string Host;
  std::string Port;
  std::string Instance;
  std::string Database;  // as written, without brackets; empty when not given
  bool IntegratedSecurity = false;
  TTdsVersion TdsVersion = TTdsVersion::tvAuto;
  // Not part of the URL: set from a command's --login-timeout.
  int LoginTimeoutSeconds = 15;

  // The server as the product's connection string names it: "host",
  // "host,port" or "host\instance".
  std::string ServerName() const;
  // "user@host[,port]" for messages (never a password).
  std::string Label() const;
};

bool IsServerUrl(std::string_view text);

// Throws std::invalid_argument with a message naming what is wrong.
TServerUrl ParseServerUrl(std::string_view text);

// Declares --login-timeout SECONDS on a command that may connect to a server.
void AddLoginTimeoutOption(CLI::App& sub, int& seconds);

// The password for the side: none with integrated security; else the
// environment variable `passwordEnv` when given (an error when it is not
// set); else asked on the terminal without echo; else an error naming
// `passwordOption`, the command's option for the variable.
std::string ResolvePassword(const TServerUrl& url, const std::string& passwordEnv, Streams& io,
                            std::string_view passwordOption = "--password-env");

}  // namespace dbv::cli
