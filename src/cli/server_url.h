#pragma once
// A live side on the command line: the address (connections/server_url.h)
// and the password that goes with it, which never comes from the command
// line itself.

#include <string>
#include <string_view>

#include "cli/command.h"
#include "connections/server_url.h"

namespace dbv::cli {

// Declares --login-timeout SECONDS on a command that may connect to a server.
void AddLoginTimeoutOption(CLI::App& sub, int& seconds);

// The password for the side: none with integrated security; else the
// environment variable `passwordEnv` when given (an error when it is not
// set); else asked on the terminal without echo; else an error naming
// `passwordOption`, the command's option for the variable.
std::string ResolvePassword(const TServerUrl& url, const std::string& passwordEnv, Streams& io,
                            std::string_view passwordOption = "--password-env");

}  // namespace dbv::cli
