#include "cli/live_target.h"

#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <iostream>
#include <stdexcept>

#include "model/text.h"

namespace dbv::cli {
namespace {

constexpr std::string_view kScheme = "mssql://";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes decoded; a malformed escape is an error.
std::string Unescape(std::string_view text, const char* what) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) throw std::invalid_argument(std::string("bad %-escape in the ") + what);
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

int ParsePort(std::string_view text) {
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || port < 1 || port > 65535)
    throw std::invalid_argument("bad port \"" + std::string(text) + "\" (1 to 65535)");
  return port;
}

void ParseOptions(std::string_view query, TargetAddress& address) {
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view item = query.substr(0, amp);
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0)
      throw std::invalid_argument("bad option \"" + std::string(item) + "\" (name=value)");
    address.options.emplace_back(Unescape(item.substr(0, eq), "option"), Unescape(item.substr(eq + 1), "option"));
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
  }
}

struct EchoOff {
  explicit EchoOff(bool active) : active_(active && tcgetattr(STDIN_FILENO, &saved_) == 0) {
    if (!active_) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  ~EchoOff() {
    if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  termios saved_{};
  bool active_;
};

}  // namespace

std::string TargetAddress::Display() const {
  std::string text = host;
  if (port != 0) text += ":" + std::to_string(port);
  return text + "/" + database;
}

bool IsTargetAddress(std::string_view text) { return StartsWith(AsciiLower(text.substr(0, kScheme.size())), kScheme); }

TargetAddress ParseTargetAddress(std::string_view text) {
  const std::string shown(text);
  if (!IsTargetAddress(text))
    throw std::invalid_argument("target \"" + shown + "\" is not of the form mssql://[user@]host[:port]/database");
  std::string_view rest = text.substr(kScheme.size());
  TargetAddress address;
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    ParseOptions(rest.substr(question + 1), address);
    rest = rest.substr(0, question);
  }
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos || slash + 1 == rest.size())
    throw std::invalid_argument("target \"" + shown + "\" names no database (mssql://[user@]host[:port]/database)");
  address.database = Unescape(rest.substr(slash + 1), "database name");
  std::string_view authority = rest.substr(0, slash);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    address.user = Unescape(authority.substr(0, at), "user name");
    authority = authority.substr(at + 1);
  }
  if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    address.port = ParsePort(authority.substr(colon + 1));
    authority = authority.substr(0, colon);
  }
  if (authority.empty()) throw std::invalid_argument("target \"" + shown + "\" names no host");
  address.host = Unescape(authority, "host name");
  return address;
}

LiveConnectionFactory UnavailableLiveConnections() {
  return [](const TargetAddress&, const std::string&) -> std::unique_ptr<TDbConnection> {
    throw EDatabaseError(std::string(kNoLiveConnections));
  };
}

LiveConnectionFactory& LiveConnections() {
  static LiveConnectionFactory factory = UnavailableLiveConnections();
  return factory;
}

Console& CommandConsole() {
  static Console console{nullptr, isatty(STDIN_FILENO) == 1, isatty(STDIN_FILENO) == 1};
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

std::string ReadPassword(const Console& console, std::ostream& prompt, const std::string& question) {
  prompt << question << std::flush;
  std::string password;
  {
    EchoOff quiet(console.realTerminal && console.in == nullptr);
    if (!ReadAnswerLine(console, password)) password.clear();
  }
  prompt << '\n';
  return password;
}

}  // namespace dbv::cli
