/*
 * Checks the binary codec that turns a ResultSet into bytes and back, and the functions that keep
 * such bytes under a key in a TCustomStringsStorage. It covers the exact byte layout, round trips
 * of every field type and null, and the error messages for damaged data. A decoded set keeps its
 * rows packed and turns a row into values when it is read. Several tests therefore read rows in
 * varied orders, copy the set, add rows, or destroy the store the bytes came from, and compare
 * each read with a set built directly. Where equality alone could miss a difference, the tests
 * also compare re-encoded bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "reader/storage/result_set_codec.h"

namespace dbv::storage {
namespace {

// One row holds a value of each of the six field types, including a non-ASCII string and binary
// bytes that contain a zero and 0xff; a second row is all nulls. Several tests use this set as
// their reference.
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

// Builds a byte string from ints so that header and length fields can be spelled out byte by byte;
// each value is cast to char, so 0xFF becomes the byte 255.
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
  // After the signature come version 1, the column count 2 in two bytes (low byte first), and each
  // column as type code, two-byte name length and name; then the row count 2 in four bytes. Row 1
  // is presence 1, then 258 as eight bytes low first (2, 1, 0, ...), then presence 1, length 2 and
  // "ab". Row 2 is a lone presence 0 for the null, then presence 1 with length 0 for the empty
  // string.
  const std::string expected = "DVRS" + Bytes({1, 2, 0,          // version, 2 columns
                                               1, 1, 0, 'n',     // integer "n"
                                               4, 1, 0, 's',     // string "s"
                                               2, 0, 0, 0,       // 2 rows
                                               1, 2, 1, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 'a', 'b',
                                               0, 1, 0, 0, 0, 0});
  EXPECT_EQ(EncodeResultSet(rs), expected);
  // Decoding the hand-written bytes must give the same set, so the layout is checked in both
  // directions.
  EXPECT_EQ(DecodeResultSet(expected), rs);
}

TEST(ResultSetCodec, EveryTypeAndNullRoundTrips) {
  ResultSet rs = SampleSet();
  // Adds edge values: the smallest int64, a 70000-character string whose length does not fit in 16
  // bits, negative zero, a negative datetime and an empty binary.
  rs.AddRow({FieldValue::Integer(std::numeric_limits<std::int64_t>::min()), FieldValue::Boolean(false),
             FieldValue::Float(-0.0), FieldValue::String(std::string(70000, 'x')), FieldValue::DateTime(-1.25),
             FieldValue::Binary("")});
  const ResultSet back = DecodeResultSet(EncodeResultSet(rs));
  EXPECT_EQ(back, rs);
  // -0.0 compares equal to 0.0, so equality alone cannot show that the sign survived; signbit on
  // the third row's float does.
  EXPECT_TRUE(std::signbit(back.Row(2)[2].AsFloat()));
  // Re-encoding the decoded set must give the same bytes, so decoding keeps everything the encoder
  // writes.
  EXPECT_EQ(EncodeResultSet(back), EncodeResultSet(rs));
}

TEST(ResultSetCodec, DamagedDataIsRefusedWithWhatAndWhere) {
  const std::string good = EncodeResultSet(SampleSet());
  struct Case {
    std::string bytes;
    std::string message;
  };
  std::string badBool = good;
  // The offset steps back from the string's first byte over its four-byte length (4), then its
  // presence byte and the float's eight bytes (9), then the float's presence byte, and lands on
  // the boolean's value byte (2).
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
  // Each case must throw EResultSetFormat with exactly its message. Messages count rows and
  // columns from 1, and the last case, one byte short, fails at the presence byte of the final
  // null in row 2.
  for (const auto& c : cases) {
    try {
      DecodeResultSet(c.bytes);
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const EResultSetFormat& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A decoded set keeps its rows packed and turns one row at a time into
// values, reusing the values of the row before: every read must still give
// the values the rows were made of, whatever the order of reading.
ResultSet ChangingValues() {
  ResultSet rs;
  rs.AddColumn("name", FieldType::String);
  rs.AddColumn("n", FieldType::Integer);
  rs.AddColumn("data", FieldType::Binary);
  rs.AddColumn("on", FieldType::Boolean);
  // String and binary lengths grow and shrink from row to row, and nulls move between columns, so
  // a value left over from the previous row would show up in a later read.
  const std::string longText(40, 'L');
  rs.AddRow({FieldValue::String(longText), FieldValue::Integer(1), FieldValue::Binary("\x01"), FieldValue::Boolean(true)});
  rs.AddRow({FieldValue::String("ab"), FieldValue(), FieldValue::Binary(std::string(30, '\0')), FieldValue()});
  rs.AddRow({FieldValue(), FieldValue::Integer(-7), FieldValue(), FieldValue::Boolean(false)});
  rs.AddRow({FieldValue::String(std::string(33, 'x') + "  "), FieldValue::Integer(0), FieldValue::Binary(""),
             FieldValue::Boolean(true)});
  rs.AddRow({FieldValue::String(""), FieldValue::Integer(1LL << 40), FieldValue::Binary("z"), FieldValue()});
  return rs;
}

TEST(ResultSetCodec, PackedRowsReadAsTheRowsTheyWereMadeOf) {
  const ResultSet made = ChangingValues();
  ResultSet packed = DecodeResultSet(EncodeResultSet(made));
  ASSERT_EQ(packed.RowCount(), made.RowCount());

  // Forward, by name, as the readers walk a result set.
  std::size_t rows = 0;
  // First, Eof and Next form the cursor the readers use. FieldByName finds "NAME" although the
  // column is "name", so lookup ignores case.
  for (packed.First(); !packed.Eof(); packed.Next(), ++rows) {
    const ResultRow& expected = made.Row(rows);
    EXPECT_EQ(packed.FieldByName("NAME"), expected[0]) << "row " << rows;
    EXPECT_EQ(packed.FieldByName("n"), expected[1]) << "row " << rows;
    EXPECT_EQ(packed.FieldByName("data"), expected[2]) << "row " << rows;
    EXPECT_EQ(packed.FieldByName("on"), expected[3]) << "row " << rows;
  }
  EXPECT_EQ(rows, made.RowCount());
  // Past the last row there is no current row, and FieldByName throws out_of_range.
  EXPECT_THROW(packed.FieldByName("n"), std::out_of_range);

  // Backwards and skipping, by index.
  for (std::size_t i : {4u, 0u, 3u, 3u, 1u, 2u, 0u}) EXPECT_EQ(packed.Row(i), made.Row(i)) << "row " << i;
  // Row indexes run from 0 to RowCount() - 1, so 5 is one past the end.
  EXPECT_THROW(packed.Row(5), std::out_of_range);

  // A copy reads on its own; adding a row unpacks the rows first.
  ResultSet copy = packed;
  // The copy reads row 1 and then the original reads row 4, so each set must keep its own unpacked
  // row.
  EXPECT_EQ(copy.Row(1), made.Row(1));
  EXPECT_EQ(packed.Row(4), made.Row(4));
  EXPECT_EQ(copy.Row(1)[0].AsString(), "ab");
  // Adding a row to the copy must leave its five decoded rows intact and must leave the original
  // unchanged.
  copy.AddRow({FieldValue::String("new"), FieldValue(), FieldValue(), FieldValue()});
  ASSERT_EQ(copy.RowCount(), 6u);
  for (std::size_t i = 0; i < made.RowCount(); ++i) EXPECT_EQ(copy.Row(i), made.Row(i)) << "row " << i;
  EXPECT_EQ(copy.Row(5)[0].AsString(), "new");
  // The original still equals made, while the six-row copy does not, so equality compares rows
  // whatever their packing.
  EXPECT_EQ(packed, made);
  EXPECT_NE(copy, made);
}

// Items loaded from a file share the file's text instead of copying their
// values, and a loaded result set keeps its rows packed in that text: the
// rows must stay readable after the store lets go of the text.
TEST(ResultSetCodec, LoadedRowsOutliveTheStoreTheyCameFrom) {
  TCustomStringsStorage written;
  written.Add("DB ID", "[Sales]");
  // StoreResultSet encodes the set under the key "Columns U", next to the plain "DB ID" item.
  StoreResultSet(ChangingValues(), written, "Columns U");
  std::stringstream file;
  written.SaveToStream(file);

  auto store = std::make_unique<TCustomStringsStorage>();
  store->LoadFromStream(file);
  ASSERT_EQ(store->Count(), 2u);
  EXPECT_EQ(store->Items(0).Value(), "[Sales]");
  EXPECT_EQ(store->Items(0).ValueOwner(), store->Items(1).ValueOwner());  // one shared text
  ResultSet loaded = LoadResultSet(*store, "Columns U");
  // The store is destroyed before any row is read; the rows are then read from last to first and
  // must still match.
  store.reset();
  const ResultSet made = ChangingValues();
  for (std::size_t i = made.RowCount(); i-- > 0;) EXPECT_EQ(loaded.Row(i), made.Row(i)) << "row " << i;
}

// StoreResultSet appends one item keyed by its argument, and LooksLikeResultSet recognises that
// item's value as an encoded set.
TEST(ResultSetCodec, StoreAndLoadUseTheKeyedItem) {
  TCustomStringsStorage store;
  store.Add("DB ID", "[Sales]");
  StoreResultSet(SampleSet(), store, "Users");
  ASSERT_EQ(store.Count(), 2u);
  EXPECT_EQ(store.Items(1).ID(), "Users");
  EXPECT_TRUE(LooksLikeResultSet(store.Items(1).Value()));
  EXPECT_EQ(LoadResultSet(store, "Users"), SampleSet());

  // A missing key throws EResultSetFormat. An item whose value is not an encoded set also throws,
  // and its message puts the key in front of the decoder's own message.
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
