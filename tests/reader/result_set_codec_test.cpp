#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "reader/storage/result_set_codec.h"

namespace dbv::storage {
namespace {

ResultSet SampleSet() {
  ResultSet rs;
  rs.AddColumn("id", FieldType::Integer);
  rs.AddColumn("flag", FieldType::Boolean);
  rs.AddColumn("amount", FieldType::Float);
  rs.AddColumn("name", FieldType::String);
  rs.AddColumn("created", FieldType::DateTime);
  rs.AddColumn("data", FieldType::Binary);
  rs.AddRow({FieldValue::Integer(-2), FieldValue::Boolean(true), FieldValue::Float(1.5),
             FieldValue::String("Zoë"), FieldValue::DateTime(2.25), FieldValue::Binary(std::string("\0\xff", 2))});
  rs.AddRow({FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue()});
  return rs;
}

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

TEST(ResultSetCodec, EncodesTheDocumentedLayout) {
  ResultSet rs;
  rs.AddColumn("n", FieldType::Integer);
  rs.AddColumn("s", FieldType::String);
  rs.AddRow({FieldValue::Integer(258), FieldValue::String("ab")});
  rs.AddRow({FieldValue(), FieldValue::String("")});
  const std::string expected = "DVRS" + Bytes({1, 2, 0,          // version, 2 columns
                                               1, 1, 0, 'n',     // integer "n"
                                               4, 1, 0, 's',     // string "s"
                                               2, 0, 0, 0,       // 2 rows
                                               1, 2, 1, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 'a', 'b',
                                               0, 1, 0, 0, 0, 0});
  EXPECT_EQ(EncodeResultSet(rs), expected);
  EXPECT_EQ(DecodeResultSet(expected), rs);
}

TEST(ResultSetCodec, EveryTypeAndNullRoundTrips) {
  ResultSet rs = SampleSet();
  rs.AddRow({FieldValue::Integer(std::numeric_limits<std::int64_t>::min()), FieldValue::Boolean(false),
             FieldValue::Float(-0.0), FieldValue::String(std::string(70000, 'x')), FieldValue::DateTime(-1.25),
             FieldValue::Binary("")});
  const ResultSet back = DecodeResultSet(EncodeResultSet(rs));
  EXPECT_EQ(back, rs);
  EXPECT_TRUE(std::signbit(back.Row(2)[2].AsFloat()));
  EXPECT_EQ(EncodeResultSet(back), EncodeResultSet(rs));
}

TEST(ResultSetCodec, DamagedDataIsRefusedWithWhatAndWhere) {
  const std::string good = EncodeResultSet(SampleSet());
  struct Case {
    std::string bytes;
    std::string message;
  };
  std::string badBool = good;
  badBool[good.find("Zo") - 4 - 9 - 2] = 7;  // the boolean of row 1
  const Case cases[] = {
      {"", "Result set data: signature runs past the end of the data"},
      {"DVRX\1", "Result set data: no result set signature"},
      {"DVRS\2", "Result set data: unknown format version"},
      {"DVRS\1" + Bytes({1, 0, 9, 1, 0, 'x'}), "Result set data (column 1): unknown type code 9"},
      {"DVRS\1" + Bytes({1, 0, 4, 9, 0, 'x'}), "Result set data (column 1): name runs past the end of the data"},
      {"DVRS\1" + Bytes({1, 0, 1, 1, 0, 'x', 0xFF, 0xFF, 0xFF, 0xFF, 0}),
       "Result set data: row count 4294967295 runs past the end of the data"},
      {"DVRS\1" + Bytes({0, 0, 5, 0, 0, 0}), "Result set data: rows without columns"},
      {"DVRS\1" + Bytes({1, 0, 4, 1, 0, 's', 1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),
       "Result set data (row 1, column 's'): string runs past the end of the data"},
      {"DVRS\1" + Bytes({1, 0, 4, 1, 0, 's', 1, 0, 0, 0, 2}),
       "Result set data (row 1, column 's'): presence byte 2 is neither 0 nor 1"},
      {badBool, "Result set data (row 1, column 'flag'): boolean byte 7 is neither 0 nor 1"},
      {good + "x", "Result set data: extra bytes after the last row"},
      {good.substr(0, good.size() - 1), "Result set data (row 2, column 'data'): presence runs past the end of the data"},
  };
  for (const auto& c : cases) {
    try {
      DecodeResultSet(c.bytes);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const EResultSetFormat& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ResultSetCodec, StoreAndLoadUseTheKeyedItem) {
  TCustomStringsStorage store;
  store.Add("DB ID", "[Sales]");
  StoreResultSet(SampleSet(), store, "Users");
  ASSERT_EQ(store.Count(), 2u);
  EXPECT_EQ(store.Items(1).ID(), "Users");
  EXPECT_TRUE(LooksLikeResultSet(store.Items(1).Value()));
  EXPECT_EQ(LoadResultSet(store, "Users"), SampleSet());

  try {
    LoadResultSet(store, "Views");
    ADD_FAILURE();
  } catch (const EResultSetFormat& e) {
    EXPECT_STREQ(e.what(), "No result set with key 'Views' in the schema store");
  }
  try {
    LoadResultSet(store, "DB ID");
    ADD_FAILURE();
  } catch (const EResultSetFormat& e) {
    EXPECT_STREQ(e.what(), "Result set 'DB ID': Result set data: no result set signature");
  }
}

}  // namespace
}  // namespace dbv::storage
