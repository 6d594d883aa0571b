#pragma once
// Records of "key=value" lines, the unit in which the connection list and the
// history list store their node records, with the value conversions those
// lists use and the splitting of a list into records.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dbv {

// A value of a list that cannot be converted. The message names the line (or,
// for a missing key, the record) and quotes the value; it never carries a
// password, since passwords are not converted this way.
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines of one record. Keys are found case-insensitively, the first line
// with the key wins; a missing key reads as an empty value.
class TRecordLines {
 public:
  TRecordLines() = default;
  // `firstLineNumber` is the 1-based number of the first line within the list
  // it came from, used in error messages.
  explicit TRecordLines(std::vector<std::string> lines, int firstLineNumber = 1);

  const std::vector<std::string>& Lines() const { return lines_; }
  int FirstLineNumber() const { return firstLineNumber_; }

  void Clear() { lines_.clear(); }
  // Appends "key=value"; an empty value writes no line.
  void Add(std::string_view key, std::string_view value);
  void AddBool(std::string_view key, bool value);
  void AddInt(std::string_view key, int value);

  bool Has(std::string_view key) const { return Find(key).has_value(); }
  std::string Value(std::string_view key) const;

  // Conversions; an unconvertible or missing value throws EListError.
  bool ReadBool(std::string_view key) const;
  int ReadInt(std::string_view key) const;
  double ReadFloat(std::string_view key) const;

 private:
  std::optional<std::size_t> Find(std::string_view key) const;
  [[noreturn]] void Fail(std::string_view key, std::string_view what) const;

  std::vector<std::string> lines_;
  int firstLineNumber_ = 1;
};

// Text conversions of the list values. Booleans read "True"/"False" in any
// letter case or a number (0 false, anything else true).
std::optional<bool> ParseBool(std::string_view text);
std::optional<int> ParseInt(std::string_view text);
// A decimal number with "." or "," as decimal separator.
std::optional<double> ParseFloat(std::string_view text);
// General format with up to 15 significant digits ("46123.5", "46123").
std::string FormatFloat(double value);

inline constexpr std::string_view kEndOfList = "End of List";

// Splits `lines` from index `first` into records: a record runs from a line up
// to the next line that begins with "ClassName" or "End of List"; the first
// line beginning with "End of List" ends the list, and a final record that no
// such line follows is dropped.
std::vector<TRecordLines> SplitRecords(const std::vector<std::string>& lines, std::size_t first);

}  // namespace dbv
