/*
 * Opens and reads the two sides of a command, each either a live server named by an mssql URL or a
 * schema file. OpenSide picks the kind and checks a file's path first. ReadSide reads the side and
 * puts the side's role in front of any failure. LoadBothSides opens the source and then the
 * target, names them for progress, and ReadBothSides reads both at once, the target on a second
 * thread, sharing only the receiver.
 */
#include "cli/schema_side.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "cli/live_target.h"
#include "model/text.h"
#include "reader/storage/schema_file.h"

namespace dbv::cli {

namespace {

// "source: " before a message about that side; nothing for a command's only side.
std::string Prefix(const TSchemaSide& side) { return side.Role.empty() ? std::string() : side.Role + ": "; }

// A URL without a database is refused here, before any password is asked for.
TServerUrl ParseSideUrl(const TSchemaSide& side) {
  TServerUrl url = ParseServerUrl(side.Text);
  if (url.Database.empty())
    throw std::invalid_argument(side.Text + " names no database (mssql://user@host[:port]/database)");
  url.LoginTimeoutSeconds = side.LoginTimeoutSeconds;
  return url;
}

}  // namespace

// This relies on TOwnedConnection being constructed before TSQLDatabase, so that
// OwnedConnection.get() is already set; the class's base declaration order decides this, not this
// list.
TLiveSQLDatabase::TLiveSQLDatabase(std::unique_ptr<TDbConnection> connection, const TServerUrl& url,
                                   TSQLMessageReceiver* receiver, TReadMode mode)
    : TOwnedConnection{std::move(connection)},
      TSQLDatabase(url.ServerName(), receiver, OwnedConnection.get(), QuoteName(url.Database)) {
  SetReadMode(mode);
}

std::unique_ptr<TCustomSQLDatabase> SchemaFileModel(const std::string& path, TSQLMessageReceiver& receiver) {
  // A file model has no server name, connection or database name; the read mode and file name tell
  // it where to read.
  auto model = std::make_unique<TSQLDatabase>("", &receiver, nullptr, "");
  model->SetReadMode(rmSchemaFile);
  model->SetSchemaFileName(path);
  return model;
}

std::unique_ptr<TLiveSQLDatabase> OpenLiveSide(const TSchemaSide& side, TReadMode mode,
                                               TSQLMessageReceiver& receiver, Streams& io) {
  try {
    const TServerUrl url = ParseSideUrl(side);
    const std::string password = ResolvePassword(url, side.PasswordEnv, io, side.PasswordOption);
    return std::make_unique<TLiveSQLDatabase>(ConnectLive(url, password), url, &receiver, mode);
  } catch (const std::exception& error) {
    throw std::runtime_error(Prefix(side) + error.what());
  }
}

void CheckSchemaFilePath(const std::string& path) {
  if (std::filesystem::is_directory(path)) throw std::runtime_error(path + " is a directory, not a schema file");
  if (!std::filesystem::exists(path)) throw std::runtime_error("no such file: " + path);
  std::ifstream file(path, std::ios::binary);
  char first = 0;
  // Skips leading white space; a first other character of { or [ means JSON. An empty or all-blank
  // file passes this check.
  while (file.get(first) && std::isspace(static_cast<unsigned char>(first))) {
  }
  if (file && (first == '{' || first == '['))
    throw std::runtime_error(path + " is not a schema file but JSON; `dbveltrix-cli pack " + path +
                             " -o FILE.sch` makes the schema file of a JSON form");
}

void ReadSchemaFile(const std::string& path, const std::function<void()>& read) {
  CheckSchemaFilePath(path);
  try {
    read();
  } catch (const storage::EDamagedSchemaFile& error) {
    throw std::runtime_error(error.what());  // names the file
  } catch (const std::exception& error) {
    throw std::runtime_error(path + ": " + error.what());
  }
}

std::unique_ptr<TCustomSQLDatabase> OpenSide(const TSchemaSide& side, const SchemaLoader& fileLoader,
                                             TSQLMessageReceiver& receiver, Streams& io) {
  if (side.IsLive()) return OpenLiveSide(side, rmServer, receiver, io);
  try {
    CheckSchemaFilePath(side.Text);
  } catch (const std::exception& error) {
    throw std::runtime_error(Prefix(side) + error.what());
  }
  std::unique_ptr<TCustomSQLDatabase> model = fileLoader(side.Text, receiver);
  // A null result from the loader counts as a failure of the side, not as a model to read.
  if (!model) throw std::runtime_error(Prefix(side) + "could not read the schema file " + side.Text);
  return model;
}

void ReadSide(TCustomSQLDatabase& model, const TSchemaSide& side) {
  try {
    // A live reading's message names the server, the database and the step already.
    if (side.IsLive())
      model.ReadSchema();
    else
      ReadSchemaFile(side.Text, [&model] { model.ReadSchema(); });
  } catch (const std::exception& error) {
    throw std::runtime_error(Prefix(side) + error.what());
  }
}

void ReadBothSides(TCustomSQLDatabase& sourceModel, const TSchemaSide& source, TCustomSQLDatabase& targetModel,
                   const TSchemaSide& target, TSQLMessageReceiver& receiver) {
  // The two models share nothing but the receiver, whose reports are made
  // one at a time so that progress lines stay whole.
  const std::function<void(TCustomSQLDatabase&)> report = receiver.OnStep;
  std::mutex reporting;
  // The original OnStep is wrapped so that each call holds the mutex. It is put back after the
  // join, before the wrapper's captured locals go out of scope.
  if (report) {
    receiver.OnStep = [&reporting, &report](TCustomSQLDatabase& db) {
      const std::lock_guard<std::mutex> lock(reporting);
      report(db);
    };
  }
  std::exception_ptr targetError;
  // The target reads on its own thread while the source reads on this one. Each failure is caught
  // into an exception_ptr, so no exception escapes the thread and the join is always reached.
  std::thread targetReading([&] {
    try {
      ReadSide(targetModel, target);
    } catch (...) {
      targetError = std::current_exception();
    }
  });
  std::exception_ptr sourceError;
  try {
    ReadSide(sourceModel, source);
  } catch (...) {
    sourceError = std::current_exception();
  }
  targetReading.join();
  receiver.OnStep = report;
  // The source's failure is reported first, as when the sides were read in turn.
  if (sourceError) std::rethrow_exception(sourceError);
  // When both sides fail, the target's error is dropped.
  if (targetError) std::rethrow_exception(targetError);
}

void LoadBothSides(TDatabaseComparator& comparator, const TSchemaSide& source, const TSchemaSide& target,
                   const SchemaLoader& fileLoader, TSQLMessageReceiver& receiver, Streams& io,
                   const std::function<void(const TCustomSQLDatabase&, const std::string&)>& nameSide) {
  // The sides open in turn, so password prompts and connections happen for the source first.
  comparator.SetSource(OpenSide(source, fileLoader, receiver, io));
  comparator.SetTarget(OpenSide(target, fileLoader, receiver, io));
  // Sides are named before reading, so the first progress line already carries its role.
  if (nameSide) {
    nameSide(*comparator.Source(), source.Role);
    nameSide(*comparator.Target(), target.Role);
  }
  ReadBothSides(*comparator.Source(), source, *comparator.Target(), target, receiver);
}

void AddTwoSideLoginOptions(CLI::App& sub, TwoSideLogin& login) {
  sub.add_option("--source-password-env", login.SourcePasswordEnv,
                 "Environment variable that holds the password of a live SOURCE (else it is asked on the terminal)");
  sub.add_option("--target-password-env", login.TargetPasswordEnv,
                 "Environment variable that holds the password of a live TARGET (else it is asked on the terminal)");
  AddLoginTimeoutOption(sub, login.LoginTimeoutSeconds);
}

}  // namespace dbv::cli
