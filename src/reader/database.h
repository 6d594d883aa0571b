#pragma once
// The database model that reads itself: from a live server, from a schema
// file, or from a live server while recording every result set for a schema
// file. Every reading step opens the one query object `MiscQuery` under a
// fixed key and walks its rows forward, grouping consecutive rows into
// objects by the order its query asks for.

#include <functional>
#include <map>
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

  // In rmSchemaFile the path must name an existing file.
  void SetSchemaFileName(const std::string& path);
  // Makes this model stand for an empty target of the comparator's source.
  void PrepareEmptyTarget();

  void ReportStep(const std::string& caption);
  // Opens MiscQuery by the read mode: on the server (and, in rmServerToFile,
  // stores the result set under `key`), or from the schema store.
  void OpenQuery(const std::string& key);
  std::string SystemTablePrefix() const { return DatabaseName + ".[dbo]."; }
  // Every foreign key whose referenced table has exactly the table's name.
  std::vector<TForeignKey*> ForeignKeysReferencing(const TSQLTable& table) const;

  void SaveSchemaFile(const std::string& path);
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

  // Default named for each user type by the type step; resolved once the
  // defaults are read.
  std::vector<std::pair<TUserDefinedType*, std::pair<std::string, std::string>>> typeDefaults_;
};

// Runs one statement without result set with the reading time-out.
void ExecuteStatement(TDbConnection& connection, std::string_view sql);
// Drops the session temporary table "#name" when it exists (nothing in rmSchemaFile).
void DropTempTable(std::string_view name, TDbConnection* connection, TReadMode mode);
// Caption of a sysobjects type code ("Unknown" for others).
std::string ObjectTypeCaption(std::string_view typeCode);

}  // namespace dbv
