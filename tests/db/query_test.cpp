/*
 * Checks that TQuery joins its SQL lines with CR LF, sends them with its CommandTimeout through
 * the connection it was given, and reads the current row's fields by column name, ignoring case,
 * with conversions between field types. A FakeConnection answers only the exact command text
 * registered with Serve and records the executed and queried texts and the last timeout. Without a
 * connection, Open and ExecSQL throw EDatabaseError, and Load fills the query directly instead.
 */
#include "db/query.h"

#include <gtest/gtest.h>

#include "support/fake_connection.h"

namespace dbv {
namespace {

using testing::FakeConnection;

// Two rows of mixed types. COLUMN_DEF is null in the first row, and column 6 has an empty name.
ResultSet ColumnsRow() {
  ResultSet rs;
  rs.AddColumn("COL_SEED", FieldType::Float);
  rs.AddColumn("colstat", FieldType::Integer);
  rs.AddColumn("Primary", FieldType::Boolean);
  rs.AddColumn("IsFlag", FieldType::Integer);
  rs.AddColumn("TABLE_NAME", FieldType::String);
  rs.AddColumn("COLUMN_DEF", FieldType::String);
  rs.AddColumn("", FieldType::String);
  rs.AddColumn("crdate", FieldType::DateTime);
  rs.AddRow({FieldValue::Float(100.0), FieldValue::Integer(0x12), FieldValue::Boolean(true), FieldValue::Integer(1),
             FieldValue::String("  Orders  "), FieldValue(), FieldValue::String("dbo"), FieldValue::DateTime(37000.5)});
  rs.AddRow({FieldValue::Float(2.0), FieldValue::Integer(0), FieldValue::Boolean(false), FieldValue::Integer(0),
             FieldValue::String("x"), FieldValue::String("(0)"), FieldValue::String("guest"), FieldValue::DateTime(1)});
  return rs;
}

TEST(QueryTest, SendsLinesJoinedWithCrLfAndWalksRowsByNameWithConversions) {
  FakeConnection connection;
  // The key must equal the joined text byte for byte, so a different separator between the SQL
  // lines would not match.
  connection.Serve("select *\r\nfrom t", ColumnsRow());
  TQuery query(&connection, "MiscQuery");
  query.CommandTimeout = 65535;
  query.SQL = {"select *", "from t"};
  query.Open();
  EXPECT_EQ(connection.lastTimeout, 65535);
  ASSERT_FALSE(query.Eof());
  EXPECT_EQ(query.AsInt32("col_seed"), 100);  // numeric arrives as float
  // 0x12 has the 0x10 bit set, so the masked read is 0x10.
  EXPECT_EQ(query.AsInteger("COLSTAT") & 0x10, 0x10);
  EXPECT_TRUE(query.AsBoolean("primary"));
  EXPECT_TRUE(query.AsBoolean("IsFlag"));  // flags may come as int
  EXPECT_EQ(query.AsString("table_name"), "  Orders  ");
  EXPECT_EQ(query.AsTrimmed("table_name"), "Orders");
  EXPECT_TRUE(query.IsNull("COLUMN_DEF"));
  EXPECT_EQ(query.AsString("COLUMN_DEF"), "");
  // A column with an empty name can only be reached by its index.
  EXPECT_EQ(query.FieldAt(6).AsString(), "dbo");  // a column without name
  EXPECT_DOUBLE_EQ(query.AsDateTime("crdate"), 37000.5);
  query.Next();
  EXPECT_FALSE(query.AsBoolean("IsFlag"));
  EXPECT_EQ(query.AsString("COLUMN_DEF"), "(0)");
  query.Next();
  EXPECT_TRUE(query.Eof());
  // Past the last row there is no current row, so any field read throws.
  EXPECT_THROW(query.AsString("COLSTAT"), std::exception);
  query.Close();
  EXPECT_TRUE(query.Eof());
}

TEST(QueryTest, UnknownColumnsAndMissingConnectionAreErrors) {
  TQuery detached(nullptr, "MiscQuery");
  detached.SQL = {"select 1"};
  EXPECT_THROW(detached.Open(), EDatabaseError);
  EXPECT_THROW(detached.ExecSQL(), EDatabaseError);
  // Load gives a detached query rows without a connection, so the unknown-column error can be
  // tested on its own.
  detached.Load(ColumnsRow());
  EXPECT_THROW(detached.AsString("NoSuchColumn"), std::exception);
}

TEST(QueryTest, ExecSqlSendsTheTextWithoutResultSet) {
  FakeConnection connection;
  TQuery query(&connection);
  query.SQL = {"use [pubs]"};
  query.ExecSQL();
  ASSERT_EQ(connection.executed.size(), 1u);
  EXPECT_EQ(connection.executed[0], "use [pubs]");
  // ExecSQL records the text as executed and never as a query expecting rows.
  EXPECT_TRUE(connection.queried.empty());
}

}  // namespace
}  // namespace dbv
