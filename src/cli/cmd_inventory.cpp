// `dbveltrix-cli inventory SOURCE.sch`: reads a schema file as a comparison
// reads one, shows the reading steps on stderr and lists every object with
// its kind, qualified name and parent, then the number of objects per kind.
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "reader/database.h"

namespace dbv::cli {
namespace {

struct InventoryOptions {
  std::string file;
};

// Kinds that the difference display does not caption get a plain name here.
std::string KindName(const TCustomSQLObject& object) {
  std::string caption = object.KindCaption();
  if (!caption.empty()) return caption;
  switch (object.Kind()) {
    case TObjectKind::User: return "User";
    case TObjectKind::Permission: return "Permission";
    case TObjectKind::FullTextCatalog: return "Full-Text Catalog";
    case TObjectKind::FullTextColumn: return "Full-Text Column";
    case TObjectKind::CollateScript: return "Collation";
    default: return "Object";
  }
}

std::string ParentOf(const TCustomSQLObject& object) {
  auto* child = dynamic_cast<const TCustomChieldObject*>(&object);
  return child && child->Parent ? child->Parent->GetQualifiedName() : std::string();
}

int RunInventory(const InventoryOptions& options, Streams& io) {
  TSQLMessageReceiver receiver;
  receiver.OnStep = [&io](TCustomSQLDatabase& db) {
    if (!db.StepCaption.empty())
      io.err << "[" << db.StepCount << "/" << db.StepTotal << "] " << db.StepCaption << '\n';
  };
  TSQLDatabase db("", &receiver, nullptr, "");
  db.SetReadMode(rmSchemaFile);
  try {
    db.SetSchemaFileName(options.file);
    db.ReadSchema();
  } catch (const std::exception& e) {
    io.err << options.file << ": " << e.what() << '\n';
    return kExitError;
  }
  io.out << "Database " << db.DatabaseName << " (SQL Server " << db.Server.Version.Text << ", level "
         << db.CompatibilityLevelValue << ")\n";
  std::map<std::string, int> counts;
  for (const TCustomSQLObject* object : db.Objects) {
    const std::string kind = KindName(*object);
    ++counts[kind];
    io.out << kind << '\t' << object->GetQualifiedName();
    if (std::string parent = ParentOf(*object); !parent.empty()) io.out << "\tin " << parent;
    io.out << '\n';
  }
  io.out << "\nObjects per kind:\n";
  for (const auto& [kind, count] : counts) io.out << "  " << kind << ": " << count << '\n';
  io.out << "  Total: " << db.Objects.size() << '\n';
  return kExitOk;
}

const CommandRegistrar kInventoryCommand{
    "inventory", "List every object of a schema file", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<InventoryOptions>();
      sub.add_option("file", options->file, "Schema file (.sch)")->required();
      return [options](Streams& io) { return RunInventory(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
