// Fuzz target: the keyed string storage's text parser, and its JSON form.
// A text that parses must serialise back to the text it was parsed from and
// survive the JSON round trip.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  dbv::storage::TCustomStringsStorage store;
  try {
    store.ParseText(text);
  } catch (const dbv::storage::EStorageFormat&) {
    return 0;
  }
  const std::string serialised = store.SerializeTo();
  // A single character after the last item is ignored by the parser.
  if (serialised != text && serialised != text.substr(0, size - 1)) std::abort();
  try {
    const auto json = dbv::storage::SchemaToJson(store);
    dbv::storage::TCustomStringsStorage back;
    dbv::storage::SchemaFromJson(nlohmann::ordered_json::parse(dbv::storage::FormatSchemaJson(json)), back);
    if (back.SerializeTo() != serialised) std::abort();
  } catch (const dbv::storage::ESchemaJson&) {
    // keys that are not UTF-8 cannot be written as JSON
  }
  return 0;
}
