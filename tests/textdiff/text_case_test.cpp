#include "textdiff/text_case.h"

#include <gtest/gtest.h>

namespace dbv {
namespace {

TEST(TextCase, SimpleLowerCaseFollowsUnicode) {
  const std::pair<char32_t, char32_t> cases[] = {
      {U'A', U'a'},           {U'z', U'z'},           {U'@', U'@'},           {U'\u00C9', U'\u00E9'},
      {U'\u00D7', U'\u00D7'},  // multiplication sign sits among the capitals
      {U'\u0100', U'\u0101'}, {U'\u0101', U'\u0101'}, {U'\u0130', U'i'},      {U'\u03A3', U'\u03C3'},
      {U'\u0416', U'\u0436'}, {U'\u1E9E', U'\u00DF'}, {U'\u2126', U'\u03C9'}, {U'\U00010400', U'\U00010428'},
      {U'\u00DF', U'\u00DF'},
  };
  for (auto [upper, lower] : cases) {
    EXPECT_EQ(SimpleLowerCase(upper), lower) << std::hex << static_cast<unsigned>(upper);
  }
}

TEST(TextCase, Utf8RoundTripsEvenWhenMalformed) {
  const std::string texts[] = {"plain", "caf\xc3\xa9", "\xf0\x90\x90\x80", "\xff", "\xc3", "\xe0\x80\xaf",
                               "\xed\xa0\x80", "a\xc3(b"};
  for (const auto& text : texts) EXPECT_EQ(EncodeUtf8(DecodeUtf8(text)), text);
  EXPECT_EQ(DecodeUtf8("caf\xc3\xa9"), U"caf\u00e9");
  const auto malformed = DecodeUtf8("a\xc3(b");
  ASSERT_EQ(malformed.size(), 4u);
  EXPECT_TRUE(IsEscapedByte(malformed[1]));
  EXPECT_NE(DecodeUtf8("\xff"), DecodeUtf8("\xfe"));
}

}  // namespace
}  // namespace dbv
