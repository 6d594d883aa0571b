// `dbveltrix-cli pack FILE.json -o FILE.sch`: writes a schema file from its
// JSON form (see reader/storage/schema_json.h).
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "cli/output.h"
#include "reader/database.h"
#include "reader/storage/schema_file.h"
#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"

namespace dbv::cli {
namespace {

struct PackOptions {
  std::string input;
  OutputOption output;
};

// ordered_json keeps the keys in the order of the text; SchemaFromJson then fills the store from
// it.
void ReadJsonStore(const std::string& text, storage::TCustomStringsStorage& store) {
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Rethrown as runtime_error so that RunPack's general handler prefixes the input file's name.
    throw std::runtime_error(std::string("not valid JSON: ") + e.what());
  }
  storage::SchemaFromJson(json, store);
}

int RunPack(const PackOptions& options, Streams& io) {
  // Checked before anything is read, so a bad output path fails at once.
  CheckOutputPath(options.output, {options.input});
  storage::TCustomStringsStorage store;
  const std::string text = ReadTextFile(options.input);
  // Parsing, filling and checking share one try, so each of their failures names the input file.
  try {
    ReadJsonStore(text, store);
    // A schema file is written only when a reading can use it.
    CheckSchemaFileItems(store, options.input);
  } catch (const storage::EDamagedSchemaFile& e) {
    throw std::runtime_error(options.input + " does not hold a schema file a reading can use: " + e.Detail());
  } catch (const std::exception& e) {
    throw std::runtime_error(options.input + ": " + e.what());
  }
  // Reached only after the store passed the checks; the stream callback writes the schema file's
  // bytes.
  WriteOutput(options.output, io, [&store](std::ostream& out) { storage::SaveSchemaStore(store, out); });
  return kExitOk;
}

const CommandRegistrar kPackCommand{
    "pack", "Write a schema file from its JSON form", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<PackOptions>();
      sub.add_option("file", options->input, "JSON form of a schema file")->required();
      AddOutputOptions(sub, options->output, "Schema file to write (.sch)", true);
      return [options](Streams& io) { return RunPack(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
