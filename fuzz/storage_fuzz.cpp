// Fuzz target: the keyed string storage's text parser, and its JSON form.
// The serialised form of what parsed must parse back to itself (the parser
// also accepts forms the writer does not produce, such as "-0" children or
// leading zeros) and survive the JSON round trip.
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
  dbv::storage::TCustomStringsStorage reparsed;
  reparsed.ParseText(serialised);
  if (reparsed.SerializeTo() != serialised || reparsed.Count() != store.Count()) std::abort();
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
