/*
 * Checks that DecodeUtf8 and EncodeUtf8 give back any byte string, malformed ones included: bytes
 * that don't decode become escaped elements that encode back to the same byte.
 */
#include "textdiff/text_case.h"

#include <gtest/gtest.h>

namespace dbv {
namespace {

TEST(TextCase, Utf8RoundTripsEvenWhenMalformed) {
  const std::string texts[] = {"plain", "caf\xc3\xa9", "\xf0\x90\x90\x80", "\xff", "\xc3", "\xe0\x80\xaf",
                               "\xed\xa0\x80", "a\xc3(b"};
  for (const auto& text : texts) EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  EXPECT_EQ(DecodeUtf8("caf\xc3\xa9"), U"caf\u00e9");
  const auto malformed = DecodeUtf8("a\xc3(b");
  // The stray byte becomes one escaped element, and the two bytes after it decode on their own,
  // giving four elements.
  ASSERT_EQ(malformed.size(), 4u);
  EXPECT_TRUE(IsEscapedByte(malformed[1]));
  EXPECT_NE(DecodeUtf8("\xff"), DecodeUtf8("\xfe"));
}

}  // namespace
}  // namespace dbv
