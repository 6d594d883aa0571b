/*
 * Finds the password for a live side: none with integrated security, else the named environment
 * variable, else a line typed at the terminal with echo off. Each error names the option that
 * would supply the variable.
 */
#include "cli/server_url.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <ostream>

namespace dbv::cli {

namespace {

// Reads a line from the terminal with echo switched off.
std::string ReadHidden() {
  termios saved{};
  // When standard input is not a terminal, tcgetattr fails and the line is read with the settings
  // left untouched.
  const bool haveTerminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (haveTerminal) {
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH discards input typed before the switch, so it cannot end up in the password.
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
  // Without a terminal nobody can answer the prompt, so this fails rather than reading a line from
  // a pipe.
  if (!isatty(STDIN_FILENO))
    throw std::invalid_argument("No password for " + url.Label() +
                                ": give " + std::string(passwordOption) + " VAR, or run on a terminal to be asked for it");
  io.err << "Password for " << url.Label() << ": " << std::flush;
  std::string password = ReadHidden();
  io.err << '\n';
  return password;
}

}  // namespace dbv::cli
