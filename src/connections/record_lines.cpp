/*
 * Holds one record's "key=value" lines. Values are read by key in any case and typed reads throw
 * EListError naming the line. The value parsers and the splitting of a list into records, each
 * starting at a ClassName line, are here too. firstLineNumber_ is the record's first line in the
 * whole list, counted from 1.
 */
#include "connections/record_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "model/text.h"

namespace dbv {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) { return AsciiLower(a) == AsciiLower(b); }

}  // namespace

TRecordLines::TRecordLines(std::vector<std::string> lines, int firstLineNumber)
    : lines_(std::move(lines)), firstLineNumber_(firstLineNumber) {}

// Empty values write no line, so on reading an empty value and a missing key both give empty text.
void TRecordLines::Add(std::string_view key, std::string_view value) {
  if (value.empty()) return;
  std::string line(key);
  line += '=';
  line += value;
  lines_.push_back(std::move(line));
}

void TRecordLines::AddBool(std::string_view key, bool value) { Add(key, value ? "True" : "False"); }

void TRecordLines::AddInt(std::string_view key, int value) { Add(key, std::to_string(value)); }

// Keys match without case, up to the first '='. Lines without '=' are skipped, and the first of
// duplicate keys wins.
std::optional<std::size_t> TRecordLines::Find(std::string_view key) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view line = lines_[i];
    auto eq = line.find('=');
    if (eq != std::string_view::npos && EqualNoCase(line.substr(0, eq), key)) return i;
  }
  return std::nullopt;
}

std::string TRecordLines::Value(std::string_view key) const {
  auto index = Find(key);
  if (!index) return {};
  const std::string& line = lines_[*index];
  return line.substr(line.find('=') + 1);
}

void TRecordLines::Fail(std::string_view key, std::string_view what) const {
  auto index = Find(key);
  std::string message;
  if (index) {
    message = "Line " + std::to_string(firstLineNumber_ + static_cast<int>(*index)) + " (\"" + lines_[*index] +
              "\"): '" + Value(key) + "' is not a valid " + std::string(what);
  } else {
    message = "Record at line " + std::to_string(firstLineNumber_) + ": the " + std::string(what) + " \"" +
              std::string(key) + "\" is missing";
  }
  throw EListError(message);
}

bool TRecordLines::ReadBool(std::string_view key) const {
  auto value = ParseBool(Value(key));
  if (!value) Fail(key, "boolean value");
  return *value;
}

int TRecordLines::ReadInt(std::string_view key) const {
  auto value = ParseInt(Value(key));
  if (!value) Fail(key, "integer value");
  return *value;
}

double TRecordLines::ReadFloat(std::string_view key) const {
  auto value = ParseFloat(Value(key));
  if (!value) Fail(key, "floating point value");
  return *value;
}

// Besides True and False in any case, any number reads as true unless zero: "-1" is true, "0,0"
// false.
std::optional<bool> ParseBool(std::string_view text) {
  if (EqualNoCase(text, "True")) return true;
  if (EqualNoCase(text, "False")) return false;
  auto number = ParseFloat(text);
  if (!number) return std::nullopt;
  return *number != 0.0;
}

// A leading '+' is dropped because from_chars refuses it. The whole trimmed text must be a number
// within int range.
std::optional<int> ParseInt(std::string_view untrimmed) {
  const std::string trimmed = Trim(untrimmed);
  std::string_view text = trimmed;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Commas read as decimal points, so "0,5" gives 0.5. Infinities and NaN are rejected.
std::optional<double> ParseFloat(std::string_view text) {
  std::string s(Trim(text));
  if (!s.empty() && s.front() == '+') s.erase(0, 1);
  std::replace(s.begin(), s.end(), ',', '.');
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Fifteen significant digits, with a capital E: 1e20 gives "1E+20".
std::string FormatFloat(double value) {
  char buffer[40];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, ec == std::errc{} ? end : buffer);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

std::vector<TRecordLines> SplitRecords(const std::vector<std::string>& lines, std::size_t first) {
  std::vector<TRecordLines> records;
  std::vector<std::string> current;
  std::size_t start = first;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const bool endOfList = StartsWith(lines[i], kEndOfList);
    const bool boundary = endOfList || StartsWith(lines[i], "ClassName");
    if (boundary && i > start) {
      records.emplace_back(std::move(current), static_cast<int>(start) + 1);
      current.clear();
      start = i;
    }
    if (endOfList) break;
    current.push_back(lines[i]);
  }
  return records;
}

}  // namespace dbv
