/*
 * Checks TCustomStringsStorage, a list of keyed string items in which each item can hold child
 * items. In its text form each item's header gives the key and value lengths, so keys and values
 * may hold any bytes. Parsing refuses malformed text with one fixed message but keeps the items
 * read before the fault. Saving to a stream or file runs the text through the compressor, and
 * loading reverses it. Lookup by key and reading one item's value from a stream are also checked.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "reader/storage/compressor.h"
#include "reader/storage/string_storage.h"

namespace dbv::storage {
namespace {

// ParseText and LoadFromStream give this one message for every kind of malformed text, so the
// cases cannot be told apart by their message.
const char* const kFormatError = "TCustomStringsStorage.LoadFromStream: inproper stream format!";

TEST(StringStorage, ItemsSerialiseWithLengthsAndChildCount) {
  TCustomStringsStorage list;
  list.Add("DB ID", "Sales");
  // An item is "{key length-value length)" followed by "{key)" and "{value)". A third number, the
  // child count, appears only when there are children; they follow their parent at once, depth
  // first, as the child of "bb" shows.
  EXPECT_EQ(list.SerializeTo(), "{5-5){DB ID){Sales)");

  auto parent = std::make_unique<TCustomStringStorage>("P", "v");
  for (const char* id : {"a", "bb", "c"}) parent->Children().Add(id, "");
  parent->Children().Items(1).Children().Add("x", "y");
  list.AddItem(std::move(parent));
  EXPECT_EQ(list.SerializeTo(),
            "{5-5){DB ID){Sales)"
            "{1-1-3){P){v)"
            "{1-0){a){)"
            "{2-0-1){bb){){1-1){x){y)"
            "{1-0){c){)");
}

TEST(StringStorage, ParsingGivesBackKeysValuesAndChildren) {
  TCustomStringsStorage list;
  // The key and the 11-byte value contain the format's own delimiters and a zero byte, so parsing
  // must go by the lengths rather than search for ")".
  list.Add("k)1{", std::string("va{l)u-e\0}", 11));
  auto parent = std::make_unique<TCustomStringStorage>("P", "");
  for (const char* id : {"a", "b", "c"}) parent->Children().Add(id, id);
  list.AddItem(std::move(parent));
  // An item with an empty key and an empty value must also round-trip.
  list.Add("", "");

  TCustomStringsStorage back;
  back.ParseText(list.SerializeTo());
  ASSERT_EQ(back.Count(), 3u);
  EXPECT_EQ(back.Items(0).ID(), "k)1{");
  EXPECT_EQ(back.Items(0).Value(), std::string("va{l)u-e\0}", 11));
  ASSERT_EQ(back.Items(1).Children().Count(), 3u);
  EXPECT_EQ(back.Items(1).Children().Items(2).Value(), "c");
  EXPECT_EQ(back.Items(2).ID(), "");
  EXPECT_EQ(back.SerializeTo(), list.SerializeTo());
}

TEST(StringStorage, FindIsExactAndReturnsTheFirstOfEqualKeys) {
  TCustomStringsStorage list;
  list.Add("Users", "first");
  list.Add("Users", "second");
  // Find compares keys exactly, case included, and returns the first of two equal keys.
  ASSERT_NE(list.Find("Users"), nullptr);
  EXPECT_EQ(list.Find("Users")->Value(), "first");
  EXPECT_EQ(list.Find("users"), nullptr);
  EXPECT_EQ(list.Find("User"), nullptr);
}

TEST(StringStorage, MalformedTextsAreRefusedKeepingEarlierItems) {
  const std::string good = "{1-1){a){b)";
  const std::string cases[] = {
      "x1-1){a){b)",        // missing "{"
      "{1x-1){a){b)",       // length not a number
      "{-1){a){b)",         // empty length
      "{1-5){a){b)",        // value runs past the end
      "{1-1-2){a){b){1-1){c){d)",  // a child missing
      "{1-1){a]{b)",        // ")" missing after the key
      "{1-1){a){b]",        // ")" missing after the value
      "{99999999999999999999-1){a){b)",  // absurd length
      "{1-1",               // cut in the header
  };
  // Each bad text follows one good item, and that good item must still be in the list after the
  // throw.
  for (const auto& bad : cases) {
    TCustomStringsStorage list;
    try {
      list.ParseText(good + bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const EStorageFormat& e) {
      EXPECT_STREQ(e.what(), kFormatError);
    }
    ASSERT_EQ(list.Count(), 1u) << bad;
    EXPECT_EQ(list.Items(0).Value(), "b");
  }
}

TEST(StringStorage, ShortTextsHoldNoItemsAndALastCharacterIsIgnored) {
  // Texts too short to hold an item give an empty list without throwing. A single character after
  // the last item is ignored, whereas the longer trailing texts above are parsed and refused.
  for (const std::string text : {"", "{", "x"}) {
    TCustomStringsStorage list;
    list.ParseText(text);
    EXPECT_EQ(list.Count(), 0u);
  }
  TCustomStringsStorage list;
  list.ParseText("{1-1){a){b)z");
  EXPECT_EQ(list.Count(), 1u);
}

TEST(StringStorage, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
  std::string text;
  // This builds 100000 nested levels, each item with one child; parsing must throw EStorageFormat
  // once the nesting is too deep.
  for (int i = 0; i < 100000; ++i) text += "{0-0-1){){)";
  TCustomStringsStorage list;
  EXPECT_THROW(list.ParseText(text), EStorageFormat);
}

TEST(StringStorage, StreamsAndFilesRoundTripThroughTheCompressor) {
  TCustomStringsStorage list;
  list.Add("DB ID", "[Sales]");
  list.Add("Users", std::string(5000, 'u') + "{)");
  list.Add("DB VER", "3.3.0");

  std::stringstream stream;
  list.SaveToStream(stream);
  // SaveToStream writes the compressed text, which begins with the container's four-byte
  // signature.
  EXPECT_EQ(stream.str().substr(0, 4), "!HZL");
  EXPECT_EQ(DecompressBytes(stream.str()), list.SerializeTo());

  const auto path = (std::filesystem::temp_directory_path() / "dbv_storage_test.sch").string();
  list.SaveToFile(path);
  TCustomStringsStorage back;
  // LoadFromFile replaces the earlier "stale" item instead of appending to it, since the two texts
  // must match afterwards.
  back.Add("stale", "item");
  back.LoadFromFile(path);
  std::remove(path.c_str());
  EXPECT_EQ(back.SerializeTo(), list.SerializeTo());

  TCustomStringsStorage empty;
  std::stringstream emptyStream;
  // An empty list saves to a stream that loads back as an empty list.
  empty.SaveToStream(emptyStream);
  TCustomStringsStorage emptyBack;
  emptyBack.LoadFromStream(emptyStream);
  EXPECT_EQ(emptyBack.Count(), 0u);
}

TEST(StringStorage, MissingFilesAndDamagedContainersReportTheirErrors) {
  TCustomStringsStorage list;
  try {
    // A file that cannot be opened throws runtime_error naming the path. A stream that is not a
    // container fails in decompression with ELzrw1Exception, and a container holding malformed
    // text fails with EStorageFormat.
    list.LoadFromFile("/nonexistent/dir/x.sch");
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot open file \"/nonexistent/dir/x.sch\""), std::string::npos);
  }
  std::istringstream notAContainer("hello world");
  EXPECT_THROW(list.LoadFromStream(notAContainer), ELzrw1Exception);
  std::istringstream badText(CompressBytes("{1-9){a){b)"));
  EXPECT_THROW(list.LoadFromStream(badText), EStorageFormat);
}

TEST(StringStorage, ValuesLoadAndSaveThroughStreams) {
  TCustomStringStorage item("k", "");
  std::istringstream in(std::string("ab\0c", 4));
  // LoadValueFromStream reads from the stream's current position to its end, zero byte included,
  // so seeking to 1 drops the leading "a".
  in.seekg(1);
  item.LoadValueFromStream(in);
  EXPECT_EQ(item.Value(), std::string("b\0c", 3));
  std::ostringstream out;
  item.SaveValueToStream(out);
  EXPECT_EQ(out.str(), item.Value());
}

}  // namespace
}  // namespace dbv::storage
