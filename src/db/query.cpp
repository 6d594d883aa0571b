/*
 * Runs SQL text through a connection and reads the current row's columns from the ResultSet it
 * keeps. Open, ExecSQL and Load each call Close first, so an earlier result set is always dropped.
 * Open and Load then position on the first row and set the active flag. Column reads go through
 * Field, which needs an active query and hands the name to the result set's case-insensitive
 * lookup.
 */
#include "db/query.h"

#include <cstdint>
#include <cstring>

namespace dbv {

namespace {

// Fixed-width columns come padded with many blanks: runs of eight spaces
// are dropped a word at a time before the character-wise trim.
std::string TrimBlanks(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // All eight bytes are 0x20, so the compare does not depend on byte order, and memcpy avoids an
  // unaligned read. Example: "ab" plus ten spaces (size 12) loses eight spaces here (e becomes 4),
  // and the character loop then removes two more (e becomes 2).
  constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
  std::size_t b = 0;
  std::size_t e = s.size();
  while (e - b >= sizeof kEightSpaces) {
    std::uint64_t word = 0;
    std::memcpy(&word, s.data() + e - sizeof word, sizeof word);
    if (word != kEightSpaces) break;
    e -= sizeof word;
  }
  while (e > b && isBlank(s[e - 1])) --e;
  while (b < e && isBlank(s[b])) ++b;
  return std::string(s.substr(b, e - b));
}

}  // namespace

TQuery::TQuery(TDbConnection* connection, std::string name) : connection_(connection), name_(std::move(name)) {}

std::string TQuery::SQLText() const {
  std::string text;
  for (std::size_t i = 0; i < SQL.size(); ++i) {
    // CR LF goes between lines, never after the last one, so an empty SQL gives an empty text.
    if (i > 0) text += "\r\n";
    text += SQL[i];
  }
  return text;
}

void TQuery::RequireConnection(const char* operation) const {
  if (connection_ == nullptr) throw EDatabaseError(std::string("Query ") + name_ + "." + operation + ": no connection");
}

void TQuery::Open() {
  // If OpenQuery throws, this earlier Close leaves the query closed rather than still showing the
  // previous rows.
  Close();
  RequireConnection("Open");
  data_ = connection_->OpenQuery(SQLText(), CommandTimeout);
  data_.First();
  active_ = true;
}

void TQuery::ExecSQL() {
  Close();
  RequireConnection("ExecSQL");
  connection_->Execute(SQLText(), CommandTimeout);
}

void TQuery::Load(ResultSet resultSet) {
  Close();
  data_ = std::move(resultSet);
  data_.First();
  active_ = true;
}

void TQuery::Close() {
  data_ = ResultSet();
  active_ = false;
}

const FieldValue& TQuery::Field(std::string_view name) const {
  if (!active_) throw EDatabaseError("Query " + name_ + ": field '" + std::string(name) + "' read while closed");
  return data_.FieldByName(name);
}

const FieldValue& TQuery::FieldAt(std::size_t index) const {
  // Eof is also true on a closed query, so this one check covers both a closed query and a row
  // past the end.
  if (Eof()) throw EDatabaseError("Query " + name_ + ": column read at the end of the result set");
  if (index >= data_.ColumnCount()) throw EDatabaseError("Query " + name_ + ": column index out of range");
  return data_.Row(data_.RecNo())[index];
}

std::string TQuery::AsTrimmed(std::string_view name) const {
  const FieldValue& value = Field(name);
  // A string value is trimmed as it is; values of any other type are first converted with
  // AsString.
  if (const auto* text = std::get_if<std::string>(&value.Raw())) return TrimBlanks(*text);
  return TrimBlanks(value.AsString());
}

}  // namespace dbv
