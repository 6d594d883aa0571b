/*
 * Turns a ResultSet into bytes and back. The form is "DVRS", a version byte, then per column a
 * type code, a 16-bit name length and the name, then a 32-bit row count and the rows; each value
 * is led by a presence byte, and all integers are little-endian. Decoding checks the whole form
 * once by skipping every row and recording where each starts, then keeps the rows packed.
 * EncodedRows holds the bytes' owner and those start offsets, and Unpack decodes a row on demand
 * with a fresh Decoder positioned at its start. Errors name the row and column where decoding
 * stopped.
 */
#include "reader/storage/result_set_codec.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace dbv::storage {
namespace {

// These four bytes followed by kVersion open every encoding; LooksLikeResultSet tests exactly
// these five bytes.
constexpr std::string_view kSignature = "DVRS";
constexpr std::uint8_t kVersion = 1;

template <typename T>
void PutLittleEndian(std::string& out, T value) {
  using U = std::make_unsigned_t<T>;
  // Converting to the unsigned type keeps the shifts well defined for negative values: int64 -1
  // goes out as eight 0xFF bytes.
  const auto bits = static_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Stores the exact bit pattern, so NaN and -0.0 survive; the Decoder bit_casts the 8 bytes back.
void PutDouble(std::string& out, double value) { PutLittleEndian(out, std::bit_cast<std::uint64_t>(value)); }

void PutBytes(std::string& out, const std::string& bytes, const char* what) {
  // The length prefix is 32 bits, so 4294967296 bytes or more cannot be written.
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw EResultSetFormat(std::string("Result set ") + what + " is 4 GB or longer");
  }
  PutLittleEndian(out, static_cast<std::uint32_t>(bytes.size()));
  out += bytes;
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Null is a single 0 byte. Otherwise a 1 byte comes first, followed by the value: 8 bytes for
// integers, floats and date-times (days as a double), 1 byte for booleans, and a 4-byte length
// plus the bytes for strings and binary values.
void PutValue(std::string& out, const FieldValue& value) {
  if (value.IsNull()) {
    out.push_back(0);
    return;
  }
  out.push_back(1);
  std::visit(Overloaded{[](std::monostate) {},
                        [&](std::int64_t v) { PutLittleEndian(out, v); },
                        [&](bool v) { out.push_back(v ? 1 : 0); },
                        [&](double v) { PutDouble(out, v); },
                        [&](const std::string& v) { PutBytes(out, v, "string"); },
                        [&](DateTimeValue v) { PutDouble(out, v.days); },
                        [&](const BinaryValue& v) { PutBytes(out, v.bytes, "binary value"); }},
             value.Raw());
}

// Reads the form, checking every length against the bytes that remain.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes, std::size_t pos = 0) : bytes_(bytes), pos_(pos) {}

  // Reads the columns and checks every row; the rows stay packed in the
  // bytes, which `owner` keeps alive, and are turned into values when read.
  ResultSet Decode(std::shared_ptr<const std::string> owner);

  // The values of the row at the position into `row`, reusing its values.
  void ReadRow(const std::vector<ResultColumn>& columns, ResultRow& row) {
    columns_ = &columns;
    // resize keeps the existing values, so the Assign calls below can reuse their storage.
    row.resize(columns.size());
    for (column_ = 0; column_ < columns.size(); ++column_) ReadValue(columns[column_].type, row[column_]);
  }

  // Checks the values of the row at the position and moves past them.
  void SkipRow(const std::vector<ResultColumn>& columns) {
    columns_ = &columns;
    for (column_ = 0; column_ < columns.size(); ++column_) SkipValue(columns[column_].type);
  }

 private:
  bool Present() {
    // Any byte other than 0 or 1 fails, so damaged data is not taken as present.
    const std::uint8_t presence = U8("presence");
    if (presence > 1) Fail("presence byte " + std::to_string(presence) + " is neither 0 nor 1");
    return presence == 1;
  }

  bool Boolean() {
    const std::uint8_t b = U8("boolean");
    if (b > 1) Fail("boolean byte " + std::to_string(b) + " is neither 0 nor 1");
    return b == 1;
  }

  void SkipValue(FieldType type) {
    if (!Present()) return;
    switch (type) {
      case FieldType::Integer:
        Take(8, "integer");
        return;
      case FieldType::Boolean:
        Boolean();
        return;
      case FieldType::Float:
        Take(8, "float");
        return;
      case FieldType::String:
        // The 4-byte length is read first, then Take checks that that many bytes remain.
        Take(U32("string length"), "string");
        return;
      case FieldType::DateTime:
        Take(8, "date-time");
        return;
      case FieldType::Binary:
        Take(U32("binary length"), "binary value");
        return;
    }
    // Reached only when `type` holds a value outside the listed enumerators.
    Fail("unknown type");
  }

  void ReadValue(FieldType type, FieldValue& value) {
    if (!Present()) {
      // An already null value is left untouched.
      if (!value.IsNull()) value.AssignNull();
      return;
    }
    switch (type) {
      case FieldType::Integer:
        value.AssignInteger(static_cast<std::int64_t>(U64("integer")));
        return;
      case FieldType::Boolean:
        value.AssignBoolean(Boolean());
        return;
      case FieldType::Float:
        value.AssignFloat(std::bit_cast<double>(U64("float")));
        return;
      case FieldType::String:
        value.AssignString(Take(U32("string length"), "string"));
        return;
      case FieldType::DateTime:
        value.AssignDateTime(std::bit_cast<double>(U64("date-time")));
        return;
      case FieldType::Binary:
        value.AssignBinary(Take(U32("binary length"), "binary value"));
        return;
    }
    Fail("unknown type");
  }

  std::string_view Take(std::size_t count, const char* what) {
    // Compared against the remaining bytes rather than pos_ + count, so a huge length read from
    // the data cannot overflow the sum; pos_ never passes the end.
    if (count > bytes_.size() - pos_) Fail(std::string(what) + " runs past the end of the data");
    const std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
  }

  template <typename T>
  T Unsigned(const char* what) {
    const std::string_view part = Take(sizeof(T), what);
    T value = 0;
    // On little-endian hosts the bytes are copied as they are; elsewhere they are assembled from
    // the last byte down, giving the same value.
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, part.data(), sizeof(T));
    } else {
      for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | static_cast<std::uint8_t>(part[i]));
    }
    return value;
  }
  std::uint8_t U8(const char* what) { return Unsigned<std::uint8_t>(what); }
  std::uint16_t U16(const char* what) { return Unsigned<std::uint16_t>(what); }
  std::uint32_t U32(const char* what) { return Unsigned<std::uint32_t>(what); }
  std::uint64_t U64(const char* what) { return Unsigned<std::uint64_t>(what); }

  // Where the decoder is, for messages: "row 3, column 'name'" or "column 2".
  std::string Where() const {
    // During a row both indexes are set and the column is named; row_ 2 with a column named "id"
    // reads " (row 3, column 'id')".
    if (row_ != kNone) return " (row " + std::to_string(row_ + 1) + ", column '" + (*columns_)[column_].name + "')";
    if (column_ != kNone) return " (column " + std::to_string(column_ + 1) + ")";
    return {};
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw EResultSetFormat("Result set data" + Where() + ": " + what);
  }

  // Marks row_ and column_ as unset, which Where treats as no location.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::string_view bytes_;
  std::size_t pos_ = 0;
  const std::vector<ResultColumn>* columns_ = nullptr;
  std::size_t row_ = kNone;
  std::size_t column_ = kNone;
};

