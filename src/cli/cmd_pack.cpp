// `dbveltrix-cli pack FILE.json -o FILE.sch`: writes a schema file from its
// JSON form (see reader/storage/schema_json.h).
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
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

void ReadJsonStore(const std::string& path, storage::TCustomStringsStorage& store) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open the file");
  std::ostringstream text;
  text << file.rdbuf();
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(text.view());
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  storage::SchemaFromJson(json, store);
}

int RunPack(const PackOptions& options, Streams& io) {
  storage::TCustomStringsStorage store;
  try {
    ReadJsonStore(options.input, store);
  } catch (const std::exception& e) {
    io.err << options.input << ": " << e.what() << '\n';
    return kExitError;
  }
  try {
    store.SaveToFile(options.output);
  } catch (const std::exception& e) {
    io.err << options.output << ": " << e.what() << '\n';
    return kExitError;
  }
  return kExitOk;
}

const CommandRegistrar kPackCommand{
    "pack", "Write a schema file from its JSON form", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<PackOptions>();
      sub.add_option("file", options->input, "JSON form of a schema file")->required();
      sub.add_option("-o,--output", options->output, "Schema file to write (.sch)")->required();
      return [options](Streams& io) { return RunPack(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
