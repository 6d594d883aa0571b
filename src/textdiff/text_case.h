#pragma once
// Character helpers of the text comparison: UTF-8 decoding and encoding and
// blanks. Lower case is SimpleLowerCase of model/case_mapping.h, the one the
// object names use; ASCII lower case is AsciiLower of model/text.h.

#include <string>
#include <string_view>

#include "model/case_mapping.h"

namespace dbv {

// Decodes UTF-8 into code points. A byte that does not start a well-formed
// sequence becomes a character of its own, U+DC00 plus the byte value
// (U+DC80..U+DCFF), so that decoding never fails and never merges two
// different byte strings into one.
std::u32string DecodeUtf8(std::string_view text);

// Encodes code points as UTF-8; the escaped bytes of DecodeUtf8 are written
// back as the original bytes.
std::string EncodeUtf8(std::u32string_view text);

// True for the characters DecodeUtf8 makes of malformed bytes.
bool IsEscapedByte(char32_t c);

inline bool IsBlank(char c) { return c == ' '; }
inline bool IsBlank(char32_t c) { return c == U' '; }

// True when the text is empty or holds blanks only.
bool IsBlankLine(std::string_view text);

}  // namespace dbv
