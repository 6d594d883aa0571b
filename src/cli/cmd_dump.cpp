// `dbveltrix-cli dump FILE.sch [-o FILE.json]`: writes the JSON form of a
// schema file (to standard output without -o).
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "cli/schema_side.h"
#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"

namespace dbv::cli {
namespace {

struct DumpOptions {
  std::string input;
  std::string output;
};

int RunDump(const DumpOptions& options, Streams& io) {
  storage::TCustomStringsStorage store;
  std::string text;
  ReadSchemaFile(options.input, [&] {
    store.LoadFromFile(options.input);
    text = storage::FormatSchemaJson(storage::SchemaToJson(store));
  });
  if (options.output.empty()) {
    io.out << text;
    return kExitOk;
  }
  WriteTextFile(options.output, text);
  return kExitOk;
}

const CommandRegistrar kDumpCommand{
    "dump", "Write the JSON form of a schema file", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<DumpOptions>();
      sub.add_option("file", options->input, "Schema file (.sch)")->required();
      sub.add_option("-o,--output", options->output, "JSON file to write (default: standard output)");
      return [options](Streams& io) { return RunDump(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
