#pragma once
// Runs dbveltrix-cli in-process and captures its two streams.

#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"

namespace dbv::cli::testing {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline CliResult RunCliArgs(std::vector<const char*> args) {
  args.insert(args.begin(), "dbveltrix-cli");
  std::ostringstream out, err;
  CliResult result;
  result.status = RunCli(static_cast<int>(args.size()), args.data(), out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

}  // namespace dbv::cli::testing
