#include "cli/server_url.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <ostream>

namespace dbv::cli {

namespace {

constexpr std::string_view kScheme = "mssql://";

bool StartsWithScheme(std::string_view text) { return text.substr(0, kScheme.size()) == kScheme; }

bool IsDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes decoded (so names may hold "/", "@", "?" or blanks).
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%') {
      const int hi = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
      const int lo = hi >= 0 ? HexDigit(text[i + 2]) : -1;
      if (lo < 0) throw std::invalid_argument("bad %-escape in \"" + std::string(text) + "\"");
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

void ApplyOption(TServerUrl& url, std::string_view option) {
  const std::size_t eq = option.find('=');
  const std::string name(option.substr(0, eq));
  const std::string value = eq == std::string_view::npos ? "" : Decode(option.substr(eq + 1));
  if (name == "tds" && (value == "7.0" || value == "7.1")) {
    url.TdsVersion = value == "7.0" ? TTdsVersion::tv70 : TTdsVersion::tv71;
  } else if (name == "integrated" && (value == "1" || value == "0" || value == "true" || value == "false")) {
    url.IntegratedSecurity = value == "1" || value == "true";
  } else if (name == "instance" && !value.empty()) {
    url.Instance = value;
  } else {
    throw std::invalid_argument("unknown option \"" + std::string(option) +
                                "\" (known: tds=7.0|7.1, integrated=1|0, instance=NAME)");
  }
}

void SetHostAndPort(TServerUrl& url, std::string_view authority) {
  const std::size_t colon = authority.rfind(':');
  url.Host = Decode(authority.substr(0, colon));
  if (colon != std::string_view::npos) {
    url.Port = std::string(authority.substr(colon + 1));
    if (!IsDigits(url.Port) || url.Port.size() > 5 || std::stoi(url.Port) == 0 || std::stoi(url.Port) > 65535)
      throw std::invalid_argument("\"" + url.Port + "\" is no port number");
  }
  if (url.Host.empty()) throw std::invalid_argument("no host");
}

// The text for messages: a password written into it (user:password@) shows as "***".
std::string Masked(std::string_view text) {
  std::string out(text);
  const std::size_t start = StartsWithScheme(text) ? kScheme.size() : 0;
  const std::size_t at = out.find('@', start);
  const std::size_t colon = out.find(':', start);
  const std::size_t slash = out.find('/', start);
  if (at != std::string::npos && colon < at && (slash == std::string::npos || at < slash))
    out.replace(colon + 1, at - colon - 1, "***");
  return out;
}

}  // namespace

bool IsServerUrl(std::string_view text) { return StartsWithScheme(text); }

TServerUrl ParseServerUrl(std::string_view text) {
  const std::string whole = Masked(text);
  try {
    if (!IsServerUrl(text)) throw std::invalid_argument("it does not start with mssql://");
    std::string_view rest = text.substr(kScheme.size());
    TServerUrl url;
    const std::size_t query = rest.find('?');
    std::string_view options = query == std::string_view::npos ? std::string_view() : rest.substr(query + 1);
    rest = rest.substr(0, query);
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    if (slash != std::string_view::npos) {
      std::string_view path = rest.substr(slash + 1);
      if (!path.empty() && path.back() == '/') path.remove_suffix(1);
      if (path.find('/') != std::string_view::npos) throw std::invalid_argument("more than one database in the path");
      url.Database = Decode(path);
    }
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      const std::string_view user = authority.substr(0, at);
      if (user.find(':') != std::string_view::npos)
        throw std::invalid_argument(
            "a password is never taken on the command line; give it in an environment variable or at the prompt");
      url.UserName = Decode(user);
      authority = authority.substr(at + 1);
    }
    SetHostAndPort(url, authority);
    while (!options.empty()) {
      const std::size_t amp = options.find('&');
      ApplyOption(url, options.substr(0, amp));
      options = amp == std::string_view::npos ? std::string_view() : options.substr(amp + 1);
    }
    if (!url.Port.empty() && !url.Instance.empty())
      throw std::invalid_argument("give either a port or an instance, not both");
    if (!url.IntegratedSecurity && url.UserName.empty())
      throw std::invalid_argument("no user name (mssql://user@host/...) and no ?integrated=1");
    return url;
  } catch (const std::invalid_argument& e) {
    throw std::invalid_argument("Server \"" + whole + "\": " + e.what());
  }
}

std::string TServerUrl::ServerName() const {
  if (!Instance.empty()) return Host + "\\" + Instance;
  return Port.empty() ? Host : Host + "," + Port;
}

std::string TServerUrl::Label() const {
  return (IntegratedSecurity ? std::string() : UserName + "@") + ServerName();
}

namespace {

// Reads a line from the terminal with echo switched off.
std::string ReadHidden() {
  termios saved{};
  const bool haveTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (haveTerminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (haveTerminal) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  return line;
}

}  // namespace

void AddLoginTimeoutOption(CLI::App& sub, int& seconds) {
  sub.add_option("--login-timeout", seconds, "Seconds to wait for the login to a live database (default 15)")
      ->check(CLI::Range(0, 3600));
}

std::string ResolvePassword(const TServerUrl& url, const std::string& passwordEnv, Streams& io,
                            std::string_view passwordOption) {
  if (url.IntegratedSecurity) return {};
  if (!passwordEnv.empty()) {
    const char* value = std::getenv(passwordEnv.c_str());
    if (value == nullptr)
      throw std::invalid_argument("The environment variable " + passwordEnv + " (password for " + url.Label() +
                                  ") is not set; " + std::string(passwordOption) + " names it");
    return value;
  }
  if (!isatty(STDIN_FILENO))
    throw std::invalid_argument("No password for " + url.Label() +
                                ": give " + std::string(passwordOption) + " VAR, or run on a terminal to be asked for it");
  io.err << "Password for " << url.Label() << ": " << std::flush;
  std::string password = ReadHidden();
  io.err << '\n';
  return password;
}

}  // namespace dbv::cli
