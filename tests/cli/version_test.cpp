/*
 * Both the --version flag and the version command must print the project name and kVersion on one
 * line and exit cleanly, while an unknown command must fail with a usage error that names the
 * program.
 */
#include <gtest/gtest.h>

#include "cli_run.h"
#include "dbv/version.h"

namespace dbv::cli {
namespace {

using testing::RunCliArgs;

TEST(CliVersion, FlagAndCommandPrintTheProjectVersion) {
  const std::string expected = std::string("DBVeltrix ") + kVersion + "\n";
  for (const char* arg : {"--version", "version"}) {
    auto result = RunCliArgs({arg});
    EXPECT_EQ(result.status, kExitOk) << arg;
    EXPECT_EQ(result.out, expected) << arg;
  }
}

TEST(CliVersion, UnknownCommandIsAUsageError) {
  auto result = RunCliArgs({"no-such-command"});
  EXPECT_EQ(result.status, kExitError);
  EXPECT_NE(result.err.find("dbveltrix-cli"), std::string::npos);
}

}  // namespace
}  // namespace dbv::cli
