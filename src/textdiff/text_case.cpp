/*
 * Converts between UTF-8 and code points without loss: a byte that cannot be decoded becomes a
 * character in U+DC80..U+DCFF, and EncodeUtf8 turns it back into the same byte.
 */
#include "textdiff/text_case.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "model/utf8.h"

namespace dbv {
namespace {

constexpr char32_t kEscapedByteBase = 0xDC00;


}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    // A length of 0 marks a malformed start; only that one byte is escaped, and decoding resumes
    // at the next byte.
    if (const std::size_t length = utf8::Decode(text, i, c); length > 0) {
      out += c;
      i += length;
    } else {
      out += kEscapedByteBase + static_cast<unsigned char>(text[i++]);
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (IsEscapedByte(c)) {
      out += static_cast<char>(c - kEscapedByteBase);
    } else {
      utf8::Append(out, c);
    }
  }
  return out;
}

// Only the upper half of the range counts, for the bytes 0x80..0xFF.
bool IsEscapedByte(char32_t c) { return c >= kEscapedByteBase + 0x80 && c <= kEscapedByteBase + 0xFF; }

bool IsBlankLine(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsBlank(c); });
}

}  // namespace dbv
