#include "cli/server_url.h"

#include "cli/live_target.h"
#include "db/odbc_connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace dbv::cli {
namespace {

TEST(ServerUrlTest, ReadsUserHostPortDatabaseAndOptions) {
  const TServerUrl full = ParseServerUrl("mssql://sa@db1.example:1500/Sales%20DB");
  EXPECT_EQ(full.UserName, "sa");
  EXPECT_EQ(full.Host, "db1.example");
  EXPECT_EQ(full.Port, "1500");
  EXPECT_EQ(full.Database, "Sales DB");
  EXPECT_EQ(full.ServerName(), "db1.example,1500");
  EXPECT_EQ(full.TdsVersion, TTdsVersion::tvAuto);

  const TServerUrl options = ParseServerUrl("mssql://host/pubs?tds=7.0&integrated=1&instance=SQL2K");
  EXPECT_TRUE(options.IntegratedSecurity);
  EXPECT_EQ(options.TdsVersion, TTdsVersion::tv70);
  EXPECT_EQ(options.ServerName(), "host\\SQL2K");
  EXPECT_EQ(options.Database, "pubs");

  const TServerUrl noDatabase = ParseServerUrl("mssql://dom%5Cuser@host?tds=7.1");
  EXPECT_EQ(noDatabase.UserName, "dom\\user");
  EXPECT_EQ(noDatabase.Database, "");
  EXPECT_EQ(noDatabase.TdsVersion, TTdsVersion::tv71);
  EXPECT_EQ(noDatabase.Label(), "dom\\user@host");
}

TEST(ServerUrlTest, RejectsMalformedSidesWithAReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"mssql://sa:secret@host/db", "password is never taken on the command line"},
      {"mssql://sa@host:99999/db", "no port number"},
      {"mssql://sa@host:/db", "no port number"},
      {"mssql://sa@/db", "no host"},
      {"mssql://host/db", "no user name"},
      {"mssql://sa@host/db?tds=8.0", "unknown option"},
      {"mssql://sa@host:1433/db?instance=X", "either a port or an instance"},
      {"mssql://sa@host/a/b", "more than one database"},
      {"mssql://sa@host/db%2", "bad %-escape"},
      {"file.sch", "does not start with mssql://"},
  };
  for (const auto& c : cases) {
    try {
      ParseServerUrl(c.text);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::invalid_argument& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.reason), std::string::npos) << c.text << ": " << message;
      EXPECT_EQ(message.find("secret"), std::string::npos) << message;  // not even echoed back
    }
  }
}

TEST(ServerUrlTest, PasswordComesFromTheNamedEnvironmentVariable) {
  std::ostringstream out, err;
  Streams io{out, err};
  const TServerUrl url = ParseServerUrl("mssql://sa@host/db");
  setenv("DBV_URL_TEST_PASSWORD", "p;w", 1);
  EXPECT_EQ(ResolvePassword(url, "DBV_URL_TEST_PASSWORD", io), "p;w");
  unsetenv("DBV_URL_TEST_PASSWORD");
  EXPECT_THROW(ResolvePassword(url, "DBV_URL_TEST_PASSWORD", io), std::invalid_argument);
  EXPECT_EQ(ResolvePassword(ParseServerUrl("mssql://host?integrated=1"), "", io), "");
  if (!isatty(STDIN_FILENO)) {
    try {
      ResolvePassword(url, "", io);
      ADD_FAILURE() << "no error without a password source";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("--password-env"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace dbv::cli

namespace dbv::cli {
namespace {

// A failed connection says what the guide's troubleshooting says, on one line.
TEST(ConnectionFailure, NamesTheCauseInTheGuidesWords) {
  TServerUrl url = ParseServerUrl("mssql://sa@localhost:1433/shop");
  url.LoginTimeoutSeconds = 15;
  const struct {
    std::string message, state, cause;
  } cases[] = {
      {"Cannot connect to server localhost,1433: [FreeTDS][SQL Server]Login failed for user 'sa'.", "42000",
       "login failed: check the user name and the password variable (--password-env names the variable, not the "
       "password)"},
      {"Cannot connect to server localhost,1433: [unixODBC][FreeTDS][SQL Server]Login timeout expired", "HYT00",
       "login time-out: the server did not answer within 15 seconds (--login-timeout)"},
      {"Cannot connect to server localhost,1433: [FreeTDS][SQL Server]Unable to connect to data source", "08001",
       "connection refused: check the name and the port (1433 unless the server listens elsewhere; a named instance "
       "is found through UDP port 1434)"},
      {"Unable to connect: Adaptive Server is unavailable or does not exist", "",
       "connection refused: check the name and the port (1433 unless the server listens elsewhere; a named instance "
       "is found through UDP port 1434)"},
      {"refused by the test", "", ""},
      {"the connection did not open", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConnectionCause(url, c.message, c.state), c.cause) << c.message;

  const LiveConnectionFactory saved = LiveConnections();
  LiveConnections() = [](const TServerUrl&, const std::string&) -> std::unique_ptr<TDbConnection> {
    throw EServerError("Cannot connect to server localhost,1433: [FreeTDS][SQL Server]Login failed for user 'sa'.\n"
                       "[FreeTDS][SQL Server]Unable to connect to data source",
                       18456, "28000", 0);
  };
  try {
    ConnectLive(url, "pw");
    ADD_FAILURE() << "connected";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot connect to sa@localhost,1433/shop: login failed: check the user name and the password variable "
              "(--password-env names the variable, not the password) (Cannot connect to server localhost,1433: "
              "[FreeTDS][SQL Server]Login failed for user 'sa'.; [FreeTDS][SQL Server]Unable to connect to data "
              "source)");
  }
  LiveConnections() = saved;
}

}  // namespace
}  // namespace dbv::cli
