// `dbveltrix-cli databases` against the TDS test server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cli/cli_run.h"
#include "support/reading_conversation.h"
#include "support/tds_test_server.h"

namespace dbv::cli {
namespace {

using dbv::testing::TdsTestServer;
using testing::RunCliArgs;

// Quotes the text as a JSON string, escaping only carriage returns and line feeds.
std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out + "\"";
}

// name, then the nine states, then HasDBAccess.
std::string Row(const std::string& name, const std::string& states, int access) {
  // Builds one row with 14 values: the name, the nine state integers, HasDBAccess, then zeros for
  // status, category and status2, matching the 13 int columns after the name.
  return "[\"" + name + "\", " + states + ", " + std::to_string(access) + ", 0, 0, 0]";
}

// Fixture for the TDS test server: one login, one batch whose SQL is the transcribed database-list
// query, and one reply of ten rows.
std::string ListFixture() {
  std::string columns = R"([{"name": "name", "type": "nvarchar", "length": 128})";
  for (const char* c : {"IsDetached", "IsShutdown", "IsSuspect", "IsOffline", "IsInLoad", "IsInRecovery",
                        "IsNotRecovered", "IsEmergencyMode", "IsInStandBy", "HasDBAccess", "status", "category",
                        "status2"})
    columns += std::string(R"(, {"name": ")") + c + R"(", "type": "int"})";
  columns += "]";
  const std::string zero = "0, 0, 0, 0, 0, 0, 0, 0, 0";
  // Of these ten rows the command is expected to print only model, pubs and Ωmega, so the system
  // databases, DISTRIBUTION, rows with a state flag set and the row without access are all left
  // out.
  const std::string rows = "[" + Row("master", zero, 1) + "," + Row("tempdb", zero, 1) + "," + Row("model", zero, 1) +
                           "," + Row("pubs", zero, 1) + "," + Row("DISTRIBUTION", zero, 1) + "," +
                           Row("Offline", "0, 0, 0, 1, 0, 0, 0, 0, 0", 1) + "," +
                           Row("Unknown", "0, -1, 0, 0, 0, 0, 0, 0, 0", 1) + "," +
                           Row("Standby", "0, 0, 0, 0, 0, 0, 0, 0, 1", 1) + "," + Row("NoAccess", zero, 0) + "," +
                           Row("Ωmega", zero, 1) + "]";
  return R"({"version": "7.1", "login": {"user": "sa", "password": "secret"}, "batches": [{"sql": )" +
         JsonText(dbv::testing::TranscribedText("database-list.sql")) + R"(, "replies": [{"columns": )" + columns + R"(, "rows": )" + rows + "}]}]}";
}

class DatabasesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test server needs python3; without it every test in this fixture is skipped instead of
    // failing.
    if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
    ASSERT_EQ(server_.Start(ListFixture()), "");
    url_ = "mssql://sa@127.0.0.1:" + std::to_string(server_.Port());
  }
  // Unsetting the variable keeps a password set by one test from leaking into
  // MissingPasswordVariableIsAnError.
  void TearDown() override { unsetenv("DBV_DATABASES_TEST_PW"); }

  TdsTestServer server_;
  std::string url_;
};

TEST_F(DatabasesCommandTest, ListsTheDatabasesTheCatalogueKeeps) {
  setenv("DBV_DATABASES_TEST_PW", "secret", 1);
  const auto result = RunCliArgs({"databases", url_.c_str(), "--password-env", "DBV_DATABASES_TEST_PW"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "model\npubs\nΩmega\n");
  ASSERT_EQ(server_.Logins().size(), 1u);
  EXPECT_NE(server_.Logins()[0].find("database=master"), std::string::npos) << server_.Logins()[0];
  const auto batches = server_.Batches();
  ASSERT_FALSE(batches.empty());
  // The last batch sent must equal the transcribed query exactly.
  EXPECT_EQ(batches.back(), dbv::testing::TranscribedText("database-list.sql"));
}

TEST_F(DatabasesCommandTest, WrongPasswordFailsNamingTheServerButNotThePassword) {
  setenv("DBV_DATABASES_TEST_PW", "not-the-one", 1);
  const auto result = RunCliArgs({"databases", url_.c_str(), "--password-env", "DBV_DATABASES_TEST_PW"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Login failed for user 'sa'."), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("127.0.0.1," + std::to_string(server_.Port())), std::string::npos) << result.err;
  // The password the test supplied must not appear anywhere in the error text.
  EXPECT_EQ(result.err.find("not-the-one"), std::string::npos) << result.err;
}

TEST_F(DatabasesCommandTest, MissingPasswordVariableIsAnError) {
  const auto result = RunCliArgs({"databases", url_.c_str(), "--password-env", "DBV_DATABASES_TEST_PW"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("DBV_DATABASES_TEST_PW"), std::string::npos) << result.err;
  // A missing variable is detected before any connection, so the server sees no login.
  EXPECT_TRUE(server_.Logins().empty());
}

}  // namespace
}  // namespace dbv::cli
