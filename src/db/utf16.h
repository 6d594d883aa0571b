#pragma once
// UTF-8 <-> UTF-16 for the wide ODBC calls. Bytes that are not UTF-8 and
// unpaired surrogates become U+FFFD, so that no input can fail a conversion.

#include <string>
#include <string_view>

namespace dbv {

std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace dbv
