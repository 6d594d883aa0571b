// `dbveltrix-cli snapshot SERVER -o FILE.sch`: reads a live database and
// writes its schema file, showing the reading steps on stderr. The file is
// written only once the whole reading succeeded; on a failure an older file
// at the path stays as it was.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

#include "cli/command.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/schema_side.h"
#include "reader/database.h"

namespace dbv::cli {
namespace {

struct SnapshotOptions {
  std::string server;
  OutputOption output;
  std::string passwordEnv;
  int loginTimeout = 15;
  ProgressFlags progress;
};

// A file for a snapshot on its way to standard output, removed with this.
class TemporaryFile {
 public:
  TemporaryFile()
      : path_((std::filesystem::temp_directory_path() / ("dbveltrix-snapshot-" + std::to_string(::getpid()) + ".sch"))
                  .string()) {}
  ~TemporaryFile() { std::filesystem::remove(path_, ignored_); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::error_code ignored_;
};

int RunSnapshot(const SnapshotOptions& options, Streams& io) {
  CheckOutputPath(options.output, {});
  TProgressDisplay progress(options.progress, io);
  const TSchemaSide side{options.server, options.passwordEnv, "--password-env", "", options.loginTimeout};
  std::unique_ptr<TLiveSQLDatabase> db = OpenLiveSide(side, rmServerToFile, progress.Receiver(), io);
  const bool toStandardOutput = options.output.ToStandardOutput();
  // Standard output, a device or a pipe get the file once it is complete; a
  // file is moved over a path that names no such thing.
  const bool passedOn = toStandardOutput || (std::filesystem::exists(options.output.path) &&
                                             !std::filesystem::is_regular_file(options.output.path));
  TemporaryFile temporary;
  db->SetSchemaFileName(passedOn ? temporary.Path() : options.output.path);
  db->ReadSchema();
  progress.Done();
  if (passedOn) WriteOutput(options.output, io, ReadTextFile(temporary.Path()));
  // Standard output may hold the file itself.
  (toStandardOutput ? io.err : io.out) << "Database " << db->DatabaseName << " on server " << db->Server.Name
                                       << " written to " << options.output.Name() << " (" << db->Objects.size()
                                       << " objects)\n";
  return kExitOk;
}

const CommandRegistrar kSnapshotCommand{
    "snapshot", "Read a live database and write its schema file", [](CLI::App& sub) -> CommandAction {
      auto options = std::make_shared<SnapshotOptions>();
      sub.add_option("SERVER", options->server,
                     "mssql://[user@]host[:port]/database (options ?tds=7.0|7.1, ?integrated=1, ?instance=NAME)")
          ->required();
      AddOutputOptions(sub, options->output, "The schema file to write (.sch)", true);
      sub.add_option("--password-env", options->passwordEnv,
                     "Environment variable that holds the password (else it is asked on the terminal)");
      AddLoginTimeoutOption(sub, options->loginTimeout);
      AddProgressFlags(sub, options->progress);
      return [options](Streams& io) { return RunSnapshot(*options, io); };
    }};

}  // namespace
}  // namespace dbv::cli
