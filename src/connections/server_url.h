#pragma once
// A live database named by an address: mssql://[user@]host[:port][/database]
// with the options ?tds=7.0|7.1, ?integrated=1 and ?instance=NAME (joined by
// "&"). A password is never part of it.

#include <stdexcept>
#include <string>
#include <string_view>

#include "db/odbc_connection.h"

namespace dbv {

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

}  // namespace dbv
