/*
 * Converts the keyed string storage to and from a JSON document holding a format name, a version
 * and an array of items. On export, an item's value is shown as columns and rows when it decodes
 * as a result set with UTF-8 text; otherwise it is shown as text when it is valid UTF-8, and as
 * hex bytes when it is not. Children recurse. On import, one ItemReader per item checks every
 * field, re-encodes result sets and reports errors naming the item's path and key.
 * FormatSchemaJson lays the document out with one item, or one result-set row, per line.
 */
#include "reader/storage/schema_json.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "db/date_time.h"
#include "reader/storage/result_set_codec.h"

namespace dbv::storage {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormatName = "dbveltrix-schema";
constexpr int kFormatVersion = 1;
// Bounds item nesting on import, so a very deep document ends in ESchemaJson instead of deep
// recursion.
constexpr int kMaxDepth = 1000;

// Two lower-case digits per byte, high nibble first: the bytes 0x0f 0xa0 give "0fa0".
std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0xF]);
  }
  return out;
}

// Accepts either case, so "0FA0" reads back like "0fa0"; -1 marks any other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An odd length or any non-hex character refuses the whole string; nothing is partly decoded.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
  }
  return out;
}

// ---- storage -> JSON -------------------------------------------------------

Json FloatToJson(double v) {
  // JSON numbers cannot hold NaN or infinities, so these become the three strings that ReadFloat
  // accepts back.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return v;
}

// The ISO text is used only when parsing it gives back the same bit pattern of days. A value the
// text would round, or one that cannot be formatted (empty text), is written as a number of days,
// which ReadValue also accepts for a date-time column.
Json DateTimeToJson(double days) {
  const std::string text = FormatDateTimeIso(days);
  const auto back = text.empty() ? std::nullopt : ParseDateTime(text);
  if (back && std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(days)) return text;
  return FloatToJson(days);
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Each alternative maps to a JSON form that ReadValue reads back for the column's type: monostate
// becomes null, binary becomes hex, and floats and date-times go through the helpers above.
Json ValueToJson(const FieldValue& value) {
  return std::visit(Overloaded{[](std::monostate) { return Json(nullptr); },
                               [](std::int64_t v) { return Json(v); },
                               [](bool v) { return Json(v); },
                               [](double v) { return FloatToJson(v); },
                               [](const std::string& v) { return Json(v); },
                               [](DateTimeValue v) { return DateTimeToJson(v.days); },
                               [](const BinaryValue& v) { return Json(ToHex(v.bytes)); }},
                    value.Raw());
}

// Column names and string values must be UTF-8 to become JSON strings; binary values need no check
// because they are written as hex.
bool AllTextIsUtf8(const ResultSet& rs) {
  for (const auto& column : rs.Columns()) {
    if (!IsValidUtf8(column.name)) return false;
  }
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    for (const auto& value : rs.Row(r)) {
      const auto* text = std::get_if<std::string>(&value.Raw());
      if (text != nullptr && !IsValidUtf8(*text)) return false;
    }
  }
  return true;
}

// The result set an item's value holds, when it holds one that JSON can show.
std::optional<ResultSet> ResultSetOf(std::string_view value) {
  // The signature test spares ordinary values a full decode. A value that has the signature but
  // fails to decode, or holds non-UTF-8 text, falls back to text or bytes.
  if (!LooksLikeResultSet(value)) return std::nullopt;
  try {
    ResultSet rs = DecodeResultSet(value);
    if (AllTextIsUtf8(rs)) return rs;
  } catch (const EResultSetFormat&) {
  }
  return std::nullopt;
}

void ResultSetToJson(const ResultSet& rs, Json& item) {
  Json columns = Json::array();
  for (const auto& column : rs.Columns()) {
    columns.push_back({{"name", column.name}, {"type", FieldTypeName(column.type)}});
  }
  Json rows = Json::array();
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    Json row = Json::array();
    for (const auto& value : rs.Row(r)) row.push_back(ValueToJson(value));
    rows.push_back(std::move(row));
  }
  item["columns"] = std::move(columns);
  item["rows"] = std::move(rows);
}

Json ItemsToJson(const TCustomStringsStorage& store, const std::string& path);

// where gives the item's position for error messages, e.g. "item 3, child 2".
Json ItemToJson(const TCustomStringStorage& item, const std::string& where) {
  // The key has no hex fallback, unlike the value, so a key that a JSON string cannot carry stops
  // the export.
  if (!IsValidUtf8(item.ID())) throw ESchemaJson(where + ": the key is not valid UTF-8");
  Json json = {{"key", item.ID()}};
  if (auto rs = ResultSetOf(item.Value())) {
    ResultSetToJson(*rs, json);
  } else if (IsValidUtf8(item.Value())) {
    json["text"] = std::string(item.Value());
  } else {
    json["bytes"] = ToHex(item.Value());
  }
  if (item.Children().Count() > 0) json["children"] = ItemsToJson(item.Children(), where + ", child ");
  return json;
}

