/*
 * Builds the expected reader conversation from the transcribed batch files and turns it into a
 * JSON fixture for the TDS test server. TranscribedReading parses a ".conversation" list whose
 * lines are "file | key | after-file" and loads each named file. ReadingConversation then rewrites
 * the [shop] database name in every text to the schema's own name. TdsSchemaFixture pairs each
 * exchange with a result set from BuildResultSets and emits the column types, rows and row counts
 * the server should answer with. Files are resolved under DBV_SOURCE_DIR, and any file that cannot
 * be opened throws std::runtime_error.
 */
#include "reading_conversation.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "db/date_time.h"

namespace dbv::testing {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Trims spaces only, not tabs or line breaks. An all-space or empty field becomes the empty
// string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The search resumes just past the inserted text, so a replacement that contains `from` is never
// rescanned. For example, replacing "'" with "''" in "a'b" gives "a''b" rather than looping
// forever.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The batch texts name the database [shop]; another name takes its place as
// the reader writes it: bracketed in the system-table prefix and in "use",
// bare with quotes doubled inside string literals.
std::string ForDatabase(std::string text, const std::string& databaseName) {
  // `databaseName` is expected in bracketed form, as "[name]". The default name is returned
  // untouched.
  if (databaseName == "[shop]") return text;
  // Example: "[o'neil]" gives bare "o'neil" and literal "o''neil", so "'shop'" becomes "'o''neil'"
  // and the prefix becomes "[o'neil].[dbo].". Doubled "]]" inside the brackets is undone for the
  // bare form only.
  std::string bare = databaseName.substr(1, databaseName.size() - 2);
  ReplaceAll(bare, "]]", "]");
  std::string literal = bare;
  ReplaceAll(literal, "'", "''");
  ReplaceAll(text, "[shop].[dbo].", databaseName + ".[dbo].");
  ReplaceAll(text, "'shop'", "'" + literal + "'");
  // Only a batch whose whole text is exactly "use [shop]" is rewritten. A longer batch that merely
  // contains it is left as is.
  if (text == "use [shop]") text = "use " + databaseName;
  return text;
}

}  // namespace

std::string ConversationFolder() { return std::string(DBV_SOURCE_DIR) + "/tests/support/reading"; }

std::string TranscribedText(const std::string& file) {
  return ReadFile(std::filesystem::path(ConversationFolder()) / file);
}

// Example: version "8.00.194" at level 80 gives "sql2000-level80", and at level 70 it gives
// "sql2000-level70". Any major version of 7 or less gives "sql7" whatever the level.
std::string ConversationName(const FxSchema& schema) {
  if (schema.Major() <= 7) return "sql7";
  return schema.level > 70 ? "sql2000-level80" : "sql2000-level70";
}

// List lines that are empty or start with "#" are skipped. Each remaining line is split on "|",
// with every field trimmed of spaces. The first field is the batch file, the optional second is
// the result-set key, and the optional third is the file of the batch that must precede it.
std::vector<FxTranscribedBatch> TranscribedReading(const std::string& name) {
  const std::filesystem::path folder = ConversationFolder();
  std::istringstream list(ReadFile(folder / (name + ".conversation")));
  std::vector<FxTranscribedBatch> batches;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '|');) fields.push_back(Trimmed(field));
    // The batch text is the file's exact bytes, read in binary mode, so line endings reach the
    // comparison unchanged.
    FxTranscribedBatch batch{fields[0], ReadFile(folder / fields[0])};
    if (fields.size() > 1) batch.key = fields[1];
    if (fields.size() > 2) batch.after = ReadFile(folder / fields[2]);
    batches.push_back(std::move(batch));
  }
  return batches;
}

std::vector<FxExchange> ReadingConversation(const FxSchema& schema) {
  std::vector<FxExchange> exchanges;
  // An empty `after` stays empty instead of being passed through ForDatabase, so callers can still
  // test it for emptiness.
  for (const FxTranscribedBatch& batch : TranscribedReading(ConversationName(schema)))
    exchanges.push_back({ForDatabase(batch.text, schema.databaseName), batch.key,
                         batch.after.empty() ? std::string() : ForDatabase(batch.after, schema.databaseName)});
  return exchanges;
}

// ---- the TDS test server's fixture -----------------------------------------

