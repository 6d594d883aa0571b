/*
 * Checks the conversion between a TCustomStringsStorage and a JSON document. SchemaToJson writes
 * each item either as text, as hex bytes, or, when its value is an encoded result set, as columns
 * and rows; SchemaFromJson rebuilds the store. Round trips are judged by comparing the store's
 * serialised text, including after FormatSchemaJson's output is parsed again. Malformed documents
 * must throw ESchemaJson with a message naming the item and the field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "reader/storage/result_set_codec.h"
#include "reader/storage/schema_json.h"

namespace dbv::storage {
namespace {

using Json = nlohmann::ordered_json;

// Rebuilds a store from the JSON and returns its serialised text, the form in which every round
// trip here is compared.
std::string PackedText(const Json& json) {
  TCustomStringsStorage store;
  SchemaFromJson(json, store);
  return store.SerializeTo();
}

// Returns the ESchemaJson message, or "no error" when the document is accepted; other exceptions
// pass through.
std::string SchemaMessage(const std::string& jsonText) {
  try {
    PackedText(Json::parse(jsonText));
  } catch (const ESchemaJson& e) {
    return e.what();
  }
  return "no error";
}

TEST(SchemaJson, PlainValuesResultSetsAndBytesKeepTheirOrder) {
  TCustomStringsStorage store;
  store.Add("DB ID", "[Sales]");
  ResultSet rs;
  rs.AddColumn("name", FieldType::String);
  rs.AddColumn("uid", FieldType::Integer);
  rs.AddColumn("created", FieldType::DateTime);
  rs.AddColumn("sid", FieldType::Binary);
  rs.AddColumn("ok", FieldType::Boolean);
  rs.AddColumn("size", FieldType::Float);
  rs.AddRow({FieldValue::String("dbo"), FieldValue::Integer(1), FieldValue::DateTime(36892.5),
             FieldValue::Binary("\x01\xAB"), FieldValue::Boolean(true), FieldValue::Float(0.1)});
  rs.AddRow({FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue()});
  StoreResultSet(rs, store, "Users");
  // A value that is not valid UTF-8 is written as hex pairs under "bytes" instead of "text".
  store.Add("raw", std::string("\xff\x00", 2));
  store.Add("DB VER", "3.3.0");

  const Json json = SchemaToJson(store);
  // Items keep their order. A datetime is a day count with the time of day as its fraction, so
  // 36892.5 is written as noon on 2001-01-01.
  EXPECT_EQ(json.dump(),
            R"({"format":"dbveltrix-schema","version":1,"items":[)"
            R"({"key":"DB ID","text":"[Sales]"},)"
            R"({"key":"Users","columns":[{"name":"name","type":"string"},{"name":"uid","type":"integer"},)"
            R"({"name":"created","type":"datetime"},{"name":"sid","type":"binary"},)"
            R"({"name":"ok","type":"boolean"},{"name":"size","type":"float"}],)"
            R"("rows":[["dbo",1,"2001-01-01T12:00:00.000","01ab",true,0.1],[null,null,null,null,null,null]]},)"
            R"({"key":"raw","bytes":"ff00"},{"key":"DB VER","text":"3.3.0"}]})");
  EXPECT_EQ(PackedText(json), store.SerializeTo());
  EXPECT_EQ(PackedText(Json::parse(FormatSchemaJson(json))), store.SerializeTo());
}

// Values that JSON cannot hold exactly as a number or a millisecond timestamp are written
// differently: infinities and NaN become words, and a datetime off the millisecond grid stays a
// raw number.
TEST(SchemaJson, ValuesJsonCannotHoldDirectlyStayExact) {
  ResultSet rs;
  rs.AddColumn("f", FieldType::Float);
  rs.AddColumn("d", FieldType::DateTime);
  const double offGrid = 36892.123456789;  // not a whole millisecond
  rs.AddRow({FieldValue::Float(std::numeric_limits<double>::infinity()), FieldValue::DateTime(offGrid)});
  rs.AddRow({FieldValue::Float(std::nan("")), FieldValue::DateTime(-1.25)});
  rs.AddRow({FieldValue::Float(-0.0), FieldValue::DateTime(-std::numeric_limits<double>::infinity())});
  TCustomStringsStorage store;
  StoreResultSet(rs, store, "x");
  const Json json = SchemaToJson(store);
  const Json& rows = json["items"][0]["rows"];
  EXPECT_EQ(rows[0][0], "Infinity");
  EXPECT_EQ(rows[0][1], offGrid);
  EXPECT_EQ(rows[1][0], "NaN");
  // On a negative datetime the fraction still counts forward within the day, so -1.25 reads as
  // 06:00 on 1899-12-29, one day before the day of 0.
  EXPECT_EQ(rows[1][1], "1899-12-29T06:00:00.000");
  EXPECT_EQ(rows[2][1], "-Infinity");
  EXPECT_EQ(PackedText(Json::parse(FormatSchemaJson(json))), store.SerializeTo());
}

TEST(SchemaJson, ChildrenAndValuesThatOnlyLookLikeResultSetsRoundTrip) {
  TCustomStringsStorage store;
  // Both values begin like an encoded result set but do not decode as one. The parent therefore
  // stays text, and the child, which is not valid UTF-8, becomes hex bytes under "children".
  auto parent = std::make_unique<TCustomStringStorage>("P", "DVRS\x01 not really");
  parent->Children().Add("c", "DVRS\x01\xff");
  store.AddItem(std::move(parent));
  const Json json = SchemaToJson(store);
  EXPECT_EQ(json["items"][0]["text"], "DVRS\x01 not really");
  EXPECT_EQ(json["items"][0]["children"][0]["bytes"], "4456525301ff");
  EXPECT_EQ(PackedText(Json::parse(FormatSchemaJson(json))), store.SerializeTo());
}

TEST(SchemaJson, MalformedDocumentsNameTheItemAndField) {
  const std::string head = R"({"format":"dbveltrix-schema","version":1,"items":[)";
  struct Case {
    std::string json;
    std::string message;
  };
  const Case cases[] = {
      {R"({"format":"other","version":1,"items":[]})", "field format: must be \"dbveltrix-schema\""},
      {R"({"format":"dbveltrix-schema","version":2,"items":[]})", "field version: must be 1"},
      {head + R"({"text":"x"}]})", "item 1, field key: is missing"},
      {head + R"({"key":"a","text":"x"},{"key":"b"}]})",
       "item 2 (key \"b\"): needs exactly one of \"text\", \"bytes\" and \"columns\""},
      {head + R"({"key":"b","bytes":"abc"}]})", "item 1 (key \"b\"), field bytes: must be a string of hex digit pairs"},
      {head + R"({"key":"u","columns":[{"name":"n","type":"text"}],"rows":[]}]})",
       "item 1 (key \"u\"), field columns[0].type: is not a known type: \"text\""},
      {head + R"({"key":"u","columns":[{"name":"n","type":"integer"}],"rows":[[1],["2"]]}]})",
       "item 1 (key \"u\"), field rows[1][0]: is not a valid integer value for column 'n'"},
      {head + R"({"key":"u","columns":[{"name":"n","type":"integer"}],"rows":[[1,2]]}]})",
       "item 1 (key \"u\"), field rows[0]: must be an array of 1 values"},
      {head + R"({"key":"u","columns":[{"name":"d","type":"datetime"}],"rows":[["2001-02-30T00:00:00.000"]]}]})",
       "item 1 (key \"u\"), field rows[0][0]: is not a valid datetime value for column 'd'"},
      {head + R"({"key":"u","columns":[],"rows":[]}]})", "no error"},
      {head + R"({"key":"u","text":"x","extra":1}]})", "item 1 (key \"u\"), field extra: is not a field of an item"},
  };
  // Messages count items from 1, while row and column indexes in field paths count from 0. Hex
  // must come in whole pairs, and an item with empty columns and rows is accepted.
  for (const auto& c : cases) EXPECT_EQ(SchemaMessage(c.json), c.message) << c.json;
}

TEST(SchemaJson, Utf8Validation) {
  EXPECT_TRUE(IsValidUtf8("plain ä € 😀"));
  // Each listed sequence breaks a rule of UTF-8 and must be refused, while the first string mixes
  // two-, three- and four-byte characters with plain ones.
  for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3", "\x80"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << bad;
  }
}

}  // namespace
}  // namespace dbv::storage