Json ItemsToJson(const TCustomStringsStorage& store, const std::string& path) {
  Json items = Json::array();
  for (std::size_t i = 0; i < store.Count(); ++i) {
    items.push_back(ItemToJson(store.Items(i), path + std::to_string(i + 1)));
  }
  return items;
}

// ---- JSON -> storage -------------------------------------------------------

class ItemReader {
 public:
  // where_ starts as the item's position and gains its key, so every error names the full path.
  explicit ItemReader(std::string where) : where_(std::move(where)) {}

  std::unique_ptr<TCustomStringStorage> Read(const Json& json, int depth) {
    if (!json.is_object()) Fail("", "is not an object");
    const Json& key = Field(json, "key");
    if (!key.is_string()) Fail("key", "must be a string");
    // Appended before the value is read, so errors about the value already name the key.
    where_ += " (key \"" + key.get<std::string>() + "\")";
    auto item = std::make_unique<TCustomStringStorage>(key.get<std::string>(), Value(json));
    if (json.contains("children")) ReadChildren(json["children"], *item, depth);
    // Unknown fields are checked last, so an error inside the value or the children is reported
    // before a stray field.
    for (const auto& [name, _] : json.items()) {
      if (name != "key" && name != "text" && name != "bytes" && name != "columns" && name != "rows" &&
          name != "children") {
        Fail(name, "is not a field of an item");
      }
    }
    return item;
  }

 private:
  std::string Value(const Json& json) {
    // The count refuses both an item with no form and one with two, e.g. "text" and "bytes"
    // together.
    const int forms = int{json.contains("text")} + int{json.contains("bytes")} + int{json.contains("columns")};
    if (forms != 1) Fail("", "needs exactly one of \"text\", \"bytes\" and \"columns\"");
    if (json.contains("text")) {
      if (!json["text"].is_string()) Fail("text", "must be a string");
      return json["text"].get<std::string>();
    }
    if (json.contains("bytes")) {
      const Json& bytes = json["bytes"];
      const auto value = bytes.is_string() ? FromHex(bytes.get<std::string>()) : std::nullopt;
      if (!value) Fail("bytes", "must be a string of hex digit pairs");
      return *value;
    }
    if (json.contains("rows") == false) Fail("rows", "is missing");
    return EncodeResultSet(ReadResultSet(json["columns"], json["rows"]));
  }

  ResultSet ReadResultSet(const Json& columns, const Json& rows) {
    if (!columns.is_array()) Fail("columns", "must be an array");
    ResultSet rs;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::string field = "columns[" + std::to_string(c) + "]";
      const Json& column = columns[c];
      // The size check refuses any field beyond the two string fields.
      if (!column.is_object() || !column.contains("name") || !column["name"].is_string() ||
          !column.contains("type") || !column["type"].is_string() || column.size() != 2) {
        Fail(field, "must be {\"name\": string, \"type\": string}");
      }
      const auto type = FieldTypeFromName(column["type"].get<std::string>());
      if (!type) Fail(field + ".type", "is not a known type: \"" + column["type"].get<std::string>() + "\"");
      rs.AddColumn(column["name"].get<std::string>(), *type);
    }
    if (!rows.is_array()) Fail("rows", "must be an array");
    for (std::size_t r = 0; r < rows.size(); ++r) rs.AddRow(ReadRow(rs, rows[r], r));
    // Encoding once here turns the codec's limits (column and row counts, name and value lengths)
    // into an error naming this item; Value then encodes again to get the stored bytes.
    try {
      EncodeResultSet(rs);
    } catch (const EResultSetFormat& e) {
      Fail("columns", e.what());
    }
    return rs;
  }

  ResultRow ReadRow(const ResultSet& rs, const Json& row, std::size_t r) {
    const std::string field = "rows[" + std::to_string(r) + "]";
    // Rows are positional: a row with 3 values for a 4-column set is refused, not padded with
    // nulls.
    if (!row.is_array() || row.size() != rs.ColumnCount()) {
      Fail(field, "must be an array of " + std::to_string(rs.ColumnCount()) + " values");
    }
    ResultRow values;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const auto value = ReadValue(rs.Column(c).type, row[c]);
      if (!value) {
        Fail(field + "[" + std::to_string(c) + "]",
             "is not a valid " + std::string(FieldTypeName(rs.Column(c).type)) + " value for column '" +
                 rs.Column(c).name + "'");
      }
      values.push_back(*value);
    }
    return values;
  }

  // Any JSON number, integer or not, is taken as a double; among strings, only the three names
  // that FloatToJson writes are accepted.
  static std::optional<double> ReadFloat(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (!v.is_string()) return std::nullopt;
    const auto& s = v.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
    return std::nullopt;
  }

  static std::optional<FieldValue> ReadValue(FieldType type, const Json& v) {
    // null gives a NULL value for a column of any type.
    if (v.is_null()) return FieldValue();
    switch (type) {
      case FieldType::Integer:
        // Only a JSON integer counts here: 3.0 is refused for an integer column, while 3 is
        // accepted for a float column through ReadFloat.
        if (v.is_number_integer()) return FieldValue::Integer(v.get<std::int64_t>());
        break;
      case FieldType::Boolean:
        if (v.is_boolean()) return FieldValue::Boolean(v.get<bool>());
        break;
      case FieldType::Float:
        if (auto f = ReadFloat(v)) return FieldValue::Float(*f);
        break;
      case FieldType::String:
        if (v.is_string()) return FieldValue::String(v.get<std::string>());
        break;
      case FieldType::DateTime:
        // ISO text is tried first; a string it refuses can still be "NaN" or an infinity through
        // ReadFloat, the forms DateTimeToJson falls back to.
        if (v.is_string()) {
          if (auto days = ParseDateTime(v.get_ref<const std::string&>())) return FieldValue::DateTime(*days);
        }
        if (auto days = ReadFloat(v)) return FieldValue::DateTime(*days);
        break;
      case FieldType::Binary:
        if (v.is_string()) {
          if (auto bytes = FromHex(v.get_ref<const std::string&>())) return FieldValue::Binary(*bytes);
        }
        break;
    }
    return std::nullopt;
  }

  void ReadChildren(const Json& children, TCustomStringStorage& item, int depth) {
    if (!children.is_array()) Fail("children", "must be an array");
    // Top-level items have depth 0, so an item at depth kMaxDepth may not have children.
    if (depth >= kMaxDepth) Fail("children", "are nested too deeply");
    for (std::size_t i = 0; i < children.size(); ++i) {
      // A new reader per child, so each child's key goes into its own path and not into its
      // siblings' paths.
      ItemReader child(where_ + ", child " + std::to_string(i + 1));
      item.Children().AddItem(child.Read(children[i], depth + 1));
    }
  }

  const Json& Field(const Json& json, const char* name) {
    if (!json.contains(name)) Fail(name, "is missing");
    return json[name];
  }

  // Gives messages such as "item 2 (key "a"), field rows[0][1]: ..."; [[noreturn]] lets callers
  // use it where they would otherwise need to return a value.
  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    throw ESchemaJson(where_ + (field.empty() ? "" : ", field " + field) + ": " + what);
  }

  std::string where_;
};

}  // namespace

