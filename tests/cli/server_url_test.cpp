#include "cli/server_url.h"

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
