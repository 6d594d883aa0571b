#pragma once
// Live server targets of the command line: the address form
// `mssql://[user@]host[:port]/database[?name=value&...]`, the connection
// factory that turns an address into an open connection, and the console the
// interactive commands read answers and passwords from.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/connection.h"

namespace dbv::cli {

struct TargetAddress {
  std::string user;  // empty: a trusted login
  std::string host;
  int port = 0;  // 0: the default port
  std::string database;
  std::vector<std::pair<std::string, std::string>> options;

  // host[:port]/database, for messages (never the password).
  std::string Display() const;
};

bool IsTargetAddress(std::string_view text);
// Throws std::invalid_argument naming what is wrong with the address.
TargetAddress ParseTargetAddress(std::string_view text);

// Opens a connection to the address with the password, or throws with the
// server's or the library's message.
using LiveConnectionFactory =
    std::function<std::unique_ptr<TDbConnection>(const TargetAddress& address, const std::string& password)>;

// The factory the commands connect with. A build without live connections
// keeps the default, which fails with a message saying so; the live
// connection layer (and tests) replace it.
LiveConnectionFactory& LiveConnections();
// The factory of a build without live connections.
LiveConnectionFactory UnavailableLiveConnections();
inline constexpr std::string_view kNoLiveConnections = "live connections are not available in this build";

// Where interactive questions are answered.
struct Console {
  std::istream* in = nullptr;  // nullptr: standard input
  bool interactive = false;    // a terminal sits on the input
  bool realTerminal = false;   // the input is the process's terminal (echo can be switched off)
};
// Standard input, interactive when it is a terminal. Tests replace it.
Console& CommandConsole();

// Reads one line; false at the end of input.
bool ReadAnswerLine(const Console& console, std::string& line);
// A yes/no question on the console: "y" or "yes" (any case) is yes.
bool AskYesNo(const Console& console, std::ostream& prompt, const std::string& question);
// Reads a password without echo on a real terminal.
std::string ReadPassword(const Console& console, std::ostream& prompt, const std::string& question);

}  // namespace dbv::cli