// Decodes each sequence: the lead byte sets how many continuation bytes follow and their starting
// bits. The decoded code point must not be overlong, a surrogate or above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<std::uint8_t>(text[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return false;
    }
    // The last continuation byte, at index i + extra, must lie inside the text.
    if (i + static_cast<std::size_t>(extra) >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point for each length: E0 80 80 decodes to 0, below 0x800, and is refused;
    // C3 A9 decodes to 0xE9 and passes.
    static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

Json SchemaToJson(const TCustomStringsStorage& store) {
  Json json;
  // ordered_json keeps insertion order, so format and version are written before the items.
  json["format"] = kFormatName;
  json["version"] = kFormatVersion;
  json["items"] = ItemsToJson(store, "item ");
  return json;
}

void SchemaFromJson(const Json& json, TCustomStringsStorage& store) {
  if (!json.is_object()) throw ESchemaJson("the document is not a JSON object");
  if (!json.contains("format") || json["format"] != kFormatName) {
    throw ESchemaJson("field format: must be \"dbveltrix-schema\"");
  }
  // The comparison is between JSON values, so a version given as the string "1" is refused.
  if (!json.contains("version") || json["version"] != kFormatVersion) {
    throw ESchemaJson("field version: must be 1");
  }
  if (!json.contains("items") || !json["items"].is_array()) throw ESchemaJson("field items: must be an array");
  const Json& items = json["items"];
  // Each item is added to store as soon as it is read, so when a later item fails, the earlier
  // ones are already in store.
  for (std::size_t i = 0; i < items.size(); ++i) {
    store.AddItem(ItemReader("item " + std::to_string(i + 1)).Read(items[i], 0));
  }
}

// Writes top-level fields one per line, each element of "items" compactly on its own line, and the
// rows of a result-set item one per line beneath it.
std::string FormatSchemaJson(const Json& json) {
  std::string out = "{\n";
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it != json.begin()) out += ",\n";
    out += "  " + Json(it.key()).dump() + ": ";
    if (it.key() != "items" || !it->is_array()) {
      out += it->dump();
      continue;
    }
    out += "[";
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& item = (*it)[i];
      out += i == 0 ? "\n    " : ",\n    ";
      // Items without rows, and items with children, are dumped whole on one line.
      if (!item.contains("rows") || item.contains("children")) {
        out += item.dump();
        continue;
      }
      // The item is dumped without rows, and its closing brace is dropped so rows can be appended
      // as its last field. In an item without children, ItemToJson also puts rows last, so the
      // field order stays the same.
      Json head = item;
      head.erase("rows");
      std::string text = head.dump();
      text.pop_back();
      out += text + ",\"rows\":[";
      const Json& rows = item["rows"];
      for (std::size_t r = 0; r < rows.size(); ++r) out += (r == 0 ? "\n      " : ",\n      ") + rows[r].dump();
      out += rows.empty() ? "]}" : "\n    ]}";
    }
    out += it->empty() ? "]" : "\n  ]";
  }
  out += "\n}\n";
  return out;
}

}  // namespace dbv::storage
