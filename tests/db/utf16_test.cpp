#include "db/utf16.h"

#include <gtest/gtest.h>

namespace dbv {
namespace {

TEST(Utf16, RoundTripsEveryPlaneAndReplacesWhatIsNotText) {
  for (const char* text : {"", "plain", "Größe_Заказы", "€ 名前", "clef 𝄞 end"})
    EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(text)), text);
  EXPECT_EQ(Utf16FromUtf8("𝄞"), u"\xD834\xDD1E");
  EXPECT_EQ(Utf16FromUtf8("ä"), u"\x00E4");

  const std::pair<std::string, std::u16string> broken[] = {
      {"a\xFF" "b", u"a\xFFFD" "b"},       // no lead byte
      {"\xC3", u"\xFFFD"},                  // cut short at the end
      {"\xC3(", u"\xFFFD("},                // continuation missing
      {"\xC0\xAF", u"\xFFFD\xFFFD"},        // overlong form
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},  // an encoded surrogate
  };
  for (const auto& [utf8, utf16] : broken) EXPECT_EQ(Utf16FromUtf8(utf8), utf16) << utf8;
  EXPECT_EQ(Utf8FromUtf16(u"a\xD834"), "a\xEF\xBF\xBD");  // unpaired high surrogate
  EXPECT_EQ(Utf8FromUtf16(u"\xDD1Ez"), "\xEF\xBF\xBDz");  // unpaired low surrogate
}

}  // namespace
}  // namespace dbv
