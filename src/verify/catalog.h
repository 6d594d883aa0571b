#pragma once
// A database's catalog as the server keeps it, for applying a script to it:
// tables with their columns, keys, indexes and constraints, the programmable
// objects with their texts, rules, defaults, user types and their bindings,
// users, permissions, extended properties, filegroups and files, full-text
// catalogs, and the database settings a script may switch. Column facts are
// held as the reading of a database reports them (the ODBC type code,
// precision, length and scale of the columns query), so that a catalog can
// be turned back into the result sets a model is read from.
//
// Names compare case-insensitively, as on a server with a case-insensitive
// sort order.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/text.h"

namespace dbv {

// An owner-qualified object name.
struct TCatalogName {
  std::string Owner{};
  std::string Name{};
  bool Empty() const { return Name.empty(); }
  // [owner].[name]
  std::string Text() const;
};

bool SameName(std::string_view a, std::string_view b);
bool SameName(const TCatalogName& a, const TCatalogName& b);

// Where the values of one column of a table's rows came from.
struct TColumnOrigin {
  std::string Column{};       // the column of the original table; empty for new values
  std::string Replacement{};  // the expression that replaced or filled the values, if any
  std::string Loss{};         // how values may be cut or lost on the way, if they may
  std::int64_t CutAt = 0;     // a conversion on the way keeps this many characters (bytes); 0: none narrows
};

// The rows a table holds: those of one original table of the target (its
// qualified name) or none (a table created empty).
struct TRowSource {
  std::string Origin{};
  std::map<std::string, TColumnOrigin> Columns{};  // by lower-cased column name
  // The statement that put the rows here (its batch and first line); none
  // for the original table.
  int Batch = 0;
  int Line = 0;
  std::string Statement{};
};

struct TCatalogColumn {
  std::string Name{};
  std::string TypeName{};     // the user type's name or the system type ("int identity" for identity columns)
  std::string SqlTypeName{};  // the system type of TypeName
  std::int32_t DataType = 0;
  std::int32_t Precision = 0;
  std::int32_t Length = 0;  // characters for nchar/nvarchar columns of that system type, bytes otherwise
  std::int32_t Scale = 0;
  bool Nullable = true;
  std::string DefaultName{};  // the default constraint
  std::string DefaultText{};
  std::string ComputedText{};
  std::int32_t IdentitySeed = 0;
  std::int32_t IdentityIncrement = 0;
  bool RowGuidCol = false;
  bool FullTextIndexed = false;
  bool AnsiPadding = true;
  std::string Collation{};
  std::int32_t CollationId = 0;
  TCatalogName Rule{};  // bound rule, directly or through the column's type
  bool RuleFromType = false;
  TCatalogName Default{};  // bound default object, directly or through the column's type
  bool DefaultFromType = false;

  bool IsUserType() const { return TypeName != SqlTypeName; }
  bool IsIdentity() const { return IdentityIncrement != 0; }
};

enum TCatalogIndexKind : std::uint8_t { ckPrimaryKey = 0, ckUniqueIndex = 1, ckUniqueConstraint = 2, ckIndex = 3 };

struct TCatalogIndex {
  std::string Name{};
  std::uint8_t Kind = ckIndex;
  bool Clustered = false;
  std::int32_t FillFactor = 0;
  bool PadIndex = false;
  std::string FileGroup{};
  std::vector<std::string> Columns{};

  bool IsConstraint() const { return Kind == ckPrimaryKey || Kind == ckUniqueConstraint; }
  bool IsUnique() const { return Kind != ckIndex; }
};

struct TCatalogForeignKey {
  std::string Name{};
  std::vector<std::string> Columns{};
  TCatalogName RefTable{};
  std::vector<std::string> RefColumns{};
  bool DeleteCascade = false;
  bool UpdateCascade = false;
  bool NotForReplication = false;
  bool NotTrusted = false;
};

struct TCatalogCheck {
  std::string Name{};
  std::string Text{};
};

// Facts every object with a server text shares.
struct TCatalogText {
  std::string Text{};  // the server text, lines joined with CR LF
  bool Encrypted = false;
  std::int32_t Status = 0;
  std::int32_t SchemaVersion = 0;
  double CreateDate = 0;
};

struct TCatalogTrigger {
  TCatalogName Name{};  // owner and name of the trigger itself
  TCatalogText Text{};
};

struct TCatalogTable {
  TCatalogName Name{};
  std::int64_t Id = 0;
  std::vector<TCatalogColumn> Columns{};
  std::vector<TCatalogIndex> Indexes{};
  std::vector<TCatalogForeignKey> ForeignKeys{};
  std::vector<TCatalogCheck> Checks{};
  std::vector<TCatalogTrigger> Triggers{};
  std::string FileGroup{};
  bool HasFullTextIndex = false;
  bool FullTextActive = false;
  std::string FullTextCatalog{};
  std::string FullTextKeyIndex{};
  std::optional<TRowSource> Rows{};

