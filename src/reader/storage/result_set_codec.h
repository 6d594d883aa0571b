#pragma once
// Binary form of a result set, stored as the value of one keyed item of the
// schema file. All integers little-endian:
//   "DVRS", u8 version 1;
//   u16 column count; per column: u8 type code, u16 name length, UTF-8 name;
//   u32 row count; per row, per column: u8 presence (0 NULL, 1 value), then
//   for a value by type: 1 integer i64; 2 boolean u8 0/1; 3 float IEEE f64;
//   4 string u32 length + UTF-8 bytes; 5 date-time f64 days since
//   1899-12-30; 6 binary u32 length + bytes.

#include <stdexcept>
#include <string>
#include <string_view>

#include "db/result_set.h"
#include "reader/storage/string_storage.h"

namespace dbv::storage {

class EResultSetFormat : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when `bytes` starts with the signature and version of the form.
bool LooksLikeResultSet(std::string_view bytes);

// Throws EResultSetFormat when the set has more than 65535 columns, a column
// name longer than 65535 bytes, or more than 2^32-1 rows or a value of 2^32
// bytes or more.
std::string EncodeResultSet(const ResultSet& resultSet);

// Decodes the form; the bytes must hold exactly one result set. Throws
// EResultSetFormat naming what is wrong (and where) for any other content.
ResultSet DecodeResultSet(std::string_view bytes);

// Decodes the value of `item`; its rows stay packed in the item's bytes.
// Throws EResultSetFormat as DecodeResultSet does.
ResultSet DecodeItemResultSet(const TCustomStringStorage& item);

// Appends an item with ID `key` and the encoded result set to `store`.
void StoreResultSet(const ResultSet& resultSet, TCustomStringsStorage& store, const std::string& key);

// Decodes the value of the first item of `store` with ID `key`. Throws
// EResultSetFormat when there is no such item ("No result set with key '...'
// in the schema store") or its value does not decode (message prefixed with
// "Result set '<key>': ").
ResultSet LoadResultSet(const TCustomStringsStorage& store, const std::string& key);

}  // namespace dbv::storage
