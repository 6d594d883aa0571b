#pragma once
// A compact description of a database schema and the result sets SQL Server
// 7.0 or 2000 returns for it to each reading query: the columns each query
// selects, named and typed as the server returns them, the rows sorted as
// each query sorts them, and source texts cut into 4000-character chunks as
// syscomments stores them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/result_set.h"
#include "fake_connection.h"
#include "reader/database.h"

namespace dbv::testing {

struct FxColumn {
  std::string name{};
  std::string type{};  // system type ("int", "varchar", "decimal", ...) or a user type name
  int length = 0;    // bytes for char/binary kinds; characters for nchar/nvarchar
  int precision = 0;
  int scale = 0;
  bool nullable = true;
  std::optional<std::pair<int, int>> identity{};  // seed, increment
  std::string defaultConstraint{};                // DF_ name
  std::string defaultText{};                      // e.g. "(0)"
  std::string computedText{};
  std::string collation{};                        // SQL Server 2000 columns of character types
  bool rowGuid = false;
  bool fullText = false;
  bool ansiPadding = true;
};

struct FxIndex {
  std::string name{};
  std::vector<std::string> columns{};
  bool primary = false;
  bool uniqueConstraint = false;
  bool unique = false;
  bool clustered = false;
  int fillFactor = 0;
  bool pad = false;
  std::string fileGroup = "PRIMARY";
};

struct FxForeignKey {
  std::string name{};
  std::vector<std::string> columns{};
  std::string refTable{};
  std::string refOwner = "dbo";
  std::vector<std::string> refColumns{};
  bool deleteCascade = false;
  bool updateCascade = false;
  bool notForReplication = false;
  bool notTrusted = false;
};

struct FxText {
  std::string name{};
  std::string owner = "dbo";
  std::string text{};
  bool encrypted = false;
  int schemaVersion = 0;
  double createDate = 37000.5;  // days since 1899-12-30
  int status = 0;
};

struct FxTable {
  std::string name{};
  std::string owner = "dbo";
  std::vector<FxColumn> columns{};
  std::vector<FxIndex> indexes{};
  std::vector<FxForeignKey> foreignKeys{};
  std::vector<FxText> checks{};    // name, text
  std::vector<FxText> triggers{};  // owner of the trigger, text, status
  std::string fileGroup = "PRIMARY";
  std::string fullTextCatalog{};
  int status = 0;
};

struct FxView {
  FxText text;
  std::vector<FxColumn> columns{};
  std::vector<FxIndex> indexes{};
  std::vector<FxText> triggers{};
  bool schemaBound = false;
};

struct FxProcedure {
  FxText text;                       // text of member 1
  std::vector<std::string> members{};  // texts of members 2, 3, ... of a numbered group
};

struct FxFunction {
  FxText text;
  std::string kind = "FN";  // FN, TF, IF
  std::vector<FxColumn> columns{};
  bool schemaBound = false;
};

struct FxUserType {
  std::string name{};
  std::string owner = "dbo";
  std::string baseType{};
  int length = 0;  // bytes
  int precision = 0;
  int scale = 0;
  bool nullable = true;
  std::string rule{};     // bound rule (owner dbo)
  std::string defaultObject{};  // bound default (owner dbo)
};

struct FxBinding {
  std::string object{};  // rule or default name
  std::string objectOwner = "dbo";
  std::string table{};
  std::string tableOwner = "dbo";
  std::string column{};
};

struct FxPermission {
  std::string object{};
  std::string owner = "dbo";
  std::string type = "U";
  std::string action = "SELECT";
  std::string protectType = "GRANT";
  std::string grantee{};
  std::string grantor = "dbo";
  std::optional<std::string> column{};
};

struct FxFile {
  std::string name{};
  std::string fileName{};
  int size = 128;
  int maxSize = -1;
  int growth = 10;
  bool percent = true;
};

struct FxFileGroup {
  std::string name{};
  std::vector<FxFile> files{};
};

struct FxUser {
  std::string name{};
  std::string login{};  // Windows login for NT users; NULL login when empty
  bool isNt = false;
  int hiRoles = 0;  // first byte of sysusers.roles
  int loRoles = 0;  // second byte
  std::vector<std::string> serverRoles{};
};

struct FxExtendedProperty {
  std::string name{};
  std::string value{};
  std::string level0type{}, level0name{}, level1type{}, level1name{}, level2type{}, level2name{};
  int type = 3;  // sysproperties.type, for the sort order
};

struct FxDependency {
  std::string object{}, owner = "dbo";
  std::string dependsOn{}, dependsOnOwner = "dbo";
  bool schemaBound = false;
};

struct FxSchema {
  std::string databaseName = "[shop]";
  std::string version = "8.00.194";  // 7.00.623 for SQL Server 7.0
  int level = 80;
  std::string collation = "SQL_Latin1_General_CP1_CI_AS";
  std::string serverCollation = "SQL_Latin1_General_CP1_CI_AS";
  std::string machineName = "DBHOST";
  bool allowUpdates = false;
  bool fullTextEnabled = false;
  bool selectIntoBulkCopy = false;
  std::vector<std::pair<std::string, std::string>> options{};  // DBCC USEROPTIONS rows
  std::vector<FxUser> users{};
  std::string currentUser = "dbo";
  std::vector<FxFileGroup> fileGroups{};
  std::vector<std::pair<std::string, std::string>> catalogs{};  // name, path
  std::vector<FxTable> tables{};
  std::vector<FxView> views{};
  std::vector<FxProcedure> procedures{};
  std::vector<FxFunction> functions{};
  std::vector<FxText> rules{};
  std::vector<FxText> defaults{};
  std::vector<FxUserType> userTypes{};
  std::vector<FxBinding> ruleBindings{};
  std::vector<FxBinding> defaultBindings{};
  std::vector<FxPermission> permissions{};
  std::vector<FxExtendedProperty> extendedProperties{};
  std::vector<FxDependency> dependencies{};

  int Major() const;
};

// The result set of every key a reading of the schema may open.
std::map<std::string, ResultSet> BuildResultSets(const FxSchema& schema);
// Registers each result set under the text of the query that asks for it.
void ServeSchema(FakeConnection& connection, const FxSchema& schema);
// Writes the schema file a live reading of the schema for a snapshot writes
// (a reading through a scripted connection serving the schema, in the mode
// that stores every result set). Returns the number of queries it opened.
std::size_t WriteSchemaFile(const FxSchema& schema, const std::string& path, const std::string& server = "SERVER1");
// Expects the schema file at `actual` to hold the items of the one at
// `expected`, in the same order, byte for byte.
void ExpectSameSchemaFileItems(const std::string& actual, const std::string& expected);

// The model a reading of the schema gives (its result sets read in memory).
std::unique_ptr<TSQLDatabase> ReadSchemaModel(const FxSchema& schema, const std::string& server = "SERVER1");

// A small business schema touching every kind the readers fill.
FxSchema SampleSchema(const std::string& version, int level);

}  // namespace dbv::testing