namespace {

using nlohmann::json;

// Longest value of a string column, in characters.
std::size_t LongestText(const ResultSet& rs, std::size_t column) {
  std::size_t longest = 0;
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    const FieldValue& v = rs.Row(r)[column];
    if (v.IsNull()) continue;
    const std::string& text = std::get<std::string>(v.Raw());
    std::size_t chars = 0;
    // Counts UTF-8 lead bytes by skipping 10xxxxxx continuation bytes. For example, "é" (two
    // bytes) counts as one character.
    for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
    longest = std::max(longest, chars);
  }
  return longest;
}

bool FitsInt(const ResultSet& rs, std::size_t column) {
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    const FieldValue& v = rs.Row(r)[column];
    if (v.IsNull()) continue;
    const std::int64_t n = std::get<std::int64_t>(v.Raw());
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
  }
  return true;
}

std::string ServerType(const ResultSet& rs, std::size_t column) {
  switch (rs.Column(column).type) {
    // An integer column becomes bigint as soon as any non-null value falls outside the 32-bit
    // range. An all-null column stays int.
    case FieldType::Integer: return FitsInt(rs, column) ? "int" : "bigint";
    case FieldType::Boolean: return "bit";
    case FieldType::Float: return "float";
    // Strings longer than 4000 characters, nvarchar's limit, are typed as ntext instead.
    case FieldType::String: return LongestText(rs, column) > 4000 ? "ntext" : "nvarchar";
    case FieldType::DateTime: return "datetime";
    case FieldType::Binary: return "varbinary";
  }
  // Reached only for a column type the switch does not list.
  return "nvarchar";
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) text += {digits[b >> 4], digits[b & 15]};
  return text;
}

json ValueJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<T, DateTimeValue>) {
          std::string text = FormatDateTimeIso(v.days);
          // Index 10 is the date/time separator of the ISO text ("YYYY-MM-DDThh:mm..."). Replacing
          // it with a space gives the "YYYY-MM-DD hh:mm..." form.
          text[10] = ' ';
          return text;
        }
        else if constexpr (std::is_same_v<T, BinaryValue>) return Hex(v.bytes);
        else return v;
      },
      value.Raw());
}

json ResultSetJson(const ResultSet& rs) {
  json columns = json::array();
  for (std::size_t c = 0; c < rs.ColumnCount(); ++c)
    columns.push_back({{"name", rs.Column(c).name}, {"type", ServerType(rs, c)}});
  json rows = json::array();
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    json row = json::array();
    for (const FieldValue& v : rs.Row(r)) row.push_back(ValueJson(v));
    rows.push_back(std::move(row));
  }
  return {{"columns", std::move(columns)}, {"rows", std::move(rows)}};
}

json Replies(const FxExchange& exchange, const std::map<std::string, ResultSet>& sets) {
  json replies = json::array();
  // A batch without a result-set key is answered only with a row count of 1.
  if (exchange.key.empty()) {
    replies.push_back({{"rowcount", 1}});
    return replies;
  }
  // at() throws std::out_of_range if a transcribed key has no result set, so a mismatch between
  // the list files and the builder fails loudly.
  const ResultSet& rs = sets.at(exchange.key);
  // "select ... into #t ... select * from #t" reports the rows it moved first.
  if (exchange.sql.find("into #") != std::string::npos)
    replies.push_back({{"rowcount", static_cast<int>(rs.RowCount())}});
  replies.push_back(ResultSetJson(rs));
  return replies;
}

}  // namespace

std::string TdsSchemaFixture(const FxSchema& schema, const std::string& tdsVersion, const std::string& database) {
  const std::map<std::string, ResultSet> sets = BuildResultSets(schema);
  json batches = json::array();
  for (const FxExchange& exchange : ReadingConversation(schema)) {
    if (exchange.sql.rfind("use ", 0) == 0) continue;  // the server answers "use" itself
    json rule = {{"sql", exchange.sql}, {"replies", Replies(exchange, sets)}};
    if (!exchange.after.empty()) rule["after"] = exchange.after;
    batches.push_back(std::move(rule));
  }
  // Serialised compactly with no indentation. The "after" key appears only on rules whose exchange
  // has a preceding batch.
  return json{{"version", tdsVersion}, {"database", database}, {"batches", std::move(batches)}}.dump();
}

}  // namespace dbv::testing
