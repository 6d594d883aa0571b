/*
 * Holds the shared text helpers: conversion between line lists and CR LF text, case mapping,
 * trimming, replacing and searching. Case-insensitive work goes through MapCase, which decodes
 * UTF-8 with utf8::Decode, maps each code point (SimpleLowerCase for ANSI lower case) and encodes
 * it again; AnsiLower, SameTextAnsi and PosNoCase build on it. LinesText and LinesFromText undo
 * each other for lines that contain no CR or LF.
 */
#include "model/strings.h"

#include <algorithm>
#include <cstdint>

#include "model/case_mapping.h"
#include "model/utf8.h"

namespace dbv {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Compares as unsigned, so bytes of UTF-8 sequences (0x80 and above) never count as blank and are
// never trimmed.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// --- UTF-8 case mapping ---------------------------------------------------

// The text with every character mapped; bytes that are no valid UTF-8 stay.
template <typename AsciiMap, typename WideMap>
std::string MapCase(std::string_view s, AsciiMap ascii, WideMap wide) {
  std::string out;
  // Only a hint, since a mapped character may encode to a different number of bytes.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += ascii(s[i]);
      ++i;
      continue;
    }
    char32_t cp = 0;
    std::size_t len = utf8::Decode(s, i, cp);
    // Decode returns 0 for an invalid sequence; that single byte is copied unchanged and the scan
    // resumes at the next byte.
    if (len == 0) {
      out += s[i++];
      continue;
    }
    utf8::Append(out, wide(cp));
    i += len;
  }
  return out;
}

// Adding 32 moves 'A' (65) to 'a' (97); any other byte stays unchanged.
char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char AsciiUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

// --- line lists -----------------------------------------------------------

std::string LinesText(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += kCrLf;
  }
  return text;
}

Lines LinesFromText(std::string_view text) {
  Lines lines;
  std::size_t i = 0;
  // Each pass reads one line and then takes CR, LF or CR LF as a single break. "a\r\n\r\n" gives
  // {"a", ""}, and LF CR counts as two breaks.
  while (i < text.size()) {
    std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

void Append(Lines& to, const Lines& from) { to.insert(to.end(), from.begin(), from.end()); }

// --- case -----------------------------------------------------------------

std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLowerChar(c);
  return out;
}

std::string AsciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpperChar(c);
  return out;
}

std::string AnsiLower(std::string_view s) { return MapCase(s, AsciiLowerChar, SimpleLowerCase); }
bool SameTextAnsi(std::string_view a, std::string_view b) {
  // ASCII texts compare character by character, without building their
  // lower-case forms; a text with other characters goes the long way.
  const auto isAscii = [](std::string_view t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  if (!isAscii(a) || !isAscii(b)) return AnsiLower(a) == AnsiLower(b);
  // ASCII lower-casing keeps lengths, so texts of different sizes can never be equal here.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLowerChar(a[i]) != AsciiLowerChar(b[i])) return false;
  return true;
}

std::string Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string TrimRight(std::string_view s) {
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// --- text helpers ---------------------------------------------------------

void SplitLines(std::string_view text, Lines& lines) {
  lines = LinesFromText(text);
  // A line counts as blank when only bytes up to 32 remain; blank lines inside the text are kept.
  auto blank = [](const std::string& line) { return Trim(line).empty(); };
  std::size_t first = 0;
  while (first < lines.size() && blank(lines[first])) ++first;
  std::size_t last = lines.size();
  while (last > first && blank(lines[last - 1])) --last;
  // When every line is blank, first reaches the end and the list becomes empty.
  lines = Lines(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(last));
}

std::string JoinLines(const Lines& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Example: {"a", "b"} gives "a b", and an empty list gives an empty string.
    if (i) text += ' ';
    text += lines[i];
  }
  return text;
}

std::string ReplaceAll(std::string_view text, std::string_view token, std::string_view replacement) {
  if (token.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  // The search resumes after each hit, so matches never overlap: replacing "aa" in "aaa" with "b"
  // gives "ba".
  for (std::size_t hit; (hit = text.find(token, pos)) != std::string_view::npos; pos = hit + token.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(replacement);
  }
  out.append(text.substr(pos));
  return out;
}

void ReplaceInLines(Lines& lines, std::string_view token, std::string_view replacement) {
  for (auto& line : lines) line = ReplaceAll(line, token, replacement);
}

std::size_t PosNoCase(std::string_view sub, std::string_view text) {
  // An empty sub gives 0, the same as absent. Otherwise the result is the 0-based hit plus one:
  // "B" in "abc" gives 2.
  if (sub.empty()) return 0;
  auto pos = AnsiLower(text).find(AnsiLower(sub));
  return pos == std::string::npos ? 0 : pos + 1;
}

bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// substr clamps at the end, so a prefix longer than s simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// "a\r\nb" becomes "a \r\n b"; UnpadLineBreaks reverses only exact " \r\n " runs.
std::string PadLineBreaks(std::string_view text) { return ReplaceAll(text, "\r\n", " \r\n "); }
std::string UnpadLineBreaks(std::string_view text) { return ReplaceAll(text, " \r\n ", "\r\n"); }

}  // namespace dbv
