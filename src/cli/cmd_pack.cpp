// `dbveltrix-cli pack FILE.json -o FILE.sch`: writes a schema file from its
// JSON form (see reader/storage/schema_json.h).
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"

namespace dbv::cli {
namespace {

struct PackOptions {
  std::string input;
  std::string output;
};

void ReadJsonStore(const std::string& text, storage::TCustomStringsStorage& store) {
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  storage::SchemaFromJson(json, store);
}

int RunPack(const PackOptions& options) {
  storage::TCustomStringsStorage store;
  const std::string text = ReadTextFile(options.input);
  try {
    ReadJsonStore(text, store);
  } catch (const std::exception& e) {
    throw std::runtime_error(options.input + ": " + e.what());
  }
  store.SaveToFile(options.output);  // its message names the file and the system's reason
  return kExitOk;
}

const CommandRegistrar kPackCommand{
    "pack", "Write a schema file from its JSON form", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<PackOptions>();
      sub.add_option("file", options->input, "JSON form of a schema file")->required();
      sub.add_option("-o,--output", options->output, "Schema file to write (.sch)")->required();
      return [options](Streams&) { return RunPack(*options); };
    }};

}  // namespace
}  // namespace dbv::cli