  TCatalogColumn* Column(std::string_view name);
  const TCatalogColumn* Column(std::string_view name) const;
  TCatalogIndex* Index(std::string_view name);
  const TCatalogIndex* PrimaryKey() const;
};

enum class TModuleKind : std::uint8_t { View, Procedure, Function };

// A view, procedure or function.
struct TCatalogModule {
  TModuleKind Kind = TModuleKind::View;
  TCatalogName Name{};
  std::int64_t Id = 0;
  TCatalogText Text{};
  bool SchemaBound = false;
  std::string FunctionType{};             // FN, TF or IF for functions
  std::vector<TCatalogColumn> Columns{};  // result columns of views and table functions
  std::vector<TCatalogIndex> Indexes{};   // views only
  std::vector<TCatalogTrigger> Triggers{};  // views only
  std::vector<TCatalogName> UsesTypes{};  // user types of its columns or parameters
  std::vector<TCatalogName> References{};  // objects its text names, as the server records them
};

// A rule or a default object.
struct TCatalogTextObject {
  TCatalogName Name{};
  TCatalogText Text{};
};

struct TCatalogUserType {
  TCatalogName Name{};
  std::string BaseType{};
  std::int32_t Length = 0;  // bytes
  std::int32_t Precision = 0;
  std::int32_t Scale = 0;
  bool Nullable = true;
  TCatalogName Rule{};
  TCatalogName Default{};
};

struct TCatalogUser {
  std::string Name{};
  std::string LoginName{};
  bool IsNtName = false;
  std::uint8_t HiRoles = 0;  // first byte of the role bits
  std::uint8_t LoRoles = 0;  // second byte
  std::vector<std::string> ServerRoles{};
};

struct TCatalogPermission {
  TCatalogName Object{};
  std::string Column{};  // empty for the whole object
  std::string Action{};  // SELECT, INSERT, ... upper case, trimmed
  std::string ProtectType{};  // GRANT, GRANT_W_GRANT or DENY
  std::string Grantee{};
};

struct TCatalogProperty {
  std::string Name{};
  std::string Value{};  // as stored (quotes not doubled)
  std::string Level0Type{}, Level0Name{}, Level1Type{}, Level1Name{}, Level2Type{}, Level2Name{};
  int Type = 0;  // what it describes, for the server's order: higher first
};

struct TCatalogFile {
  std::string Name{};
  std::string FileName{};
  std::int32_t Size = 0;
  std::int32_t MaxSize = 0;
  std::int32_t Growth = 0;
  bool PercentGrowth = false;
};

struct TCatalogFileGroup {
  std::string Name{};
  std::vector<TCatalogFile> Files{};
};

struct TCatalogFullTextCatalog {
  std::string Name{};
  std::string Path{};
};

struct TCatalogDependency {
  TCatalogName Object{};
  TCatalogName DependsOn{};
  bool SchemaBound = false;
};

// The server and database facts a reading reports.
struct TCatalogServer {
  std::string DatabaseName{};  // as the model holds it: [name]
  std::string VersionText{};
  bool AllowUpdates = false;
  bool FullTextEnabled = false;
  std::uint8_t UserOptions = 0;  // bits of TUserOption
  std::string Collation{};
  std::int32_t CompatibilityLevel = 80;
  std::string ServerCollation{};
  std::string MachineName{};  // without brackets
  bool SelectIntoBulkCopy = true;
  std::string CurrentUser{};
  std::uint32_t AnsiNullsMask = 0;
  std::uint32_t QuotedIdentifierMask = 0;

  int Major() const;
};

class TSchemaCatalog {
 public:
  TCatalogServer Server;
  std::vector<TCatalogFileGroup> FileGroups{};
  std::vector<TCatalogFullTextCatalog> FullTextCatalogs{};
  std::vector<TCatalogUser> Users{};
  std::vector<std::string> Logins{};  // server logins known to exist
  std::vector<TCatalogTable> Tables{};
  std::vector<TCatalogModule> Modules{};
  std::vector<TCatalogTextObject> Rules{};
  std::vector<TCatalogTextObject> Defaults{};
  std::vector<TCatalogUserType> UserTypes{};
  std::vector<TCatalogPermission> Permissions{};
  std::vector<TCatalogProperty> Properties{};
  std::vector<TCatalogDependency> Dependencies{};

  // The next object id; ids order functions as the server does (by creation).
  std::int64_t NextId = 1;

  TCatalogTable* Table(const TCatalogName& name);
  const TCatalogTable* Table(const TCatalogName& name) const;
  TCatalogModule* Module(const TCatalogName& name);
  const TCatalogModule* Module(const TCatalogName& name) const;
  TCatalogTextObject* Rule(const TCatalogName& name);
  TCatalogTextObject* Default(const TCatalogName& name);
  // User types are found by name alone (owners do not make them distinct).
  TCatalogUserType* UserType(std::string_view name);
  const TCatalogUserType* UserType(std::string_view name) const;
  TCatalogUser* User(std::string_view name);
  const TCatalogUser* User(std::string_view name) const;
  TCatalogFileGroup* FileGroup(std::string_view name);
  bool HasFile(std::string_view logicalName) const;
  bool HasLogin(std::string_view login) const;
  TCatalogFullTextCatalog* FullTextCatalog(std::string_view name);
  // The trigger of that owner and name on any table or view, with its parent.
  TCatalogTrigger* Trigger(const TCatalogName& name, TCatalogName* parent = nullptr);
  // What kind of object holds the name among the objects the server keeps
  // in one name space per owner (tables, views, procedures, functions,
  // triggers, rules, defaults and the constraints of tables); empty when none.
  std::string ObjectKindOf(const TCatalogName& name) const;
};

}  // namespace dbv
