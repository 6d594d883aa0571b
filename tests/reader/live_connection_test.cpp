// Opening and statements of the reading over the live connection, against
// the TDS test server: reconnecting only when the connection string changed,
// and statement texts arriving as they were built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection_string.h"
#include "db/odbc_connection.h"
#include "reader/database.h"
#include "support/tds_test_server.h"

namespace dbv {
namespace {

using testing::TdsTestServer;

// Starts a TDS test server with a fixed fixture for each test; SetUp skips the test where python3
// is missing.
class LiveConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
    // Any login is accepted: the log shows every one.
    const std::string fixture = R"json({"version": "7.1", "batches": [
        {"sql": "create table #x (a int)", "replies": []},
        {"sql": "if exists (select *\r\n           from tempdb..sysobjects\r\n           where id = object_id('tempdb..[#indexes]'))\r\n   drop table [#indexes]\r\n",
         "replies": []},
        {"sql": "drop table [nothing]", "replies": [{"error": {"number": 3701, "severity": 11, "line": 1,
          "message": "Cannot drop the table 'nothing', because it does not exist in the system catalog."}}]}]})json";
    // Start returns an empty string on success and an error text otherwise.
    ASSERT_EQ(server_.Start(fixture), "");
  }

  void Open(const std::string& database, const std::string& password) {
    OpenServerConnection(connection_, "[" + server_.DataSource() + "]", database, "sa", password, false);
  }

  TdsTestServer server_;
  TOdbcConnection connection_;
};

// Opening again with the same settings logs in no further time; a new password and then a new
// database each log in once, for three logins.
TEST_F(LiveConnectionTest, ReconnectsOnlyWhenServerDatabaseOrCredentialsChange) {
  Open("master", "one");
  Open("master", "one");
  EXPECT_EQ(server_.Logins().size(), 1u);
  Open("master", "two");
  Open("[pubs]", "two");
  const std::vector<std::string> logins = server_.Logins();
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_EQ(logins[1], "tds=71000001 user=sa database=master");
  // The database arrives without the brackets given to Open.
  EXPECT_EQ(logins[2], "tds=71000001 user=sa database=pubs");
  EXPECT_TRUE(connection_.IsOpen());
}

TEST_F(LiveConnectionTest, StatementsArriveAsBuiltAndErrorsCarryTheLine) {
  Open("master", "pw");
  ExecuteStatement(connection_, "create table #x (a int)");
  // Only the server read mode sends the drop, so it is the last batch received.
  DropTempTable("indexes", &connection_, rmServer);
  DropTempTable("uddt", &connection_, rmSchemaFile);
  const std::vector<std::string> batches = server_.Batches();
  // At least two batches, because the two statements are compared from the end of the list.
  ASSERT_GE(batches.size(), 2u);
  EXPECT_EQ(batches[batches.size() - 2], "create table #x (a int)");
  EXPECT_EQ(batches.back(),
            "if exists (select *\r\n"
            "           from tempdb..sysobjects\r\n"
            "           where id = object_id('tempdb..[#indexes]'))\r\n"
            "   drop table [#indexes]\r\n");
  try {
    ExecuteStatement(connection_, "drop table [nothing]");
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(),
                 "Line 1: Cannot drop the table 'nothing', because it does not exist in the system catalog.");
  }
}

}  // namespace
}  // namespace dbv
