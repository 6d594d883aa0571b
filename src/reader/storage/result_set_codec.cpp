#include "reader/storage/result_set_codec.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace dbv::storage {
namespace {

constexpr std::string_view kSignature = "DVRS";
constexpr std::uint8_t kVersion = 1;

template <typename T>
void PutLittleEndian(std::string& out, T value) {
  using U = std::make_unsigned_t<T>;
  const auto bits = static_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void PutDouble(std::string& out, double value) { PutLittleEndian(out, std::bit_cast<std::uint64_t>(value)); }

void PutBytes(std::string& out, const std::string& bytes, const char* what) {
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
  explicit Decoder(std::string_view bytes) : bytes_(bytes) {}

  ResultSet Decode() {
    if (Take(kSignature.size(), "signature") != kSignature) Fail("no result set signature");
    if (U8("version") != kVersion) Fail("unknown format version");
    ResultSet resultSet;
    const std::uint16_t columnCount = U16("column count");
    for (std::uint16_t i = 0; i < columnCount; ++i) {
      column_ = i;
      const std::uint8_t code = U8("type code");
      if (!IsFieldTypeCode(code)) Fail("unknown type code " + std::to_string(code));
      const std::uint16_t nameLength = U16("name length");
      resultSet.AddColumn(std::string(Take(nameLength, "name")), static_cast<FieldType>(code));
    }
    column_ = kNone;
    const std::uint32_t rowCount = U32("row count");
    if (columnCount == 0 && rowCount > 0) Fail("rows without columns");
    // Every value takes at least its presence byte.
    if (columnCount > 0 && rowCount > (bytes_.size() - pos_) / columnCount) {
      Fail("row count " + std::to_string(rowCount) + " runs past the end of the data");
    }
    resultSet_ = &resultSet;
    resultSet.ReserveRows(rowCount);
    for (std::uint32_t r = 0; r < rowCount; ++r) {
      row_ = r;
      resultSet.AddRow(Row(resultSet));
    }
    row_ = kNone;
    column_ = kNone;
    if (pos_ != bytes_.size()) Fail("extra bytes after the last row");
    return resultSet;
  }

 private:
  ResultRow Row(const ResultSet& resultSet) {
    ResultRow row;
    row.reserve(resultSet.ColumnCount());
    for (column_ = 0; column_ < resultSet.ColumnCount(); ++column_) {
      row.push_back(Value(resultSet.Column(column_).type));
    }
    return row;
  }

  FieldValue Value(FieldType type) {
    const std::uint8_t presence = U8("presence");
    if (presence == 0) return FieldValue();
    if (presence != 1) Fail("presence byte " + std::to_string(presence) + " is neither 0 nor 1");
    switch (type) {
      case FieldType::Integer:
        return FieldValue::Integer(static_cast<std::int64_t>(U64("integer")));
      case FieldType::Boolean: {
        const std::uint8_t b = U8("boolean");
        if (b > 1) Fail("boolean byte " + std::to_string(b) + " is neither 0 nor 1");
        return FieldValue::Boolean(b == 1);
      }
      case FieldType::Float:
        return FieldValue::Float(std::bit_cast<double>(U64("float")));
      case FieldType::String:
        return FieldValue::String(std::string(Take(U32("string length"), "string")));
      case FieldType::DateTime:
        return FieldValue::DateTime(std::bit_cast<double>(U64("date-time")));
      case FieldType::Binary:
        return FieldValue::Binary(std::string(Take(U32("binary length"), "binary value")));
    }
    Fail("unknown type");
  }

  std::string_view Take(std::size_t count, const char* what) {
    if (count > bytes_.size() - pos_) Fail(std::string(what) + " runs past the end of the data");
    const std::string_view part = bytes_.substr(pos_, count);
    pos_ += count;
    return part;
  }

  std::uint64_t Unsigned(std::size_t size, const char* what) {
    const std::string_view part = Take(size, what);
    std::uint64_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<std::uint8_t>(part[i]);
    return value;
  }
  std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Unsigned(1, what)); }
  std::uint16_t U16(const char* what) { return static_cast<std::uint16_t>(Unsigned(2, what)); }
  std::uint32_t U32(const char* what) { return static_cast<std::uint32_t>(Unsigned(4, what)); }
  std::uint64_t U64(const char* what) { return Unsigned(8, what); }

  // Where the decoder is, for messages: "row 3, column 'name'" or "column 2".
  std::string Where() const {
    if (row_ != kNone) {
      return " (row " + std::to_string(row_ + 1) + ", column '" + resultSet_->Column(column_).name + "')";
    }
    if (column_ != kNone) return " (column " + std::to_string(column_ + 1) + ")";
    return {};
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw EResultSetFormat("Result set data" + Where() + ": " + what);
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::string_view bytes_;
  std::size_t pos_ = 0;
  const ResultSet* resultSet_ = nullptr;
  std::size_t row_ = kNone;
  std::size_t column_ = kNone;
};

}  // namespace

bool LooksLikeResultSet(std::string_view bytes) {
  return bytes.size() >= 5 && bytes.substr(0, 4) == kSignature && static_cast<std::uint8_t>(bytes[4]) == kVersion;
}

std::string EncodeResultSet(const ResultSet& resultSet) {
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

ResultSet DecodeResultSet(std::string_view bytes) { return Decoder(bytes).Decode(); }

void StoreResultSet(const ResultSet& resultSet, TCustomStringsStorage& store, const std::string& key) {
  store.AddItem(std::make_unique<TCustomStringStorage>(key, EncodeResultSet(resultSet)));
}

ResultSet LoadResultSet(const TCustomStringsStorage& store, const std::string& key) {
  const TCustomStringStorage* item = store.Find(key);
  if (item == nullptr) throw EResultSetFormat("No result set with key '" + key + "' in the schema store");
  try {
    return DecodeResultSet(item->Value());
  } catch (const EResultSetFormat& e) {
    throw EResultSetFormat("Result set '" + key + "': " + e.what());
  }
}

}  // namespace dbv::storage