// The rows of a decoded result set, still in their checked encoded form.
class EncodedRows final : public PackedRows {
 public:
  EncodedRows(std::shared_ptr<const std::string> owner, std::string_view bytes, std::vector<ResultColumn> columns,
              std::vector<std::size_t> starts)
      : owner_(std::move(owner)), bytes_(bytes), columns_(std::move(columns)), starts_(std::move(starts)) {}

  std::size_t Count() const override { return starts_.size(); }
  void Unpack(std::size_t index, ResultRow& row) const override {
    // at() throws std::out_of_range for an index at or beyond Count. Each call builds its own
    // Decoder, so no state carries between calls.
    Decoder(bytes_, starts_.at(index)).ReadRow(columns_, row);
  }

 private:
  // Keeps the string that bytes_ views alive for as long as any ResultSet shares these rows.
  std::shared_ptr<const std::string> owner_;
  std::string_view bytes_;
  std::vector<ResultColumn> columns_;
  std::vector<std::size_t> starts_;
};

ResultSet Decoder::Decode(std::shared_ptr<const std::string> owner) {
  // Input shorter than four bytes fails here as running past the end.
  if (Take(kSignature.size(), "signature") != kSignature) Fail("no result set signature");
  if (U8("version") != kVersion) Fail("unknown format version");
  ResultSet resultSet;
  const std::uint16_t columnCount = U16("column count");
  for (std::uint16_t i = 0; i < columnCount; ++i) {
    // Names are not known yet, so errors in the header give the column by number.
    column_ = i;
    const std::uint8_t code = U8("type code");
    if (!IsFieldTypeCode(code)) Fail("unknown type code " + std::to_string(code));
    const std::uint16_t nameLength = U16("name length");
    resultSet.AddColumn(std::string(Take(nameLength, "name")), static_cast<FieldType>(code));
  }
  column_ = kNone;
  const std::uint32_t rowCount = U32("row count");
  // Rows without columns take no bytes, so their count could not be checked against the data.
  if (columnCount == 0 && rowCount > 0) Fail("rows without columns");
  // Every value takes at least its presence byte.
  if (columnCount > 0 && rowCount > (bytes_.size() - pos_) / columnCount) {
    Fail("row count " + std::to_string(rowCount) + " runs past the end of the data");
  }
  // The check above bounds rowCount by the remaining bytes; for example, 10 bytes and 3 columns
  // allow at most 3 rows, so this allocation stays proportional to the input.
  std::vector<std::size_t> starts(rowCount);
  for (std::uint32_t r = 0; r < rowCount; ++r) {
    row_ = r;
    starts[r] = pos_;
    // Skipping checks every value, so a later Unpack of this row meets only bytes that were
    // already checked.
    SkipRow(resultSet.Columns());
  }
  row_ = kNone;
  column_ = kNone;
  // The data must end exactly after the last row.
  if (pos_ != bytes_.size()) Fail("extra bytes after the last row");
  // With no rows, nothing is attached and the owner is released.
  if (rowCount > 0) {
    resultSet.SetPackedRows(
        std::make_shared<EncodedRows>(std::move(owner), bytes_, resultSet.Columns(), std::move(starts)));
  }
  return resultSet;
}

}  // namespace

