/*
 * Holds typed column values and the rows of a query result, and converts values between types on
 * read. FieldValue keeps a variant, and Type() assumes the order of its alternatives matches
 * FieldType's codes. Each As... read uses std::visit: null reads as empty, 0 or false; strings are
 * parsed strictly (trimmed, one optional '+', the whole text consumed); binary converts only to
 * string. ResultSet holds the columns, the rows, a cursor and a cache of name lookups. AddColumn
 * clears rows and the cache, so all columns must be added before any row.
 */
#include "db/result_set.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "db/date_time.h"

namespace dbv {
namespace {

// Merges the lambdas passed to std::visit into one callable with one overload per alternative.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

struct TypeName {
  FieldType type;
  std::string_view name;
};
// Names used by FieldTypeName and FieldTypeFromName; FieldTypeFromName compares them exactly, so
// "Integer" is not found.
constexpr std::array<TypeName, 6> kTypeNames = {{{FieldType::Integer, "integer"},
                                                 {FieldType::Boolean, "boolean"},
                                                 {FieldType::Float, "float"},
                                                 {FieldType::String, "string"},
                                                 {FieldType::DateTime, "datetime"},
                                                 {FieldType::Binary, "binary"}}};

struct ServerType {
  std::string_view name;
  FieldType type;
};
// Server type names are compared without regard to case. decimal, numeric and money all read as
// double, and timestamp reads as binary.
constexpr std::array<ServerType, 24> kServerTypes = {{
    {"int", FieldType::Integer},        {"smallint", FieldType::Integer},
    {"tinyint", FieldType::Integer},    {"bigint", FieldType::Integer},
    {"bit", FieldType::Boolean},        {"real", FieldType::Float},
    {"float", FieldType::Float},        {"decimal", FieldType::Float},
    {"numeric", FieldType::Float},      {"money", FieldType::Float},
    {"char", FieldType::String},        {"varchar", FieldType::String},
    {"nchar", FieldType::String},       {"nvarchar", FieldType::String},
    {"text", FieldType::String},        {"ntext", FieldType::String},
    {"sysname", FieldType::String},     {"uniqueidentifier", FieldType::String},
    {"datetime", FieldType::DateTime},  {"smalldatetime", FieldType::DateTime},
    {"binary", FieldType::Binary},      {"varbinary", FieldType::Binary},
    {"image", FieldType::Binary},       {"timestamp", FieldType::Binary},
}};

// Lowercases ASCII only, whatever the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// An all-blank text gives an empty view. Example: "  12 \r\n" becomes "12".
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

[[noreturn]] void Invalid(std::string_view text, const char* what) {
  throw EFieldConversion("'" + std::string(text) + "' is not a valid " + what);
}

[[noreturn]] void NotConvertible(const char* from, const char* to) {
  throw EFieldConversion(std::string("Cannot read a ") + from + " value as " + to);
}

// from_chars does not accept a leading '+', so one is skipped. A trailing character ("12abc" stops
// at 'a') or overflow makes the read fail, and the message quotes the untrimmed text.
std::int64_t StringToInteger(std::string_view text) {
  const std::string_view t = Trim(text);
  std::int64_t value = 0;
  const char* begin = t.data() + (t.starts_with('+') ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) Invalid(text, "integer value");
  return value;
}

// from_chars is locale-independent, so '.' is always the decimal point. The text must be used up
// completely, as for integers.
double StringToFloat(std::string_view text) {
  const std::string_view t = Trim(text);
  double value = 0;
  const char* begin = t.data() + (t.starts_with('+') ? 1 : 0);
  const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) {
    Invalid(text, "floating point value");
  }
  return value;
}

// Only "1", "0", "true" and "false" are accepted, in any case; "01" or "yes" throws.
bool StringToBoolean(std::string_view text) {
  const std::string_view t = Trim(text);
  if (t == "1" || SameTextIgnoringCase(t, "true")) return true;
  if (t == "0" || SameTextIgnoringCase(t, "false")) return false;
  Invalid(text, "boolean value");
}

// nearbyint follows the current rounding mode; by default it rounds halves to even, so 2.5 gives 2
// and 3.5 gives 4. 2^63 is exact in a double, hence the strict upper bound. The negated test also
// rejects NaN.
std::int64_t RoundToInteger(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) {
    throw EFieldConversion("Value out of range for an integer");
  }
  return static_cast<std::int64_t>(rounded);
}

