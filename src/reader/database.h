#pragma once
// The database model that reads itself: from a live server, from a schema
// file, or from a live server while recording every result set for a schema
// file. Every reading step opens the one query object `MiscQuery` under a
// fixed key and walks its rows forward, grouping consecutive rows into
// objects by the order its query asks for.

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/connection.h"
#include "db/query.h"
#include "model/database.h"
#include "reader/storage/string_storage.h"

namespace dbv {

// A reading from a server that failed: names the server, the database and
// the step that was running, then the reason (the server's or the driver's
// message).
class ESchemaReadError : public std::runtime_error {
 public:
  ESchemaReadError(const std::string& server, const std::string& database, const std::string& step,
                   const std::string& reason);
  const std::string& Step() const { return step_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string step_;
  std::string reason_;
};

// A schema file without the version item or with another version.
class ESchemaFileVersion : public std::runtime_error {
 public:
  ESchemaFileVersion() : std::runtime_error("Uncompatible schema file version!") {}
};

class TSQLDatabase : public TCustomSQLDatabase {
 public:
  TSQLDatabase(std::string serverName, TDbConnection* connection, std::string databaseName);
  TSQLDatabase(std::string serverName, TSQLMessageReceiver* receiver, TDbConnection* connection,
               std::string databaseName);
  ~TSQLDatabase() override;

  void CreateScripts() override;
  // Reads the whole schema by the read mode. From a server, a failure throws
  // ESchemaReadError and leaves no schema file behind. A receiver that asks
  // to cancel stops the reading before its next step with EReadCancelled.
  void ReadSchema() override;

  // Reads the model from the result sets already in SchemaStore, as from a
  // schema file holding them (the read mode becomes rmSchemaFile); they are
  // the program's own, so they are not checked as a file's would be.
  void ReadSchemaFromStore();
  // In rmSchemaFile the path must name an existing file.
  void SetSchemaFileName(const std::string& path);
  // In rmSchemaFile: read the schema from these items of a schema file
  // (without its checksum item) instead of loading the file; `name` stands
  // for the file in messages.
  void UseSchemaItems(const storage::TCustomStringsStorage& items, const std::string& name);
  // Makes this model stand for an empty target of the comparator's source.
  void PrepareEmptyTarget();

  void ReportStep(const std::string& caption);
  // Opens MiscQuery by the read mode: on the server (and, in rmServerToFile,
  // stores the result set under `key`), or from the schema store.
  void OpenQuery(const std::string& key);
  std::string SystemTablePrefix() const { return DatabaseName + ".[dbo]."; }
  // Every foreign key whose referenced table has exactly the table's name.
  std::vector<TForeignKey*> ForeignKeysReferencing(const TSQLTable& table) const;

  // Writes SchemaStore, with a checksum, as the schema file at `path`.
  void SaveSchemaFile(const std::string& path);
  // Loads the schema file at `path` into SchemaStore; a file that does not
  // decode, whose checksum does not match or that is no flat list of items
  // throws storage::EDamagedSchemaFile.
  void LoadSchemaFile(const std::string& path);

  // Reading steps, in the order ReadSchema runs them.
  void ReadServerInfo();
  void ReadUserOptions();
  void ReadServer2000Info();
  void ReadServer7Info();
  void PopulateFileGroups();
  void PopulateFullTextCatalogs();
  void PopulateUsers();
  void PopulateTables();
  void PopulateForeignKeys();
  void PopulateProceduresAndViews(std::string_view typeCode);
  void PopulateObjectColumns(std::string_view typeCode);
  void PopulateTriggers();
  void PopulateIndexes();
  void PopulateRules();
  void PopulateFunctions();
  void PopulateConstraints();
  void PopulateUserDefinedTypes();
  void PopulateDefaults();
  void PopulateSchemaBindings();
  void PopulatePermissions();
  void PopulateExtendedProperties();
  void AddObjectsToUsers();
  void DetermineDependencies();

  // Builds the columns query for a type code, reports its step and opens it.
  void OpenColumnsQuery(std::string_view typeCode);
  // Turns the current row of MiscQuery into a new column of `owner`.
  void PopulateField(TCustomBoundedObjectWithFields& owner);

  storage::TCustomStringsStorage SchemaStore;
  TDbConnection* Connection = nullptr;
  TQuery MiscQuery;
  std::string SchemaFileName;

 private:
  void ReadSteps();
  // Reads a schema file; any failure but a version mismatch is reported as
  // storage::EDamagedSchemaFile naming the file.
  void ReadSchemaFileSteps();
  // After the replay: every item was asked for, and no name of the model
  // holds a control character. Throws storage::EDamagedSchemaFile.
  void CheckReplayedSchema() const;
  // After a failed or cancelled reading: forgets the recorded result sets and
  // drops the session's work tables where it can.
  void AbandonReading() noexcept;
  void SetQueryText(const Lines& lines);
  // Runs a batch without result set through MiscQuery (skipped in rmSchemaFile).
  void ExecuteBatch(const Lines& lines);
  TUser* UserNamed(std::string_view name) const { return Users.FindUser(name); }
  // Reads the rows of one text group: the untrimmed text column of each row
  // while `sameGroup` holds, moving on after each.
  std::string JoinGroupText(std::string_view textColumn, const std::function<bool()>& sameGroup);
  void BindTypeDefaults();

  // ReadSchemaFromStore: the result sets are in SchemaStore already, written
  // by this program in memory (not read from a file, so not checked as one).
  bool storeFilled_ = false;
  bool itemsGiven_ = false;  // UseSchemaItems filled SchemaStore
  std::string openKey_;      // the key of the result set MiscQuery holds, read from a schema file
  std::set<std::string, std::less<>> openedKeys_;

  // Default named for each user type by the type step; resolved once the
  // defaults are read.
  std::vector<std::pair<TUserDefinedType*, std::pair<std::string, std::string>>> typeDefaults_;
};

// Reads the items of a schema file (without its checksum item) into a model
// as reading the file would, and throws what that reading throws: checks
// that a reading can use them before they are written or shown.
void CheckSchemaFileItems(const storage::TCustomStringsStorage& items, const std::string& name);

// Runs one statement without result set with the reading time-out.
void ExecuteStatement(TDbConnection& connection, std::string_view sql);
// Drops the session temporary table "#name" when it exists (nothing in rmSchemaFile).
void DropTempTable(std::string_view name, TDbConnection* connection, TReadMode mode);
// Caption of a sysobjects type code ("Unknown" for others).
std::string ObjectTypeCaption(std::string_view typeCode);

}  // namespace dbv
