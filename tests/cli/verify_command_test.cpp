// `verify` and `script --verify` on the example pair: the script the program
// writes verifies; a hand-written one the server refuses does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "support/example_schemas.h"
#include "support/synthetic_schema.h"

namespace dbv::cli {
namespace {

namespace fs = std::filesystem;
using testing::EveryScriptOption;
using testing::RunCliArgs;

// Fixture giving each test a scratch directory named after the process id, with the example shop
// schema v2 as source and v1 as target, so any script verified here must turn v1 into v2.
class VerifyCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dbv-verify-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    source_ = (dir_ / "v2.sch").string();
    target_ = (dir_ / "v1.sch").string();
    dbv::testing::WriteSchemaFileOf(dbv::testing::ExampleShopV2(), source_);
    dbv::testing::WriteSchemaFileOf(dbv::testing::ExampleShopV1(), target_);
  }
  // Removes the whole directory, including any script a test wrote into it.
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the text unchanged, in binary mode, to a file of that name in the scratch directory and
  // returns its path, for hand-written scripts.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path dir_;
  std::string source_, target_;
};

TEST_F(VerifyCommand, TheProgramsScriptVerifies) {
  const std::string script = (dir_ / "sync.sql").string();
  // With every script option, --verify checks the script as it is written and reports on standard
  // error, while -o sends the script itself to the file.
  const auto built = RunCliArgs({"script", source_.c_str(), target_.c_str(), "--script-options",
                                 EveryScriptOption().c_str(), "--recommend-values", "--verify", "-o", script.c_str()});
  ASSERT_EQ(built.status, kExitOk) << built.err;
  EXPECT_NE(built.err.find("\nVerified: the script makes the target equal to the source\n"), std::string::npos)
      << built.err;

  // The same script checked again by the separate verify command must give zero refused batches
  // and zero unsimulated ones in the text report.
  const auto text = RunCliArgs({"verify", source_.c_str(), target_.c_str(), script.c_str(), "--script-options",
                                EveryScriptOption().c_str()});
  EXPECT_EQ(text.status, kExitOk) << text.out << text.err;
  EXPECT_NE(text.out.find("Refused by the server: 0\nNot simulated: 0\n"), std::string::npos) << text.out;
  // The copy back of Products converts its money prices to decimal(10, 2):
  // a price too large fails the copy, the cents beyond two places round.
  EXPECT_NE(text.out.find("  copy may fail: [dbo].[Products].[Price]: converted to decimal(10, 2): values with "
                          "more than 8 digits before the decimal point fail; decimals beyond 2 places are rounded"),
            std::string::npos)
      << text.out;

  // The JSON report must agree with the text one: verified, no refused batch, nothing unannounced
  // and no data lost.
  const auto json = RunCliArgs({"verify", source_.c_str(), target_.c_str(), script.c_str(), "--script-options",
                                EveryScriptOption().c_str(), "--format", "json"});
  ASSERT_EQ(json.status, kExitOk) << json.err;
  const nlohmann::json report = nlohmann::json::parse(json.out);
  EXPECT_EQ(report["verified"], true);
  EXPECT_TRUE(report["refused"].empty());
  EXPECT_EQ(report["unannounced"], 0);
  EXPECT_EQ(report["data_lost"], 0);
}

TEST_F(VerifyCommand, AScriptTheServerRefusesDoesNotVerify) {
  // One batch that drops a table neither schema has; the server refuses it, so the report gives
  // the batch number, its line, its text and the server's message.
  const std::string script = Write("bad.sql", "drop table [dbo].[Nothing]\ngo\n");
  const auto result = RunCliArgs({"verify", source_.c_str(), target_.c_str(), script.c_str()});
  EXPECT_EQ(result.status, kExitNotVerified) << result.err;
  EXPECT_NE(result.out.find("Refused by the server: 1\n  batch 1 (line 1): drop table [dbo].[Nothing]: Cannot drop "
                            "the table 'Nothing', because it does not exist in the system catalog.\n"),
            std::string::npos)
      << result.out;
  // Nothing of what the script should create was created: unannounced.
  EXPECT_NE(result.out.find("  Table [dbo].[OrderLines] (source only): NOT announced\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Not verified: see above\n"), std::string::npos);

  // A script file that does not exist is an error of the run, not a failed verification, and the
  // message on standard error begins with the program name and the command.
  const auto missing = RunCliArgs({"verify", source_.c_str(), target_.c_str(), (dir_ / "none.sql").string().c_str()});
  EXPECT_EQ(missing.status, kExitError);
  EXPECT_EQ(missing.err.rfind("dbveltrix-cli verify: ", 0), 0u) << missing.err;
}

}  // namespace
}  // namespace dbv::cli
