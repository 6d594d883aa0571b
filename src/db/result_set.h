#pragma once
// An in-memory result set: named columns, rows of typed values that may be
// NULL, and a forward cursor, the way the schema readers consume the rows of
// one query.
//
// Typed reads convert between types as field reads of the database layer do:
//   AsString   integer -> decimal text; float -> up to 15 significant digits;
//              boolean -> "True"/"False"; date-time -> "YYYY-MM-DD HH:MM:SS"
//              (".mmm" added when there are milliseconds); binary -> its bytes.
//   AsInteger  float -> rounded to nearest, ties to even; boolean -> 1/0;
//              string -> decimal text (surrounding blanks allowed);
//              date-time -> its day count rounded.
//   AsFloat    integer, boolean (1/0), date-time (days since 1899-12-30),
//              string (decimal text).
//   AsBoolean  integer/float -> not zero; string -> "1"/"true" or "0"/"false"
//              (any case, surrounding blanks allowed).
//   AsDateTime the day count of integer/float; string "YYYY-MM-DD[ HH:MM:SS[.mmm]]"
//              (also with "T" between date and time).
// A NULL value reads as "", 0, 0.0, false and 0.0 (the empty date).
// A conversion that is not possible throws EFieldConversion.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dbv {

// Type codes of result-set columns; the numbers are part of the schema file.
enum class FieldType : std::uint8_t {
  Integer = 1,
  Boolean = 2,
  Float = 3,
  String = 4,
  DateTime = 5,
  Binary = 6,
};

// Name of a type as the JSON form writes it ("integer", "boolean", "float",
// "string", "datetime", "binary"), and back (nullopt for an unknown name).
std::string_view FieldTypeName(FieldType type);
std::optional<FieldType> FieldTypeFromName(std::string_view name);
// True for the six known codes.
bool IsFieldTypeCode(std::uint8_t code);

// The column type that stores values of a server type (name in any case):
// int, smallint, tinyint, bigint -> Integer; bit -> Boolean; real, float,
// decimal, numeric, money -> Float; char, varchar, nchar, nvarchar, text, ntext,
// sysname, uniqueidentifier -> String; datetime, smalldatetime -> DateTime;
// binary, varbinary, image, timestamp -> Binary. nullopt for other names.
std::optional<FieldType> FieldTypeForServerType(std::string_view serverType);

class EFieldConversion : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A date-time as days since 1899-12-30 with the time of day as fraction (for
// days before that date the fraction counts forward from the day's start:
// -1.25 is 1899-12-29 06:00).
struct DateTimeValue {
  double days = 0.0;
  friend bool operator==(const DateTimeValue&, const DateTimeValue&) = default;
};

// Binary data, kept apart from strings so that the variant knows the type.
struct BinaryValue {
  std::string bytes;
  friend bool operator==(const BinaryValue&, const BinaryValue&) = default;
};

// One value of a row: NULL or a value of one of the six types.
class FieldValue {
 public:
  FieldValue() = default;  // NULL
  static FieldValue Integer(std::int64_t v) { return FieldValue(v); }
  static FieldValue Boolean(bool v) { return FieldValue(v); }
  static FieldValue Float(double v) { return FieldValue(v); }
  static FieldValue String(std::string v) { return FieldValue(std::move(v)); }
  static FieldValue DateTime(double days) { return FieldValue(DateTimeValue{days}); }
  static FieldValue Binary(std::string bytes) { return FieldValue(BinaryValue{std::move(bytes)}); }

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  // The type of a non-NULL value; nullopt for NULL.
  std::optional<FieldType> Type() const;

  std::string AsString() const;
  std::int64_t AsInteger() const;
  double AsFloat() const;
  bool AsBoolean() const;
  // Days since 1899-12-30 (see DateTimeValue).
  double AsDateTime() const;

  // The stored alternatives, for encoders that need the exact value.
  using Storage = std::variant<std::monostate, std::int64_t, bool, double, std::string, DateTimeValue,
                               BinaryValue>;
  const Storage& Raw() const { return value_; }

  friend bool operator==(const FieldValue&, const FieldValue&) = default;

 private:
  template <typename T>
  explicit FieldValue(T v) : value_(std::move(v)) {}
  Storage value_;
};

struct ResultColumn {
  std::string name;
  FieldType type = FieldType::String;
  friend bool operator==(const ResultColumn&, const ResultColumn&) = default;
};

using ResultRow = std::vector<FieldValue>;

class ResultSet {
 public:
  // Adding a column clears the rows.
  void AddColumn(std::string name, FieldType type);
  std::size_t ColumnCount() const { return columns_.size(); }
  const ResultColumn& Column(std::size_t index) const { return columns_.at(index); }
  const std::vector<ResultColumn>& Columns() const { return columns_; }
  // Index of the first column named `name` (ASCII case-insensitive). The
  // spellings asked for are remembered in the order they were first asked
  // for, as readers ask for the same columns row after row; so a result set
  // is not to be read from two threads at once.
  std::optional<std::size_t> FindColumn(std::string_view name) const;

  void ReserveRows(std::size_t count) { rows_.reserve(count); }
  // Appends a row; it must have one value per column, each NULL or of the
  // column's type (else std::invalid_argument).
  void AddRow(ResultRow row);
  std::size_t RowCount() const { return rows_.size(); }
  const ResultRow& Row(std::size_t index) const { return rows_.at(index); }

  // Forward cursor: First() moves to the first row; Eof() is true once the
  // cursor is past the last row (at once for an empty set).
  void First() { cursor_ = 0; }
  void Next() {
    if (cursor_ < rows_.size()) ++cursor_;
  }
  bool Eof() const { return cursor_ >= rows_.size(); }
  std::size_t RecNo() const { return cursor_; }

  // The value of the named column in the current row. Throws
  // std::out_of_range with "Field 'name' not found" for an unknown column and
  // "Result set is at its end" when Eof().
  const FieldValue& FieldByName(std::string_view name) const;
  // The value of column `index` in the current row (std::out_of_range when
  // the index is past the columns or the cursor is at the end).
  const FieldValue& Field(std::size_t index) const;

  friend bool operator==(const ResultSet& a, const ResultSet& b) {
    return a.columns_ == b.columns_ && a.rows_ == b.rows_;
  }

 private:
  std::optional<std::size_t> FindColumnUncached(std::string_view name) const;

  // A spelling of a column name asked for, and the column it names.
  struct NameLookup {
    std::string name;
    std::size_t column;
  };

  std::vector<ResultColumn> columns_;
  std::vector<ResultRow> rows_;
  std::size_t cursor_ = 0;
  mutable std::vector<NameLookup> lookups_;
  mutable std::size_t nextLookup_ = 0;  // the lookup expected next
};

}  // namespace dbv
