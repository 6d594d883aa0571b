#pragma once
// The command line's way to a live database: the connection factory that
// turns a server address into an open connection (replaceable, so that tests
// can hand out scripted connections), and the console the interactive
// commands read their answers from.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "cli/server_url.h"
#include "db/connection.h"

namespace dbv::cli {

// Opens a connection to the address's database with the password, or throws
// with the server's or the driver's message.
using LiveConnectionFactory =
    std::function<std::unique_ptr<TDbConnection>(const TServerUrl& address, const std::string& password)>;

// The factory the commands connect with: by default the ODBC connection.
LiveConnectionFactory& LiveConnections();

// Opens the address's database through LiveConnections(). A failure throws
// std::runtime_error with one line: "cannot connect to user@host/database: "
// and, where the driver's message tells it, the cause in the words of the
// guide's troubleshooting (login failed, login time-out, unknown host,
// connection refused), then the driver's message.
std::unique_ptr<TDbConnection> ConnectLive(const TServerUrl& url, const std::string& password);

// The cause of a failed connection in the guide's words, or empty.
std::string ConnectionCause(const TServerUrl& url, const std::string& message, const std::string& sqlState);

// Where interactive questions are answered.
struct Console {
  std::istream* in = nullptr;  // nullptr: standard input
  bool interactive = false;    // a terminal sits on the input
};
// Standard input, interactive when it is a terminal. Tests replace it.
Console& CommandConsole();

// Reads one line; false at the end of input.
bool ReadAnswerLine(const Console& console, std::string& line);
// A yes/no question on the console: "y" or "yes" (any case) is yes.
bool AskYesNo(const Console& console, std::ostream& prompt, const std::string& question);

}  // namespace dbv::cli
