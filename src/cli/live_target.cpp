/*
 * Connects the command line to live servers and asks questions on the console. LiveConnections
 * holds a replaceable factory whose default opens an ODBC connection from the address. ConnectLive
 * calls that factory and treats a null or closed result as a failure. It rewrites any exception
 * into one line that leads with the cause ConnectionCause finds in the driver's message and SQL
 * state. CommandConsole, ReadAnswerLine and AskYesNo read answers from standard input or a
 * replacement stream.
 */
#include "cli/live_target.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <iostream>

#include "db/connection_string.h"
#include "db/odbc_connection.h"
#include "model/text.h"
#include "reader/database.h"

namespace dbv::cli {

LiveConnectionFactory& LiveConnections() {
  // Built on first call; a factory assigned through the returned reference serves every later
  // ConnectLive.
  static LiveConnectionFactory factory = [](const TServerUrl& url,
                                            const std::string& password) -> std::unique_ptr<TDbConnection> {
    TOdbcSettings settings;
    settings.TdsVersion = url.TdsVersion;
    settings.LoginTimeoutSeconds = url.LoginTimeoutSeconds;
    auto connection = std::make_unique<TOdbcConnection>(settings);
    OpenServerConnection(*connection, url.ServerName(), url.Database, url.UserName, password, url.IntegratedSecurity);
    return connection;
  };
  return factory;
}

namespace {

bool Contains(const std::string& text, std::string_view part) {
  // A substring test that ignores ASCII case on both sides.
  return AsciiLower(text).find(AsciiLower(std::string(part))) != std::string::npos;
}

bool HostResolves(const std::string& host) {
  addrinfo* found = nullptr;
  // Only the status is used; any result list is freed.
  const int status = ::getaddrinfo(host.c_str(), nullptr, nullptr, &found);
  if (found) ::freeaddrinfo(found);
  return status == 0;
}

// A message of several lines on one.
std::string OneLine(std::string text) {
  // CRLF is replaced before a lone CR, so "a\r\nb" becomes "a; b", not "a; ; b"; trailing line
  // ends are dropped so no "; " ends the text.
  text = ReplaceAll(ReplaceAll(text, "\r\n", "\n"), "\r", "\n");
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return ReplaceAll(text, "\n", "; ");
}

}  // namespace

std::string ConnectionCause(const TServerUrl& url, const std::string& message, const std::string& sqlState) {
  // Checked in order, and the first match wins: login failure, then time-out, then an unreachable
  // server.
  if (Contains(message, "login failed"))
    return "login failed: check the user name and the password variable (--password-env names the variable, not "
           "the password)";
  if (sqlState == "HYT00" || Contains(message, "timeout expired") || Contains(message, "time-out"))
    return "login time-out: the server did not answer within " + std::to_string(url.LoginTimeoutSeconds) +
           " seconds (--login-timeout)";
  const bool unreachable = sqlState == "08001" || Contains(message, "unable to connect") ||
                           Contains(message, "connection refused") || Contains(message, "server is unavailable");
  // Empty when nothing is recognised; ConnectLive then shows the driver's message alone.
  if (!unreachable) return {};
  // The host is looked up only for an unreachable server; a name that does not resolve is reported
  // as unknown.
  if (!url.Host.empty() && !HostResolves(url.Host)) return "unknown host " + url.Host + ": check the name";
  return "connection refused: check the name and the port (1433 unless the server listens elsewhere; a named "
         "instance is found through UDP port 1434)";
}

std::unique_ptr<TDbConnection> ConnectLive(const TServerUrl& url, const std::string& password) {
  try {
    std::unique_ptr<TDbConnection> connection = LiveConnections()(url, password);
    // Thrown inside the try, so it gets the same one-line rewrite as a driver failure.
    if (connection == nullptr || !connection->IsOpen()) throw EDatabaseError("the connection did not open");
    return connection;
  } catch (const std::exception& error) {
    const auto* server = dynamic_cast<const EServerError*>(&error);
    const std::string message = OneLine(error.what());
    // Only EServerError supplies a SQL state; for other exceptions the cause rests on the message
    // words alone.
    const std::string cause = ConnectionCause(url, message, server ? server->SqlState() : std::string());
    throw std::runtime_error("cannot connect to " + url.Label() + "/" + url.Database + ": " +
                             (cause.empty() ? message : cause + " (" + message + ")"));
  }
}

Console& CommandConsole() {
  // Whether input is interactive is decided once, from isatty on standard input at the first call.
  static Console console{nullptr, isatty(STDIN_FILENO) == 1};
  return console;
}

bool ReadAnswerLine(const Console& console, std::string& line) {
  std::istream& in = console.in != nullptr ? *console.in : std::cin;
  if (!std::getline(in, line)) return false;
  // Drops the CR of an answer typed with CRLF line ends.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool AskYesNo(const Console& console, std::ostream& prompt, const std::string& question) {
  prompt << question << " [y/n] " << std::flush;
  std::string answer;
  // End of input counts as no; the line end keeps later output off the prompt line.
  if (!ReadAnswerLine(console, answer)) {
    prompt << '\n';
    return false;
  }
  // Trimmed and lower-cased, so " Yes " is yes and anything else is no.
  const std::string word = AsciiLower(Trim(answer));
  return word == "y" || word == "yes";
}

}  // namespace dbv::cli
