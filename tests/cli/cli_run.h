#pragma once
// Runs dbveltrix-cli in-process and captures its two streams.

#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "model/options.h"

namespace dbv::cli::testing {

struct CliResult {
  int status = -1;
  std::string out;
  std::string err;
};

// The member list of every script and drop option.
inline const std::string& EveryScriptOption() {
  static const std::string text = [] {
    TScriptOptions all;
    for (int i = 0; i < kScriptOptionCount; ++i) all.Include(static_cast<TScriptOption>(i));
    return ToMemberList(all);
  }();
  return text;
}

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
