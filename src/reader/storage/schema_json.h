#pragma once
// JSON form of a schema file (a keyed string storage whose items hold plain
// values or result sets), for inspection and for building test files:
//   {"format": "dbveltrix-schema", "version": 1, "items": [ITEM, ...]}
// ITEM is one of
//   {"key": K, "text": T}                   a value that is valid UTF-8
//   {"key": K, "bytes": HEX}                any other value, lower-case hex
//   {"key": K, "columns": [{"name": N, "type": TYPE}, ...], "rows": [[V, ...], ...]}
//                                           a value in the result-set form
// with an optional "children": [ITEM, ...] for items that have children.
// TYPE is "integer", "boolean", "float", "string", "datetime" or "binary";
// V is null for NULL, a number, true/false, a string, a float that is not
// finite as "NaN", "Infinity" or "-Infinity", a date-time as
// "YYYY-MM-DDTHH:MM:SS.mmm" (or as its day count when that text would not
// give back the same value), binary as lower-case hex.
// Conversion is lossless both ways: packing a dumped storage gives the same
// serialised text.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

#include "reader/storage/string_storage.h"

namespace dbv::storage {

// Malformed JSON form; the message names the item and the field.
class ESchemaJson : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

nlohmann::ordered_json SchemaToJson(const TCustomStringsStorage& store);
// Appends the items of `json` to `store`.
void SchemaFromJson(const nlohmann::ordered_json& json, TCustomStringsStorage& store);

// The JSON text as dump writes it: one item per line, one row per line.
std::string FormatSchemaJson(const nlohmann::ordered_json& json);

// True for text that is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace dbv::storage
