#pragma once
// Line lists and plain string helpers shared by the object model, the
// readers, the comparator and the script builder. Strings are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dbv {

// A list of script lines. Its text form puts CR LF after every line, the last
// included; a list is set from a text by splitting at CR, LF or CR LF.
using Lines = std::vector<std::string>;

std::string LinesText(const Lines& lines);
Lines LinesFromText(std::string_view text);
void Append(Lines& to, const Lines& from);

// Case mapping. "Ascii" touches A-Z / a-z only; "Ansi" applies the Unicode
// simple lower-case mapping (model/case_mapping.h) to the UTF-8 text (bytes
// that are no valid UTF-8 stay), the same on every machine.
std::string AsciiLower(std::string_view s);
std::string AsciiUpper(std::string_view s);
std::string AnsiLower(std::string_view s);
bool SameTextAnsi(std::string_view a, std::string_view b);

// Removes characters with code 32 or less from both ends.
std::string Trim(std::string_view s);
std::string TrimRight(std::string_view s);

// Sets the lines from text with every line break made CR LF, then deletes
// lines from the top and the bottom while they are empty after trimming.
void SplitLines(std::string_view text, Lines& lines);
// The lines joined with one blank between consecutive lines.
std::string JoinLines(const Lines& lines);
// Every occurrence of token replaced, left to right; replacements are not
// searched again. An empty token changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view token, std::string_view replacement);
void ReplaceInLines(Lines& lines, std::string_view token, std::string_view replacement);

// 1-based position of sub in text after both are lower-cased (ANSI); 0 when absent.
std::size_t PosNoCase(std::string_view sub, std::string_view text);
bool IsDigits(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool Contains(std::string_view s, std::string_view part);
// Line breaks with a blank on either side, and back.
std::string PadLineBreaks(std::string_view text);
std::string UnpadLineBreaks(std::string_view text);

}  // namespace dbv
