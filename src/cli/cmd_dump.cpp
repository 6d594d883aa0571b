// `dbveltrix-cli dump FILE.sch [-o FILE.json]`: writes the JSON form of a
// schema file (to standard output without -o).
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "cli/output.h"
#include "cli/schema_side.h"
#include "reader/database.h"
#include "reader/storage/schema_file.h"
#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"

namespace dbv::cli {
namespace {

struct DumpOptions {
  std::string input;
  OutputOption output;
};

int RunDump(const DumpOptions& options, Streams& io) {
  CheckOutputPath(options.output, {options.input});
  storage::TCustomStringsStorage store;
  std::string text;
  ReadSchemaFile(options.input, [&] {
    storage::LoadSchemaStore(options.input, store);
    // Only what a reading can use is shown as a schema file's content.
    CheckSchemaFileItems(store, options.input);
    text = storage::FormatSchemaJson(storage::SchemaToJson(store));
  });
  WriteOutput(options.output, io, text);
  return kExitOk;
}

const CommandRegistrar kDumpCommand{
    "dump", "Write the JSON form of a schema file", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<DumpOptions>();
      sub.add_option("file", options->input, "Schema file (.sch)")->required();
      AddOutputOptions(sub, options->output, "JSON file to write (default: standard output)");
      return [options](Streams& io) { return RunDump(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