bool LooksLikeResultSet(std::string_view bytes) {
  // A match says nothing of the rest of the bytes; Decode may still fail.
  return bytes.size() >= 5 && bytes.substr(0, 4) == kSignature && static_cast<std::uint8_t>(bytes[4]) == kVersion;
}

std::string EncodeResultSet(const ResultSet& resultSet) {
  // The limits follow the field widths: 16-bit column count and name length, 32-bit row count.
  if (resultSet.ColumnCount() > std::numeric_limits<std::uint16_t>::max()) {
    throw EResultSetFormat("Result set has more than 65535 columns");
  }
  if (resultSet.ColumnCount() == 0 && resultSet.RowCount() > 0) {
    throw EResultSetFormat("Result set has rows but no columns");
  }
  if (resultSet.RowCount() > std::numeric_limits<std::uint32_t>::max()) {
    throw EResultSetFormat("Result set has more than 4294967295 rows");
  }
  std::string out(kSignature);
  out.push_back(static_cast<char>(kVersion));
  PutLittleEndian(out, static_cast<std::uint16_t>(resultSet.ColumnCount()));
  for (const auto& column : resultSet.Columns()) {
    if (column.name.size() > std::numeric_limits<std::uint16_t>::max()) {
      throw EResultSetFormat("Result set column name is longer than 65535 bytes");
    }
    // The type goes out as its enum value, which Decode accepts only if IsFieldTypeCode does.
    out.push_back(static_cast<char>(column.type));
    PutLittleEndian(out, static_cast<std::uint16_t>(column.name.size()));
    out += column.name;
  }
  PutLittleEndian(out, static_cast<std::uint32_t>(resultSet.RowCount()));
  for (std::size_t r = 0; r < resultSet.RowCount(); ++r) {
    for (const auto& value : resultSet.Row(r)) PutValue(out, value);
  }
  return out;
}

ResultSet DecodeResultSet(std::string_view bytes) {
  // The input is copied into a shared string, so the packed rows do not depend on the caller's
  // buffer.
  auto copy = std::make_shared<const std::string>(bytes);
  return Decoder(*copy).Decode(copy);
}

ResultSet DecodeItemResultSet(const TCustomStringStorage& item) {
  // The rows view the item's own bytes without copying, and errors carry no key.
  return Decoder(item.Value()).Decode(item.ValueOwner());
}

void StoreResultSet(const ResultSet& resultSet, TCustomStringsStorage& store, const std::string& key) {
  store.AddItem(std::make_unique<TCustomStringStorage>(key, EncodeResultSet(resultSet)));
}

ResultSet LoadResultSet(const TCustomStringsStorage& store, const std::string& key) {
  const TCustomStringStorage* item = store.Find(key);
  // A missing key is an EResultSetFormat as well, so callers handle one exception type.
  if (item == nullptr) throw EResultSetFormat("No result set with key '" + key + "' in the schema store");
  try {
    // The rows stay packed in the item's own bytes.
    return Decoder(item->Value()).Decode(item->ValueOwner());
  } catch (const EResultSetFormat& e) {
    // Only format errors get the key prepended; other exceptions pass through unchanged.
    throw EResultSetFormat("Result set '" + key + "': " + e.what());
  }
}

}  // namespace dbv::storage
