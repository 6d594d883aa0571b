#pragma once
// One side of a command: a schema file path, or a live database named by
// mssql://[user@]host[:port]/database (see server_url.h). A live side's
// password comes from the environment variable its option names, or from a
// prompt without echo; it never travels on the command line.

#include <functional>
#include <memory>
#include <string>

#include "cli/command.h"
#include "cli/compare_command.h"
#include "cli/server_url.h"
#include "db/connection.h"
#include "reader/database.h"
#include "sync/database_comparator.h"

namespace dbv::cli {

struct TSchemaSide {
  std::string Text;         // the file path or the URL, as given
  std::string PasswordEnv;  // a URL's password variable; empty: the prompt
  std::string PasswordOption = "--password-env";  // the option that names it, for messages
  std::string Role;         // "source" or "target"; empty for a command's only side
  int LoginTimeoutSeconds = 15;

  bool IsLive() const { return IsServerUrl(Text); }
};

// How a command of two sides logs in to the live ones: each side's password
// variable and the login timeout.
struct TwoSideLogin {
  std::string SourcePasswordEnv, TargetPasswordEnv;
  int LoginTimeoutSeconds = 15;

  // The two sides of a comparison, with the option that names their password.
  TSchemaSide Source(std::string text) const {
    return {std::move(text), SourcePasswordEnv, "--source-password-env", "source", LoginTimeoutSeconds};
  }
  TSchemaSide Target(std::string text) const {
    return {std::move(text), TargetPasswordEnv, "--target-password-env", "target", LoginTimeoutSeconds};
  }
};

// Holds a live model's connection. Declared as a base before the model, it is
// built before the model and destroyed after it.
struct TOwnedConnection {
  std::unique_ptr<TDbConnection> OwnedConnection;
};

// The model of a live database that owns its connection. The database name
// reaches the model as the quoted identifier ("[shop]", "]" doubled), as the
// catalogue of the window names its database nodes, so a schema file written
// from here is like one written from the window.
class TLiveSQLDatabase : private TOwnedConnection, public TSQLDatabase {
 public:
  TLiveSQLDatabase(std::unique_ptr<TDbConnection> connection, const TServerUrl& url,
                   TSQLMessageReceiver* receiver, TReadMode mode);
};

// The model of the schema file at `path`, not read yet.
std::unique_ptr<TCustomSQLDatabase> SchemaFileModel(const std::string& path, TSQLMessageReceiver& receiver);

// Connects to the live database of the side, which must be a URL naming a
// database, and makes its model in `mode` (rmServer or rmServerToFile), not
// read yet. Throws std::runtime_error naming the side; the message never
// holds the password.
std::unique_ptr<TLiveSQLDatabase> OpenLiveSide(const TSchemaSide& side, TReadMode mode,
                                               TSQLMessageReceiver& receiver, Streams& io);

// Throws std::runtime_error when `path` names no file, a directory or a JSON
// text (naming `pack`, which makes a schema file of it).
void CheckSchemaFilePath(const std::string& path);

// Checks the path as above and runs `read`, which reads the schema file at
// `path`; a failure is thrown again as std::runtime_error naming the path
// ("damaged schema file PATH: ..." for content that cannot be a schema file).
void ReadSchemaFile(const std::string& path, const std::function<void()>& read);

// The side's model, not read yet: for a schema file the one `fileLoader`
// makes (the file must exist), for a URL a live model in rmServer.
std::unique_ptr<TCustomSQLDatabase> OpenSide(const TSchemaSide& side, const SchemaLoader& fileLoader,
                                             TSQLMessageReceiver& receiver, Streams& io);

// Reads the side's model; a failure is thrown again naming the side.
void ReadSide(TCustomSQLDatabase& model, const TSchemaSide& side);

// Reads the two models at the same time, the target on a thread of its own;
// the receiver's reports are serialised. A failure of the source is thrown
// before one of the target, each naming its side.
void ReadBothSides(TCustomSQLDatabase& sourceModel, const TSchemaSide& source, TCustomSQLDatabase& targetModel,
                   const TSchemaSide& target, TSQLMessageReceiver& receiver);

// Opens both sides, so that a side that cannot be reached fails before any
// reading, gives them to the comparator and reads them (ReadBothSides).
// `nameSide`, when given, learns each model and its side's name before the reading.
void LoadBothSides(TDatabaseComparator& comparator, const TSchemaSide& source, const TSchemaSide& target,
                   const SchemaLoader& fileLoader, TSQLMessageReceiver& receiver, Streams& io,
                   const std::function<void(const TCustomSQLDatabase&, const std::string&)>& nameSide = {});

// Declares --source-password-env, --target-password-env and --login-timeout
// on a command of two sides.
void AddTwoSideLoginOptions(CLI::App& sub, TwoSideLogin& login);

}  // namespace dbv::cli
