/*
 * Checks ResultSet's cursor and case-insensitive column lookup, FieldValue's conversions between
 * types, the mapping of server type names to FieldType, and date-time text. Date-times are a
 * double counting days from 1899-12-30, with the time of day as the fraction, so 36892.5 is
 * 2001-01-01 at noon. AddRow rejects rows whose arity or value types do not match the columns.
 * Reads past the last row, or of an unknown name or index, throw std::out_of_range.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/date_time.h"
#include "db/result_set.h"

namespace dbv {
namespace {

TEST(ResultSet, CursorWalksTheRowsAndColumnsAreFoundIgnoringCase) {
  ResultSet rs;
  rs.AddColumn("Name", FieldType::String);
  rs.AddColumn("uid", FieldType::Integer);
  rs.AddRow({FieldValue::String("dbo"), FieldValue::Integer(1)});
  rs.AddRow({FieldValue::String("guest"), FieldValue()});
  std::string seen;
  for (rs.First(); !rs.Eof(); rs.Next()) {
    // The null uid in the second row reads as an empty string, which gives "guest=;".
    seen += rs.FieldByName("NAME").AsString() + "=" + rs.FieldByName("UID").AsString() + ";";
  }
  EXPECT_EQ(seen, "dbo=1;guest=;");
  EXPECT_EQ(rs.FindColumn("uId"), 1u);
  rs.First();
  EXPECT_EQ(rs.Field(0).AsString(), "dbo");
  // With two columns, index 2 is out of range.
  EXPECT_THROW(rs.Field(2), std::out_of_range);
  EXPECT_EQ(rs.FindColumn("missing"), std::nullopt);
  rs.First();
  EXPECT_THROW(rs.FieldByName("missing"), std::out_of_range);
  rs.Next();
  rs.Next();
  rs.Next();
  EXPECT_TRUE(rs.Eof());
  // After three Next calls on two rows the cursor sits at Eof, so even a known column throws.
  EXPECT_THROW(rs.FieldByName("name"), std::out_of_range);
  ResultSet empty;
  empty.AddColumn("x", FieldType::Integer);
  empty.First();
  // First on a result set with no rows lands on Eof at once.
  EXPECT_TRUE(empty.Eof());
}

TEST(ResultSet, RowsMustMatchTheColumns) {
  ResultSet rs;
  rs.AddColumn("n", FieldType::Integer);
  EXPECT_THROW(rs.AddRow({}), std::invalid_argument);
  // A String value in an Integer column is rejected, while a default FieldValue, the null, fits
  // any column.
  EXPECT_THROW(rs.AddRow({FieldValue::String("1")}), std::invalid_argument);
  rs.AddRow({FieldValue()});
  EXPECT_EQ(rs.RowCount(), 1u);
}

TEST(FieldValue, ReadsConvertBetweenTypes) {
  struct Case {
    FieldValue value;
    std::string asString;
    std::int64_t asInteger;
    double asFloat;
  };
  // AsInteger rounds floats half to even: 2.5 gives 2, 3.5 gives 4, and -1.6 gives -2. Strings are
  // trimmed before parsing. A DateTime keeps its whole days, and its text shows milliseconds only
  // when they are not zero, as in the 7 ms case.
  const Case cases[] = {
      {FieldValue::Integer(-42), "-42", -42, -42.0},
      {FieldValue::Float(2.5), "2.5", 2, 2.5},    // ties go to even
      {FieldValue::Float(3.5), "3.5", 4, 3.5},
      {FieldValue::Float(-1.6), "-1.6", -2, -1.6},
      {FieldValue::Boolean(true), "True", 1, 1.0},
      {FieldValue::Boolean(false), "False", 0, 0.0},
      {FieldValue::String(" 17 "), " 17 ", 17, 17.0},
      {FieldValue::DateTime(36892.5), "2001-01-01 12:00:00", 36892, 36892.5},
      {FieldValue::DateTime(36892.0 + 1.0 / 86400000 * 7), "2001-01-01 00:00:00.007", 36892, 36892.0 + 7.0 / 86400000},
      {FieldValue(), "", 0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.AsString(), c.asString);
    EXPECT_EQ(c.value.AsInteger(), c.asInteger) << c.asString;
    EXPECT_DOUBLE_EQ(c.value.AsFloat(), c.asFloat) << c.asString;
  }
}

TEST(FieldValue, BooleanAndDateTimeReads) {
  // String booleans accept 1, 0, true and false in any case and ignore surrounding blanks.
  for (const char* yes : {"1", "true", "TRUE", " True "}) EXPECT_TRUE(FieldValue::String(yes).AsBoolean()) << yes;
  for (const char* no : {"0", "false", "False"}) EXPECT_FALSE(FieldValue::String(no).AsBoolean()) << no;
  EXPECT_THROW(FieldValue::String("yes").AsBoolean(), EFieldConversion);
  EXPECT_TRUE(FieldValue::Integer(2).AsBoolean());
  EXPECT_FALSE(FieldValue().AsBoolean());
  EXPECT_DOUBLE_EQ(FieldValue::String("2001-01-01 12:00:00").AsDateTime(), 36892.5);
  // Before the epoch the time of day counts away from zero, so day -1 at 06:00 is -1.25, not
  // -0.75.
  EXPECT_DOUBLE_EQ(FieldValue::String("1899-12-29T06:00:00").AsDateTime(), -1.25);
  EXPECT_THROW(FieldValue::String("12a").AsInteger(), EFieldConversion);
  EXPECT_THROW(FieldValue::String("").AsFloat(), EFieldConversion);
  EXPECT_THROW(FieldValue::Binary("x").AsInteger(), EFieldConversion);
  // 1e300 lies outside the 64-bit integer range, so the conversion throws instead of wrapping.
  EXPECT_THROW(FieldValue::Float(1e300).AsInteger(), EFieldConversion);
  // Binary text keeps embedded zero bytes because the length is given explicitly.
  EXPECT_EQ(FieldValue::Binary(std::string("a\0b", 3)).AsString(), std::string("a\0b", 3));
}

TEST(FieldTypes, ServerTypesMapToColumnTypes) {
  const std::pair<const char*, FieldType> cases[] = {
      {"int", FieldType::Integer},      {"TINYINT", FieldType::Integer},   {"bit", FieldType::Boolean},
      {"money", FieldType::Float},      {"decimal", FieldType::Float},     {"sysname", FieldType::String},
      {"uniqueidentifier", FieldType::String}, {"smalldatetime", FieldType::DateTime},
      {"timestamp", FieldType::Binary}, {"image", FieldType::Binary}};
  // Server type names match in any case, as "TINYINT" shows, and a type without a mapping gives
  // nullopt.
  for (const auto& [name, type] : cases) EXPECT_EQ(FieldTypeForServerType(name), type) << name;
  EXPECT_EQ(FieldTypeForServerType("sql_variant"), std::nullopt);
  // Each FieldType code from 1 to 6 must survive a round trip through its name.
  for (int code = 1; code <= 6; ++code) {
    const auto type = static_cast<FieldType>(code);
    EXPECT_EQ(FieldTypeFromName(FieldTypeName(type)), type);
  }
}

TEST(DateTimeText, FormatsAndParsesAroundTheEpoch) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "1899-12-30T00:00:00.000"},     {-1.25, "1899-12-29T06:00:00.000"},
      {2.0 / 3, "1899-12-30T16:00:00.000"}, {-53688.0, "1753-01-01T00:00:00.000"},
      {2958465.999, "9999-12-31T23:58:33.600"}, {36950.0, "2001-02-28T00:00:00.000"}};
  for (const auto& [days, text] : cases) {
    EXPECT_EQ(FormatDateTimeIso(days), text);
    const auto back = ParseDateTime(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(FormatDateTimeIso(*back), text);
  }
  // The rejected texts are Feb 29 in a non-leap year, month 13, hour 24, day-first order, a dot
  // with no digits after it, and trailing junk.
  for (const char* bad : {"2001-02-29", "2001-13-01", "2001-01-01T24:00:00", "01-01-2001", "2001-01-01T00:00:00.", "2001-01-01X"}) {
    EXPECT_EQ(ParseDateTime(bad), std::nullopt) << bad;
  }
  // A one-digit fraction means tenths, and either 'T' or a space may separate the date from the
  // time.
  EXPECT_EQ(ParseDateTime("2000-02-29T01:02:03.4"), ParseDateTime("2000-02-29 01:02:03.400"));
}

}  // namespace
}  // namespace dbv
