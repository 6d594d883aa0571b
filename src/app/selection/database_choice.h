#pragma once
// What the user chose to compare: the two sides (live databases or schema
// files), the single-database modes and the option records with the one in
// force. A chooser (the selection dialog, the schema-file chooser, the
// command line) fills it; the main window copies it into its own state.

#include <memory>
#include <string>

#include "connections/node_info.h"
#include "db/odbc_connection.h"
#include "model/options.h"

class QWidget;

namespace dbv {
class TConnections;
class TDbConnection;
}  // namespace dbv

namespace dbv::app {

class TUserPrompts;

struct TDatabaseChoice {
  // Script the one database chosen on side SingleSide whole, against an empty one.
  bool ScriptOneDatabase = false;
  // Read the database chosen on side SingleSide into the new schema file NewSchemaFileName.
  bool CreateSchemaFile = false;
  int SingleSide = 0;  // 0 the source side, 1 the target side
  std::string NewSchemaFileName;
  bool SourceIsSchemaFile = false;
  bool TargetIsSchemaFile = false;
  std::string SourceSchemaFileName;
  std::string TargetSchemaFileName;
  ComparisonOptions DefaultOptions = DefaultComparisonOptions();
  ComparisonOptions ConnectionOptions = DefaultComparisonOptions();
  bool UseConnectionOptions = false;
  // The protocol version for a live side (the command line may fix it).
  TTdsVersion SourceTdsVersion = TTdsVersion::tvAuto;
  TTdsVersion TargetTdsVersion = TTdsVersion::tvAuto;
  // The chosen server records (server, database, credentials); for a schema
  // file side the record names the file.
  std::unique_ptr<TServerInfo> SourceServer;
  std::unique_ptr<TServerInfo> TargetServer;
};

// What the window lends a chooser: its prompts, its connections (shared
// with work that opens them and may outlive the chooser), its option records
// and its history (already loaded from the settings).
struct TChooserContext {
  QWidget* Parent = nullptr;
  TUserPrompts* Prompts = nullptr;
  std::shared_ptr<TDbConnection> SourceConnection;
  std::shared_ptr<TDbConnection> TargetConnection;
  ComparisonOptions DefaultOptions;
  ComparisonOptions ConnectionOptions;
  bool UseConnectionOptions = false;
  TConnections* History = nullptr;
};

// Asks the user which databases to compare. The main window holds one and
// asks it on every connect; replacing it changes how the choice is made
// without touching the window.
class TDatabaseChooser {
 public:
  TDatabaseChooser() = default;
  TDatabaseChooser(const TDatabaseChooser&) = delete;
  TDatabaseChooser& operator=(const TDatabaseChooser&) = delete;
  virtual ~TDatabaseChooser() = default;

  // Fills `choice` and answers true when the user chose; false leaves it unused.
  virtual bool Choose(const TChooserContext& context, TDatabaseChoice& choice) = 0;
};

// A server record that names a schema file: the file's path as the server
// name, no database.
std::unique_ptr<TServerInfo> SchemaFileServer(const std::string& path);

}  // namespace dbv::app
