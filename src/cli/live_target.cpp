#include "cli/live_target.h"

#include <unistd.h>

#include <iostream>

#include "db/connection_string.h"
#include "db/odbc_connection.h"
#include "model/text.h"
#include "reader/database.h"

namespace dbv::cli {

LiveConnectionFactory& LiveConnections() {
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

Console& CommandConsole() {
  static Console console{nullptr, isatty(STDIN_FILENO) == 1};
  return console;
}

bool ReadAnswerLine(const Console& console, std::string& line) {
  std::istream& in = console.in != nullptr ? *console.in : std::cin;
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool AskYesNo(const Console& console, std::ostream& prompt, const std::string& question) {
  prompt << question << " [y/n] " << std::flush;
  std::string answer;
  if (!ReadAnswerLine(console, answer)) {
    prompt << '\n';
    return false;
  }
  const std::string word = AsciiLower(Trim(answer));
  return word == "y" || word == "yes";
}

}  // namespace dbv::cli
