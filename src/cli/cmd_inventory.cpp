// `dbveltrix-cli inventory SIDE`: reads a schema file or a live database
// (mssql://...) as a comparison reads one, shows the reading steps on stderr
// and lists every object with its kind, qualified name and parent, then the
// number of objects per kind.
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "cli/progress.h"
#include "cli/schema_side.h"
#include "reader/database.h"
#include "sync/difference_words.h"

namespace dbv::cli {
namespace {

struct InventoryOptions {
  std::string side;
  std::string passwordEnv;
  int loginTimeout = 15;
  ProgressFlags progress;
};

std::string ParentName(const TCustomSQLObject& object) {
  auto* child = dynamic_cast<const TCustomChieldObject*>(&object);
  return child && child->Parent ? child->Parent->GetQualifiedName() : std::string();
}

// A schema file's model, or a live one; read. Throws with a message that
// names the file, or the server, database and step.
std::unique_ptr<TCustomSQLDatabase> ReadInventorySide(const InventoryOptions& options, TSQLMessageReceiver& receiver,
                                                      Streams& io) {
  const TSchemaSide side{options.side, options.passwordEnv, "--password-env", "", options.loginTimeout};
  if (side.IsLive()) {
    std::unique_ptr<TCustomSQLDatabase> live = OpenLiveSide(side, rmServer, receiver, io);
    live->ReadSchema();
    return live;
  }
  std::unique_ptr<TCustomSQLDatabase> file;
  ReadSchemaFile(side.Text, [&] {
    file = SchemaFileModel(side.Text, receiver);
    file->ReadSchema();
  });
  return file;
}

int RunInventory(const InventoryOptions& options, Streams& io) {
  TProgressDisplay progress(options.progress, io);
  std::unique_ptr<TCustomSQLDatabase> model = ReadInventorySide(options, progress.Receiver(), io);
  progress.Done();
  const TCustomSQLDatabase& db = *model;
  io.out << "Database " << db.DatabaseName << " (SQL Server " << db.Server.Version.Text << ", level "
         << db.CompatibilityLevelValue << ")\n";
  std::map<std::string, int> counts;
  for (const TCustomSQLObject* object : db.Objects) {
    const std::string kind = KindName(*object);
    ++counts[kind];
    io.out << kind << '\t' << object->GetQualifiedName();
    if (std::string parent = ParentName(*object); !parent.empty()) io.out << "\tin " << parent;
    io.out << '\n';
  }
  io.out << "\nObjects per kind:\n";
  for (const auto& [kind, count] : counts) io.out << "  " << kind << ": " << count << '\n';
  io.out << "  Total: " << db.Objects.size() << '\n';
  return kExitOk;
}

const CommandRegistrar kInventoryCommand{
    "inventory", "List every object of a database (schema file or live)", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<InventoryOptions>();
      sub.add_option("SIDE", options->side, "A schema file (.sch) or mssql://[user@]host[:port]/database")
          ->required();
      sub.add_option("--password-env", options->passwordEnv,
                     "Environment variable that holds the password of a live SIDE (else it is asked on the terminal)");
      AddLoginTimeoutOption(sub, options->loginTimeout);
      AddProgressFlags(sub, options->progress);
      return [options](Streams& io) { return RunInventory(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
