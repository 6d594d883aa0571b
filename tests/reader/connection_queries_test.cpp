#include <gtest/gtest.h>

#include "db/odbc_connection.h"
#include "reader/database.h"
#include "reader/queries.h"
#include "support/fake_connection.h"

namespace dbv {
namespace {

using testing::FakeConnection;

TEST(ConnectionString, BuiltFromTheTemplateWithoutBrackets) {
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
  OpenServerConnection(connection, "SRV1", "master", "sa", "pw", false);
  OpenServerConnection(connection, "SRV1", "master", "sa", "pw", false);
  EXPECT_EQ(connection.opens, 1);
  OpenServerConnection(connection, "SRV1", "master", "sa", "other", false);
  EXPECT_EQ(connection.opens, 2);
  EXPECT_NE(connection.ConnectionString().find("Password=other;"), std::string::npos);
  connection.Close();
  OpenServerConnection(connection, "SRV1", "master", "sa", "other", false);
  EXPECT_EQ(connection.opens, 3);
}

TEST(ConnectionString, ValuesWithSemicolonsQuotesOrInnerBracketsArriveWhole) {
  const std::string password = " p;w\"d'";
  const std::string text = BuildConnectionString("[SRV1]", "[Shop's]]Data]", "sa", password, false);
  const TServerAddress address = ParseServerAddress(text);
  EXPECT_EQ(address.Host, "SRV1");
  EXPECT_EQ(address.Database, "Shop's]Data");
  EXPECT_EQ(address.UserName, "sa");
  EXPECT_EQ(address.Password, password);
  EXPECT_TRUE(ConnectionMatches(text, "SRV1", "[Shop's]]Data]", "sa", password, false));
  EXPECT_FALSE(ConnectionMatches(text, "SRV1", "[Shop's]]Data]", "sa", " p", false));
}

TEST(ConnectionString, PasswordKeepsItsBracketsAndStillMatches) {
  const std::string text = BuildConnectionString("[SRV1]", "[pubs]", "[sa]", "p[w]d", false);
  EXPECT_NE(text.find("User ID=sa;Password=p[w]d;"), std::string::npos);
  EXPECT_TRUE(ConnectionMatches(text, "SRV1", "pubs", "sa", "p[w]d", false));
  FakeConnection connection;
  OpenServerConnection(connection, "SRV1", "master", "sa", "p[w]d", false);
  OpenServerConnection(connection, "SRV1", "master", "sa", "p[w]d", false);
  EXPECT_EQ(connection.opens, 1);
}

TEST(Statements, DropTempTableAndExecuteStatement) {
  FakeConnection connection;
  DropTempTable("indexes", &connection, rmServer);
  DropTempTable("uddt", &connection, rmSchemaFile);
  ASSERT_EQ(connection.executed.size(), 1u);
  EXPECT_EQ(connection.executed[0],
            "if exists (select *\r\n           from tempdb..sysobjects\r\n"
            "           where id = object_id('tempdb..[#indexes]'))\r\n   drop table [#indexes]\r\n");
  EXPECT_EQ(connection.lastTimeout, 65535);
}

TEST(QueryTexts, PrefixBareNameAndBranches) {
  EXPECT_EQ(queries::IsFullTextEnabledQuery("pubs").back(), "where name = 'pubs'");
  EXPECT_EQ(queries::Collation2000Query("pubs"),
            (Lines{"select Collation = convert(sysname,DatabasePropertyEx('pubs', 'Collation'))"}));
  // A database name is a literal in these queries: its quotes are doubled.
  EXPECT_EQ(queries::CompatibilityLevelQuery("O'Brien").back(), "where name = 'O''Brien'");
  EXPECT_EQ(queries::Server7InfoQuery("O'Brien").back(), "where name = 'O''Brien'");
  EXPECT_EQ(queries::Collation2000Query("O'Brien"),
            (Lines{"select Collation = convert(sysname,DatabasePropertyEx('O''Brien', 'Collation'))"}));
  const Lines users = queries::UsersQuery("[pubs].[dbo].");
  EXPECT_EQ(users[10], "                        from [pubs].[dbo].sysobjects o");
  EXPECT_EQ(users[14], "from [pubs].[dbo].sysusers u,");
  EXPECT_EQ(users.back(), "order by u.name");

  const Lines tables = queries::ColumnsQuery("[pubs].[dbo].", "U", 8);
  const Lines views = queries::ColumnsQuery("[pubs].[dbo].", "V", 7);
  EXPECT_EQ(tables.size(), views.size() + 6);
  EXPECT_EQ(tables[12], "       *,");
  EXPECT_EQ(tables[13], "       groupname = (select distinct f.groupname");
  EXPECT_EQ(views[12], "       *");
  const auto has = [](const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has(tables, "                             else d.TYPE_NAME collate database_default"));
  EXPECT_TRUE(has(views, "                             else d.TYPE_NAME"));
  EXPECT_TRUE(has(tables, "  [collation] = Coalesce(c.[collation], ''),"));
  EXPECT_TRUE(has(views, "  [collation] = '',"));
  EXPECT_TRUE(has(tables, "      and o.type = 'U'"));
  EXPECT_TRUE(has(views, "      and o.type = 'V'"));
  EXPECT_EQ(tables.back(), "order by big.[TABLE_OWNER], big.[TABLE_NAME], big.[ORDINAL_POSITION]");

  EXPECT_TRUE(has(queries::UserTypesBatch(80), "  dt_basetype    nvarchar(128) COLLATE database_default NULL,"));
  EXPECT_TRUE(has(queries::UserTypesBatch(70), "  dt_basetype    nvarchar(128) NULL,"));
  EXPECT_TRUE(has(queries::TypeUsageQuery("p.", 70), "      t.name   <> 'sysname'     and"));
  EXPECT_FALSE(has(queries::TypeUsageQuery("p.", 80), "      t.name   <> 'sysname'     and"));
  EXPECT_TRUE(has(queries::ProceduresAndViewsBatch("[pubs].[dbo].", "P"), "       o.type = 'P'"));
  EXPECT_EQ(queries::UserTypesQuery("[pubs].[dbo]."), (Lines{"[pubs].[dbo].sp_MShelptype null, 'uddt'"}));
  EXPECT_EQ(queries::FullTextCatalogsQuery("[pubs].[dbo]."), (Lines{"select * from [pubs].[dbo].sysfulltextcatalogs"}));
}

TEST(ObjectTypeCaptions, TableAndUnknown) {
  EXPECT_EQ(ObjectTypeCaption("U"), "User table");
  EXPECT_EQ(ObjectTypeCaption("IF "), "Inlined table-function");
  EXPECT_EQ(ObjectTypeCaption("TF"), "Table function");
  EXPECT_EQ(ObjectTypeCaption("ZZ"), "Unknown");
}

}  // namespace
}  // namespace dbv
