#pragma once
// Connection strings of "name=value;" pairs. A value may be enclosed in " or
// ' (that quote doubled inside), so that it may hold ";" or keep blanks at
// its ends.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dbv {

class TDbConnection;

// The pairs in order, names trimmed and lower-cased (ASCII), values trimmed
// unless quoted. Text without "=" up to the next ";" is skipped.
std::vector<std::pair<std::string, std::string>> SplitConnectionString(std::string_view text);

// The value as a connection string holds it: as is, or enclosed in " (with
// " doubled) when it holds ";", starts with a quote or has blanks at its ends.
std::string ConnectionStringValue(std::string_view value);

// What the product's connection string names, split into its parts.
struct TServerAddress {
  std::string Host;
  std::string Port;      // empty: the driver's default (1433)
  std::string Instance;  // named instance ("host\instance"), resolved by the driver
  std::string Database;
  std::string UserName;
  std::string Password;
  bool IntegratedSecurity = false;
};

// Splits a connection string of "name=value;" pairs (names case-insensitive,
// values may be quoted with " or ') into the server address. "Data Source" is
// "host", "host,port" or "host\instance". Throws EDatabaseError for a string
// without a data source or with a malformed port.
TServerAddress ParseServerAddress(std::string_view connectionString);

// The product's connection string for a server, database and credentials:
// names without the brackets that enclose them, the password as typed.
std::string BuildConnectionString(std::string_view serverName, std::string_view databaseName,
                                  std::string_view userName, std::string_view password, bool integratedSecurity);
// Whether a connection string names that server, database and credentials.
bool ConnectionMatches(std::string_view connectionString, std::string_view serverName,
                       std::string_view databaseName, std::string_view userName, std::string_view password,
                       bool integratedSecurity);
// Opens the connection with the built string unless it is open and matches already.
void OpenServerConnection(TDbConnection& connection, std::string_view serverName, std::string_view databaseName,
                          std::string_view userName, std::string_view password, bool integratedSecurity);

}  // namespace dbv
