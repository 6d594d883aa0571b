// `dbveltrix-cli snapshot SERVER -o FILE.sch`: reads a live database and
// writes its schema file, showing the reading steps on stderr. The file is
// written only once the whole reading succeeded; on a failure an older file
// at the path stays as it was.
#include <memory>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/progress.h"
#include "cli/schema_side.h"
#include "reader/database.h"

namespace dbv::cli {
namespace {

struct SnapshotOptions {
  std::string server;
  std::string output;
  std::string passwordEnv;
  int loginTimeout = 15;
  ProgressFlags progress;
};

int RunSnapshot(const SnapshotOptions& options, Streams& io) {
  TProgressDisplay progress(options.progress, io);
  const TSchemaSide side{options.server, options.passwordEnv, "--password-env", "", options.loginTimeout};
  std::unique_ptr<TLiveSQLDatabase> db = OpenLiveSide(side, rmServerToFile, progress.Receiver(), io);
  db->SetSchemaFileName(options.output);
  db->ReadSchema();
  progress.Done();
  io.out << "Database " << db->DatabaseName << " on server " << db->Server.Name << " written to " << options.output
         << " (" << db->Objects.size() << " objects)\n";
  return kExitOk;
}

const CommandRegistrar kSnapshotCommand{
    "snapshot", "Read a live database and write its schema file", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<SnapshotOptions>();
      sub.add_option("SERVER", options->server,
                     "mssql://[user@]host[:port]/database (options ?tds=7.0|7.1, ?integrated=1, ?instance=NAME)")
          ->required();
      sub.add_option("-o,--output", options->output, "The schema file to write (.sch)")->required();
      sub.add_option("--password-env", options->passwordEnv,
                     "Environment variable that holds the password (else it is asked on the terminal)");
      AddLoginTimeoutOption(sub, options->loginTimeout);
      AddProgressFlags(sub, options->progress);
      return [options](Streams& io) { return RunSnapshot(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
