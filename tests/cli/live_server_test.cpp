// The commands against a live database over the real connection: the TDS
// test server answers the transcribed reading batches of a fixture schema.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_run.h"
#include "model/text.h"
#include "reader/storage/string_storage.h"
#include "support/reading_conversation.h"
#include "support/schema_fixture.h"
#include "support/tds_test_server.h"

namespace dbv::cli {
namespace {

namespace fs = std::filesystem;
using dbv::testing::TdsTestServer;
using testing::RunCliArgs;

constexpr const char* kPasswordVar = "DBV_LIVE_SERVER_TEST_PW";

class LiveServerCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test server needs python3, so without it every test of the fixture is skipped rather
    // than failed.
    if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
    std::string fixture = dbv::testing::TdsSchemaFixture(schema_, "7.1", "shop");
    // Adds a login to the fixture by inserting before its last character, so the fixture text must
    // end with the closing brace of its object; the server then accepts only the user sa with the
    // fixture password.
    fixture.insert(fixture.size() - 1, R"(, "login": {"user": "sa", "password": "s3cr;et"})");
    // Start gives an empty string on success and an error message otherwise, which the assertion
    // shows.
    ASSERT_EQ(server_.Start(fixture), "");
    // The commands read the password from this variable, never from their arguments, so the tests
    // can check that it appears in no output.
    setenv(kPasswordVar, "s3cr;et", 1);
    // The URL carries the user, the loopback address, the server's port and the database, but no
    // password.
    url_ = "mssql://sa@127.0.0.1:" + std::to_string(server_.Port()) + "/shop";
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable array, not
    // a string literal.
    char pattern[] = "/tmp/dbv-live-cli-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override {
    unsetenv(kPasswordVar);
    // Removes the folder only when SetUp got as far as creating it.
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  const dbv::testing::FxSchema schema_ = dbv::testing::SampleSchema("8.00.194", 80);
  TdsTestServer server_;
  std::string url_;
  fs::path dir_;
};

// The snapshot holds, item by item, the schema file of a reading of the same
// result sets through the scripted connection.
TEST_F(LiveServerCommands, SnapshotWritesTheSchemaFileOfTheSameReading) {
  const std::string file = (dir_ / "shop.sch").string();
  const auto snapshot = RunCliArgs({"snapshot", url_.c_str(), "--password-env", kPasswordVar, "-o", file.c_str()});
  ASSERT_EQ(snapshot.status, 0) << snapshot.err;
  const std::string reference = (dir_ / "reference.sch").string();
  dbv::testing::WriteSchemaFile(schema_, reference);
  // Compares the snapshot item by item with a schema file written directly from the same fixture.
  dbv::testing::ExpectSameSchemaFileItems(file, reference);
  storage::TCustomStringsStorage got;
  got.LoadFromFile(file);
  ASSERT_NE(got.Find("DB ID"), nullptr);
  EXPECT_EQ(got.Find("DB ID")->Value(), "[shop]");
  // The password must not leak into either stream.
  for (const auto& text : {snapshot.out, snapshot.err}) EXPECT_EQ(text.find("s3cr;et"), std::string::npos) << text;
}

// Against a schema file of the sample with one procedure changed and one
// table gone, the live database differs in exactly those two objects.
TEST_F(LiveServerCommands, CompareWithTheLiveDatabaseFindsTheChangesMade) {
  dbv::testing::FxSchema changed = schema_;
  // A numbered member ";3" changes NumProc's text, and dropping bob's tables leaves the bob-owned
  // Customers table on the live side only.
  for (auto& procedure : changed.procedures)
    if (procedure.text.name == "NumProc") procedure.members.push_back("create procedure NumProc;3 as select 3");
  std::erase_if(changed.tables, [](const auto& table) { return table.owner == "bob"; });
  const std::string file = (dir_ / "changed.sch").string();
  dbv::testing::WriteSchemaFile(changed, file);

  const auto compare =
      RunCliArgs({"compare", url_.c_str(), file.c_str(), "--source-password-env", kPasswordVar, "--format", "report"});
  // Exit status 1 is what compare gives when the sides differ.
  EXPECT_EQ(compare.status, 1) << compare.out << compare.err;
  // The live side is named by its server and port followed by the database, so the expected text
  // is built from the port the server got.
  EXPECT_EQ(compare.out, "Table: [bob].[Customers] (127.0.0.1," + std::to_string(server_.Port()) +
                             ".[shop] only) \nStored Procedure: [dbo].[NumProc]  \n");
  for (const auto& text : {compare.out, compare.err}) EXPECT_EQ(text.find("s3cr;et"), std::string::npos) << text;
}

TEST_F(LiveServerCommands, WrongPasswordOrClosedPortFailsNamingTheServerAndWritesNothing) {
  const std::string file = (dir_ / "shop.sch").string();
  // Overwrites the variable set in SetUp, so the server refuses the login.
  setenv(kPasswordVar, "wrong-one", 1);
  auto result = RunCliArgs({"snapshot", url_.c_str(), "--password-env", kPasswordVar, "-o", file.c_str()});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("127.0.0.1," + std::to_string(server_.Port())), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("Login failed for user 'sa'."), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find("wrong-one"), std::string::npos) << result.err;

  // With the server stopped the port is closed, so the connection itself fails and the password is
  // valid again only so that the failure comes from the port.
  server_.Stop();
  setenv(kPasswordVar, "s3cr;et", 1);
  result = RunCliArgs({"inventory", url_.c_str(), "--password-env", kPasswordVar});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("127.0.0.1"), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty()) << result.out;
  // Neither the failed snapshot nor the failed inventory may leave a file in the folder.
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace dbv::cli
