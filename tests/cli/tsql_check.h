#pragma once
// Runs the independent T-SQL checker (tools/tsql-check) on one script file.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace dbv::cli::testing {

struct CheckResult {
  int status = -1;  // 0 every batch parses, 1 some batch does not, 2 the checker could not run
  std::string output;
};

inline CheckResult CheckScriptFile(const std::filesystem::path& file) {
  const std::string command = "'" + std::string(DBV_TSQL_CHECK) + "' '" + file.string() + "' 2>&1";
  CheckResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) result.output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace dbv::cli::testing
