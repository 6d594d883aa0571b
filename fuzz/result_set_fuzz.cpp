// Fuzz target: the result-set decoder. Whatever decodes must encode back to
// the same bytes and survive reads of every value as every type.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "reader/storage/result_set_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dbv::ResultSet rs;
  try {
    rs = dbv::storage::DecodeResultSet(bytes);
  } catch (const dbv::storage::EResultSetFormat&) {
    return 0;
  }
  if (dbv::storage::EncodeResultSet(rs) != bytes) std::abort();
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    for (const auto& value : rs.Row(r)) {
      try {
        (void)value.AsString();
        (void)value.AsInteger();
        (void)value.AsFloat();
        (void)value.AsBoolean();
        (void)value.AsDateTime();
      } catch (const dbv::EFieldConversion&) {
      }
    }
  }
  return 0;
}
