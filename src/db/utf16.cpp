/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, using the utf8 helpers to
 * decode and encode. Bytes that cannot be decoded and surrogates without a partner become U+FFFD.
 */
#include "db/utf16.h"

#include "model/utf8.h"

namespace dbv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t cp = kReplacement;
    const std::size_t length = utf8::Decode(text, at, cp);  // leaves cp alone when invalid
    // A length of 0 still moves on one byte, so the loop cannot stall on a byte that does not
    // decode.
    at += length == 0 ? 1 : length;
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // Worked example: U+1F600 leaves 0xF600; 0xF600 >> 10 is 0x3D, giving 0xD83D, and 0xF600 &
      // 0x3FF is 0x200, giving 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Only a high unit directly followed by a low one forms a pair. A lone unit of either kind
    // falls to the else branch.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      utf8::Append(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      utf8::Append(out, IsHighSurrogate(c) || IsLowSurrogate(c) ? kReplacement : c);
    }
  }
  return out;
}

}  // namespace dbv
