/*
 * Checks the statement helpers against a fake connection and the texts of the catalog queries:
 * which read mode actually runs the temp-table drop, how database names and owner prefixes enter
 * the queries, how the column query differs between tables and views, how the type queries differ
 * by compatibility level, and the captions of object type codes.
 */
#include <gtest/gtest.h>

#include "db/odbc_connection.h"
#include "reader/database.h"
#include "reader/queries.h"
#include "support/fake_connection.h"

namespace dbv {
namespace {

using testing::FakeConnection;

TEST(Statements, DropTempTableAndExecuteStatement) {
  FakeConnection connection;
  // Only the server read mode sends the drop; the schema-file mode sends nothing, so one statement
  // is recorded.
  DropTempTable("indexes", &connection, rmServer);
  DropTempTable("uddt", &connection, rmSchemaFile);
  ASSERT_EQ(connection.executed.size(), 1u);
  EXPECT_EQ(connection.executed[0],
            "if exists (select *\r\n           from tempdb..sysobjects\r\n"
            "           where id = object_id('tempdb..[#indexes]'))\r\n   drop table [#indexes]\r\n");
  // The drop runs with a timeout of 65535 on the connection.
  EXPECT_EQ(connection.lastTimeout, 65535);
}

TEST(QueryTexts, PrefixBareNameAndBranches) {
  // A bare database name goes into a quoted literal, not into a prefix.
  EXPECT_EQ(queries::IsFullTextEnabledQuery("pubs").back(), "where name = 'pubs'");
  EXPECT_EQ(queries::Collation2000Query("pubs"),
            (Lines{"select Collation = convert(sysname,DatabasePropertyEx('pubs', 'Collation'))"}));
  // A database name is a literal in these queries: its quotes are doubled.
  EXPECT_EQ(queries::CompatibilityLevelQuery("O'Brien").back(), "where name = 'O''Brien'");
  EXPECT_EQ(queries::Server7InfoQuery("O'Brien").back(), "where name = 'O''Brien'");
  EXPECT_EQ(queries::Collation2000Query("O'Brien"),
            (Lines{"select Collation = convert(sysname,DatabasePropertyEx('O''Brien', 'Collation'))"}));
  // The prefix is pasted directly in front of the system table names, so it must end in a dot.
  const Lines users = queries::UsersQuery("[pubs].[dbo].");
  EXPECT_EQ(users[10], "                        from [pubs].[dbo].sysobjects o");
  EXPECT_EQ(users[14], "from [pubs].[dbo].sysusers u,");
  EXPECT_EQ(users.back(), "order by u.name");

  const Lines tables = queries::ColumnsQuery("[pubs].[dbo].", "U", 8);
  const Lines views = queries::ColumnsQuery("[pubs].[dbo].", "V", 7);
  // The table query carries six more lines than the view query, among them the "*," line and the
  // groupname subquery.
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

  // Level 80 adds COLLATE database_default to the temp column; level 70 leaves it out.
  EXPECT_TRUE(has(queries::UserTypesBatch(80), "  dt_basetype    nvarchar(128) COLLATE database_default NULL,"));
  EXPECT_TRUE(has(queries::UserTypesBatch(70), "  dt_basetype    nvarchar(128) NULL,"));
  // The sysname exclusion appears only at level 70.
  EXPECT_TRUE(has(queries::TypeUsageQuery("p.", 70), "      t.name   <> 'sysname'     and"));
  EXPECT_FALSE(has(queries::TypeUsageQuery("p.", 80), "      t.name   <> 'sysname'     and"));
  EXPECT_TRUE(has(queries::ProceduresAndViewsBatch("[pubs].[dbo].", "P"), "       o.type = 'P'"));
  EXPECT_EQ(queries::UserTypesQuery("[pubs].[dbo]."), (Lines{"[pubs].[dbo].sp_MShelptype null, 'uddt'"}));
  EXPECT_EQ(queries::FullTextCatalogsQuery("[pubs].[dbo]."), (Lines{"select * from [pubs].[dbo].sysfulltextcatalogs"}));
}

TEST(ObjectTypeCaptions, TableAndUnknown) {
  EXPECT_EQ(ObjectTypeCaption("U"), "User table");
  // The code keeps its trailing space, as padded type codes do, and still finds its caption; an
  // unknown code falls back to "Unknown".
  EXPECT_EQ(ObjectTypeCaption("IF "), "Inlined table-function");
  EXPECT_EQ(ObjectTypeCaption("TF"), "Table function");
  EXPECT_EQ(ObjectTypeCaption("ZZ"), "Unknown");
}

}  // namespace
}  // namespace dbv
