#pragma once
// The texts of the reading queries and batches, line by line as they are sent
// (the lines are joined with CR LF). `prefix` is the system-table prefix: the
// database name followed by ".[dbo].". Kept apart from the readers so that
// a server stand-in can recognise each query by its text.

#include <string>
#include <string_view>

#include "model/text.h"

namespace dbv::queries {

// Keys under which the result sets are stored in a schema file.
namespace keys {
inline constexpr const char* kServerInfo = "Server Info";
inline constexpr const char* kAllowUpdates = "allow updates";
inline constexpr const char* kIsFullTextEnabled = "IsFullTextEnabled";
inline constexpr const char* kOptions = "Options";
inline constexpr const char* k2000Info = "2000 Info";
inline constexpr const char* kCompatibilityLevel = "compatibility_level";
inline constexpr const char* kCollation = "collation";
inline constexpr const char* kMachineName = "MachineName";
inline constexpr const char* k7Info = "7 Info";
inline constexpr const char* kFileGroups = "File Groups";
inline constexpr const char* kFullTextCatalogs = "FullTextCatalogs";
inline constexpr const char* kUsers = "Users";
inline constexpr const char* kCurrentUser = "current_user";
inline constexpr const char* kServerRoleMembers = "sp_helpsrvrolemember";
inline constexpr const char* kForeignKeys = "FoerignKeys";
inline constexpr const char* kViews = "Views";
inline constexpr const char* kProcedures = "Procedures";
inline constexpr const char* kTriggers = "Triggers";
inline constexpr const char* kIndexes = "Indexes";
inline constexpr const char* kRules = "Rules";
inline constexpr const char* kRuleBindings = "Rules Part II";
inline constexpr const char* kFunctions = "Functions";
inline constexpr const char* kConstraints = "Constraints";
inline constexpr const char* kUDTs = "UDTs";
inline constexpr const char* kTypeUsage = "Dependencies";
inline constexpr const char* kDefaults = "Defaults";
inline constexpr const char* kDefaultBindings = "Defaults Part II";
inline constexpr const char* kSchemaBindings = "Schema Bindings";
inline constexpr const char* kPermissions = "Permisions";
inline constexpr const char* kExtendedProperties = "Extended Properties";
inline constexpr const char* kDbId = "DB ID";
inline constexpr const char* kDbVersion = "DB VER";
inline constexpr const char* kDbVersionValue = "3.3.0";
// "Columns " followed by the sysobjects type code ("U", "V", "TF", "IF").
std::string Columns(std::string_view typeCode);
}  // namespace keys

// `bareName` is the database name without its brackets (UnquoteName); it is
// written into string literals with ' doubled.
Lines ServerInfoQuery();
Lines AllowUpdatesQuery();
Lines IsFullTextEnabledQuery(std::string_view bareName);
Lines UserOptionsQuery();
Lines Collation2000Query(std::string_view bareName);
Lines CompatibilityLevelQuery(std::string_view bareName);
Lines ServerCollationQuery();
Lines MachineNameQuery();
Lines Server7InfoQuery(std::string_view bareName);

// The batch that fills #sphelptype and #uddt; text columns of #sphelptype get
// a database_default collation above level 70.
Lines UserTypesBatch(int compatibilityLevel);
// The batch that fills #indexes.
Lines IndexesBatch(std::string_view prefix);
// The columns query for one sysobjects type code ("U", "V", "TF", "IF").
Lines ColumnsQuery(std::string_view prefix, std::string_view typeCode, int serverMajor);

Lines IndexesQuery();
Lines ForeignKeysQuery(std::string_view prefix);
Lines TriggersQuery(std::string_view prefix);
Lines ConstraintsQuery(std::string_view prefix);
// The batch that fills #vp for type code "P" or "V", and the query reading it.
Lines ProceduresAndViewsBatch(std::string_view prefix, std::string_view typeCode);
Lines ProceduresAndViewsQuery();
Lines RulesQuery(std::string_view prefix);
Lines RuleBindingsQuery(std::string_view prefix);
Lines FunctionsBatch(std::string_view prefix);
Lines FunctionsQuery(std::string_view prefix);
Lines UserTypesQuery(std::string_view prefix);
// `ownLevel` is the model's own compatibility level: at 70 sysname is left out.
Lines TypeUsageQuery(std::string_view prefix, int ownLevel);
Lines DefaultsQuery(std::string_view prefix);
Lines DefaultBindingsQuery(std::string_view prefix);
Lines SchemaBindingsQuery(std::string_view prefix);
Lines FileGroupsQuery(std::string_view prefix);
Lines FullTextCatalogsQuery(std::string_view prefix);
Lines UsersQuery(std::string_view prefix);
Lines UseDatabaseStatement(std::string_view databaseName);
Lines CurrentUserQuery();
Lines ServerRoleMembersQuery();
Lines PermissionsQuery(std::string_view prefix);
Lines ExtendedPropertiesQuery(std::string_view prefix);

// The four lines that drop a session temporary table "#name" when it exists.
std::string DropTempTableStatement(std::string_view name);

}  // namespace dbv::queries