// 15 significant digits, so 0.1 prints as "0.1" and 1e20 as "1e+20"; 40 bytes is enough for any
// %.15g output.
std::string FloatToString(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// The code takes index 10 as the separator after a ten-character date and puts a space there; a
// ".000" millisecond part is dropped. An empty result falls back to the plain day count.
std::string DateTimeToString(double days) {
  std::string text = FormatDateTimeIso(days);
  if (text.empty()) return FloatToString(days);
  text[10] = ' ';
  if (text.ends_with(".000")) text.resize(text.size() - 4);
  return text;
}

}  // namespace

// Linear scan; a value not in the table gives "unknown".
std::string_view FieldTypeName(FieldType type) {
  for (const auto& entry : kTypeNames) {
    if (entry.type == type) return entry.name;
  }
  return "unknown";
}

std::optional<FieldType> FieldTypeFromName(std::string_view name) {
  for (const auto& entry : kTypeNames) {
    if (entry.name == name) return entry.type;
  }
  return std::nullopt;
}

// 0 is left out because it is the null alternative's index.
bool IsFieldTypeCode(std::uint8_t code) { return code >= 1 && code <= 6; }

std::optional<FieldType> FieldTypeForServerType(std::string_view serverType) {
  for (const auto& entry : kServerTypes) {
    if (SameTextIgnoringCase(entry.name, serverType)) return entry.type;
  }
  return std::nullopt;
}

std::optional<FieldType> FieldValue::Type() const {
  if (IsNull()) return std::nullopt;
  return static_cast<FieldType>(value_.index());
}

// null gives an empty string, bool gives "True"/"False", and binary returns its raw bytes as the
// text.
std::string FieldValue::AsString() const {
  return std::visit(Overloaded{[](std::monostate) { return std::string(); },
                               [](std::int64_t v) { return std::to_string(v); },
                               [](bool v) { return std::string(v ? "True" : "False"); },
                               [](double v) { return FloatToString(v); },
                               [](const std::string& v) { return v; },
                               [](DateTimeValue v) { return DateTimeToString(v.days); },
                               [](const BinaryValue& v) { return v.bytes; }},
                    value_);
}

// A date-time is rounded as a day count. Example: 36526.75 gives 36527.
std::int64_t FieldValue::AsInteger() const {
  return std::visit(Overloaded{[](std::monostate) -> std::int64_t { return 0; },
                               [](std::int64_t v) { return v; },
                               [](bool v) -> std::int64_t { return v ? 1 : 0; },
                               [](double v) { return RoundToInteger(v); },
                               [](const std::string& v) { return StringToInteger(v); },
                               [](DateTimeValue v) { return RoundToInteger(v.days); },
                               [](const BinaryValue&) -> std::int64_t { NotConvertible("binary", "integer"); }},
                    value_);
}

double FieldValue::AsFloat() const {
  return std::visit(Overloaded{[](std::monostate) { return 0.0; },
                               [](std::int64_t v) { return static_cast<double>(v); },
                               [](bool v) { return v ? 1.0 : 0.0; },
                               [](double v) { return v; },
                               [](const std::string& v) { return StringToFloat(v); },
                               [](DateTimeValue v) { return v.days; },
                               [](const BinaryValue&) -> double { NotConvertible("binary", "float"); }},
                    value_);
}

