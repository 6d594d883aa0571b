// Building the product's connection string, matching an open connection's
// string against a server, database and credentials, and reopening only when
// something changed.
#include "db/connection_string.h"

#include <gtest/gtest.h>

#include "support/fake_connection.h"

namespace dbv {
namespace {

using testing::FakeConnection;

TEST(ConnectionString, BuiltFromTheTemplateWithoutBrackets) {
  // Brackets are stripped from server and database. SQL logins add User ID and Password, while
  // integrated security adds Integrated Security=SSPI instead.
  EXPECT_EQ(BuildConnectionString("[SRV1]", "[pubs]", "sa", "pw", false),
            "Auto translate=False;Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog=pubs;"
            "Data Source=SRV1;Use Procedure for Prepare=0;User ID=sa;Password=pw;");
  EXPECT_EQ(BuildConnectionString("SRV1", "master", "", "", true),
            "Auto translate=False;Provider=SQLOLEDB.1;Persist Security Info=True;Initial Catalog=master;"
            "Data Source=SRV1;Use Procedure for Prepare=0;Integrated Security=SSPI;");
}

TEST(ConnectionString, MatchesComparesEachPartExactly) {
  const std::string sql = BuildConnectionString("SRV1", "[pubs]", "sa", "pw", false);
  const std::string nt = BuildConnectionString("SRV1", "pubs", "", "", true);
  struct Case {
    std::string text, server, database, user, password;
    bool integrated, expected;
  };
  // Server, database and user are compared after brackets are removed, but case-sensitively
  // ("srv1" and "PW" fail). The integrated-security flag must match too.
  const Case cases[] = {
      {sql, "SRV1", "[pubs]", "sa", "pw", false, true},    {sql, "[SRV1]", "pubs", "[sa]", "pw", false, true},
      {sql, "SRV1", "pubs", "sa", "PW", false, false},      {sql, "srv1", "pubs", "sa", "pw", false, false},
      {sql, "SRV1", "north", "sa", "pw", false, false},     {sql, "SRV1", "pubs", "bob", "pw", false, false},
      {sql, "SRV1", "pubs", "", "", true, false},           {nt, "SRV1", "pubs", "", "", true, true},
      {nt, "SRV1", "pubs", "sa", "pw", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConnectionMatches(c.text, c.server, c.database, c.user, c.password, c.integrated), c.expected)
        << c.server << " " << c.database << " " << c.user << " " << c.password;
}

TEST(ConnectionString, OpenServerConnectionReopensOnlyWhenSomethingChanged) {
  FakeConnection connection;
  // FakeConnection counts opens. Opening again with the same values does nothing, and a changed
  // password forces a reopen.
  OpenServerConnection(connection, "SRV1", "master", "sa", "pw", false);
  OpenServerConnection(connection, "SRV1", "master", "sa", "pw", false);
  EXPECT_EQ(connection.opens, 1);
  OpenServerConnection(connection, "SRV1", "master", "sa", "other", false);
  EXPECT_EQ(connection.opens, 2);
  EXPECT_NE(connection.ConnectionString().find("Password=other;"), std::string::npos);
  connection.Close();
  // A closed connection is opened again even though nothing else changed.
  OpenServerConnection(connection, "SRV1", "master", "sa", "other", false);
  EXPECT_EQ(connection.opens, 3);
}

TEST(ConnectionString, ValuesWithSemicolonsQuotesOrInnerBracketsArriveWhole) {
  const std::string password = " p;w\"d'";
  // The password starts with a space and holds a semicolon and both quote kinds. Inside brackets,
  // "]]" stands for one "]", so the database reads back as Shop's]Data.
  const std::string text = BuildConnectionString("[SRV1]", "[Shop's]]Data]", "sa", password, false);
  const TServerAddress address = ParseServerAddress(text);
  EXPECT_EQ(address.Host, "SRV1");
  EXPECT_EQ(address.Database, "Shop's]Data");
  EXPECT_EQ(address.UserName, "sa");
  EXPECT_EQ(address.Password, password);
  EXPECT_TRUE(ConnectionMatches(text, "SRV1", "[Shop's]]Data]", "sa", password, false));
  // A password that is only a prefix of the real one must not match.
  EXPECT_FALSE(ConnectionMatches(text, "SRV1", "[Shop's]]Data]", "sa", " p", false));
}

TEST(ConnectionString, PasswordKeepsItsBracketsAndStillMatches) {
  const std::string text = BuildConnectionString("[SRV1]", "[pubs]", "[sa]", "p[w]d", false);
  // Only server, database and user lose their brackets; the password is written literally.
  EXPECT_NE(text.find("User ID=sa;Password=p[w]d;"), std::string::npos);
  EXPECT_TRUE(ConnectionMatches(text, "SRV1", "pubs", "sa", "p[w]d", false));
  FakeConnection connection;
  OpenServerConnection(connection, "SRV1", "master", "sa", "p[w]d", false);
  OpenServerConnection(connection, "SRV1", "master", "sa", "p[w]d", false);
  // Because the literal password matches, the second open is skipped.
  EXPECT_EQ(connection.opens, 1);
}

}  // namespace
}  // namespace dbv