bool FieldValue::AsBoolean() const {
  return std::visit(Overloaded{[](std::monostate) { return false; },
                               [](std::int64_t v) { return v != 0; },
                               [](bool v) { return v; },
                               [](double v) { return v != 0.0; },
                               [](const std::string& v) { return StringToBoolean(v); },
                               [](DateTimeValue) -> bool { NotConvertible("date-time", "boolean"); },
                               [](const BinaryValue&) -> bool { NotConvertible("binary", "boolean"); }},
                    value_);
}

// Integers and doubles are taken as day counts. A string is trimmed and parsed, and a failure
// quotes the untrimmed text.
double FieldValue::AsDateTime() const {
  return std::visit(
      Overloaded{[](std::monostate) { return 0.0; },
                 [](std::int64_t v) { return static_cast<double>(v); },
                 [](bool) -> double { NotConvertible("boolean", "date-time"); },
                 [](double v) { return v; },
                 [](const std::string& v) {
                   const auto days = ParseDateTime(Trim(v));
                   if (!days) Invalid(v, "date and time");
                   return *days;
                 },
                 [](DateTimeValue v) { return v.days; },
                 [](const BinaryValue&) -> double { NotConvertible("binary", "date-time"); }},
      value_);
}

// Adding a column discards every row, resets the cursor and empties the name cache.
void ResultSet::AddColumn(std::string name, FieldType type) {
  rows_.clear();
  cursor_ = 0;
  columns_.push_back({std::move(name), type});
  lookups_.clear();
  nextLookup_ = 0;
}

// The cache remembers names in the order they were first asked for, and nextLookup_ guesses the
// next one with a single exact compare. Example: a loop reading "ID", then "Name" on each row. On
// the first row both names miss and are added. On later rows "ID" misses the guess at index 2 and
// is found by the scan at 0; "Name" then hits index 1 directly.
std::optional<std::size_t> ResultSet::FindColumn(std::string_view name) const {
  if (nextLookup_ < lookups_.size() && lookups_[nextLookup_].name == name) return lookups_[nextLookup_++].column;
  for (std::size_t k = 0; k < lookups_.size(); ++k) {
    if (lookups_[k].name == name) {
      nextLookup_ = k + 1;
      return lookups_[k].column;
    }
  }
  return FindColumnUncached(name);
}

// On a miss the first column matching without regard to case wins, so a duplicate name always
// resolves to its first column. The name is cached in the spelling asked for; names that are not
// found are not cached.
std::optional<std::size_t> ResultSet::FindColumnUncached(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (SameTextIgnoringCase(columns_[i].name, name)) {
      lookups_.push_back({std::string(name), i});
      nextLookup_ = lookups_.size();
      return i;
    }
  }
  return std::nullopt;
}

// A rejected row throws before anything is stored, so the rows stay unchanged.
void ResultSet::AddRow(ResultRow row) {
  if (row.size() != columns_.size()) {
    throw std::invalid_argument("Result set row has " + std::to_string(row.size()) + " values for " +
                                std::to_string(columns_.size()) + " columns");
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    // Nulls are allowed in any column; any other value must have its column's type.
    if (!row[i].IsNull() && row[i].Type() != columns_[i].type) {
      throw std::invalid_argument("Result set value of column '" + columns_[i].name + "' is not of type " +
                                  std::string(FieldTypeName(columns_[i].type)));
    }
  }
  rows_.push_back(std::move(row));
}

// An unknown name throws out_of_range, not EFieldConversion.
const FieldValue& ResultSet::FieldByName(std::string_view name) const {
  const auto index = FindColumn(name);
  if (!index) throw std::out_of_range("Field '" + std::string(name) + "' not found");
  return Field(*index);
}

const FieldValue& ResultSet::Field(std::size_t index) const {
  // at() throws out_of_range for an index past the row's width.
  if (Eof()) throw std::out_of_range("Result set is at its end");
  return rows_[cursor_].at(index);
}

}  // namespace dbv
