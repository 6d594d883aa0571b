// Server, session and database facts; file groups, full-text catalogs, users,
// permissions, extended properties and the owners' object lists.

#include <stdexcept>

#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"

namespace dbv {

namespace keys = queries::keys;

namespace {

// A version part: the number when the text is non-empty decimal digits, else the fallback.
std::int32_t VersionPart(std::string_view text, std::int32_t fallback) {
  // The nine-digit limit keeps the value below 2^31, so std::stol never overflows and the cast
  // never changes it. "0012" gives 12, while "", "12a" or a ten-digit string give the fallback.
  if (text.empty() || !IsDigits(text) || text.size() > 9) return fallback;
  return static_cast<std::int32_t>(std::stol(std::string(text)));
}

std::string_view BeforeDot(std::string_view text) { return text.substr(0, text.find('.')); }

std::string_view AfterDot(std::string_view text) {
  auto dot = text.find('.');
  // Returns an empty view when there is no dot. Otherwise it returns at most 255 characters after
  // the first dot.
  return dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1, 255);
}

struct NamedBit {
  const char* name;
  std::uint32_t bit;
};

// Maps the lowercased option names reported by the options query to the model's user option bits.
constexpr NamedBit kUserOptionBits[] = {
    {"ansi_padding", uoAnsiPadding},   {"ansi_warnings", uoAnsiWarnings},
    {"concat_null_yields_null", uoConcatNullYieldsNull}, {"arithabort", uoArithAbort},
    {"quoted_identifier", uoQuotedIdentifier}, {"ansi_nulls", uoAnsiNulls},
    {"numeric_roundabort", uoNumericRoundAbort},
};

// PopulateUsers turns the position of a role in this array into a TServerRole, so the entries must
// keep the order of that enum.
constexpr NamedBit kServerRoleBits[] = {
    {"sysadmin", 0x01},     {"securityadmin", 0x02}, {"serveradmin", 0x04}, {"setupadmin", 0x08},
    {"processadmin", 0x10}, {"diskadmin", 0x20},     {"dbcreator", 0x40},   {"bulkadmin", 0x80},
};

// Role bits of the two bytes of sysusers.roles.
constexpr std::pair<std::uint32_t, TDbRole> kHiRoleBits[] = {
    {0x01, TDbRole::db_owner},         {0x02, TDbRole::db_accessadmin}, {0x04, TDbRole::db_securityadmin},
    {0x08, TDbRole::db_ddladmin},      {0x20, TDbRole::db_backupoperator},
    {0x40, TDbRole::db_datareader},    {0x80, TDbRole::db_datawriter},
};
constexpr std::pair<std::uint32_t, TDbRole> kLoRoleBits[] = {
    {0x01, TDbRole::db_denydatareader}, {0x02, TDbRole::db_denydatawriter},
};

// Q(x) of the extended property scripts: N'x' or NULL.
std::string QuotedOrNull(const std::string& text) { return text.empty() ? "NULL" : "N'" + EscapeLiteral(text) + "'"; }

}  // namespace

// The version text "8.00.194" gives Major 8, Minor 0 and Build 194. An empty text gives 7, 0 and
// 0, because the major part falls back to 7.
void TSQLDatabase::ReadServerInfo() {
  ReportStep("Server Info");
  SetQueryText(queries::ServerInfoQuery());
  OpenQuery(keys::kServerInfo);
  Server.Version.Text = MiscQuery.AsTrimmed("Character_Value");
  std::string_view text = Server.Version.Text;
  Server.Version.Major = VersionPart(BeforeDot(text), 7);
  std::string_view rest = AfterDot(text);
  Server.Version.Minor = VersionPart(BeforeDot(rest), 0);
  Server.Version.Build = VersionPart(AfterDot(rest), 0);

  SetQueryText(queries::AllowUpdatesQuery());
  OpenQuery(keys::kAllowUpdates);
  Server.AllowUpdates = MiscQuery.AsInteger("run_value") == 1;

  // The two masks depend on the major version. A server reporting "7.00.623" gets 16 and 8, and
  // any major from 8 up gets the high bits.
  if (Server.Version.Major < 8) {
    AnsiNullsMask = 16;
    QuotedIdentifierMask = 8;
  } else {
    AnsiNullsMask = 0x20000000;
    QuotedIdentifierMask = 0x40000000;
  }

  // UnquoteName is applied because the query writes the database name into a string literal, not
  // as an identifier.
  SetQueryText(queries::IsFullTextEnabledQuery(UnquoteName(DatabaseName)));
  OpenQuery(keys::kIsFullTextEnabled);
  IsFullTextEnabled = MiscQuery.AsBoolean("IsFullTextEnabled");
}

void TSQLDatabase::ReadUserOptions() {
  ReportStep("Options");
  // Reset first, so bits from an earlier read never survive. An option counts only when its Value
  // reads SET in any letter case.
  UserOptions = 0;
  SetQueryText(queries::UserOptionsQuery());
  OpenQuery(keys::kOptions);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    if (AsciiUpper(MiscQuery.AsString("Value")) != "SET") continue;
    const std::string option = AsciiLower(MiscQuery.AsString("Set Option"));
    for (const NamedBit& entry : kUserOptionBits)
      if (option == entry.name) UserOptions |= static_cast<std::uint8_t>(entry.bit);
  }
}

void TSQLDatabase::ReadServer2000Info() {
  ReportStep("Server 2000 Info");
  // This reader always sets SelectIntoBulkCopyOn. ReadServer7Info reads the same flag from the
  // server instead.
  SelectIntoBulkCopyOn = true;
  Collation.clear();
  const std::string bareName = UnquoteName(DatabaseName);
  SetQueryText(queries::Collation2000Query(bareName));
  OpenQuery(keys::k2000Info);
  Collation = MiscQuery.AsString("Collation");

  SetQueryText(queries::CompatibilityLevelQuery(bareName));
  OpenQuery(keys::kCompatibilityLevel);
  CompatibilityLevelValue = MiscQuery.AsInt32("compatibility_level");

  SetQueryText(queries::ServerCollationQuery());
  OpenQuery(keys::kCollation);
  Server.Collation = MiscQuery.FieldAt(0).AsString();

  SetQueryText(queries::MachineNameQuery());
  OpenQuery(keys::kMachineName);
  // The machine name is trimmed and then enclosed in square brackets here.
  Server.MachineName = "[" + Trim(MiscQuery.FieldAt(0).AsString()) + "]";

  TCollateScript* script = CollateScripts.Emplace();
  script->Name = "Collation info";
  script->SetDatabase(this);
}

void TSQLDatabase::ReadServer7Info() {
  ReportStep("Server 7 Info");
  // With this reader the server's own name doubles as the machine name.
  Server.MachineName = Server.Name;
  SetQueryText(queries::Server7InfoQuery(UnquoteName(DatabaseName)));
  OpenQuery(keys::k7Info);
  SelectIntoBulkCopyOn = MiscQuery.AsBoolean("Select into/bulkcopy");
}

void TSQLDatabase::PopulateFileGroups() {
  ReportStep("Query File Groups");
  SetQueryText(queries::FileGroupsQuery(SystemTablePrefix()));
  OpenQuery(keys::kFileGroups);
  // Rows are grouped by groupname. A row with a NULL filename still creates its group, so a file
  // group without files is kept with an empty file list.
  while (!MiscQuery.Eof()) {
    TFileGroup* group = FileGroups.Emplace();
    group->Name = MiscQuery.AsTrimmed("groupname");
    group->SetDatabase(this);
    while (!MiscQuery.Eof() && MiscQuery.AsTrimmed("groupname") == group->Name) {
      if (!MiscQuery.IsNull("filename")) {
        TSQLFile* file = group->Files.Emplace();
        file->Name = MiscQuery.AsTrimmed("name");
        file->SetDatabase(this);
        file->FileGroup = group;
        file->Size = MiscQuery.AsInt32("size");
        file->MaxSize = MiscQuery.AsInt32("maxsize");
        file->Growth = MiscQuery.AsInt32("growth");
        file->PercentGrowth = MiscQuery.AsBoolean("PercentageGrowth");
        file->SetPhysicalName(MiscQuery.AsTrimmed("filename"));
      }
      MiscQuery.Next();
    }
  }
}

void TSQLDatabase::PopulateFullTextCatalogs() {
  ReportStep("FullTextCatalogs");
  SetQueryText(queries::FullTextCatalogsQuery(SystemTablePrefix()));
  OpenQuery(keys::kFullTextCatalogs);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    TFullTextCatalog* catalog = FullTextCatalogs.Emplace();
    catalog->Name = MiscQuery.AsString("name");
    catalog->SetDatabase(this);
    catalog->Path = MiscQuery.AsString("path");
    std::string create = "sp_fulltext_catalog N'" + EscapeLiteral(catalog->Name) + "', N'create'";
    // The path argument is added only when the catalog has a path.
    if (!catalog->Path.empty()) create += ", N'" + EscapeLiteral(catalog->Path) + "'";
    catalog->CreateScript.push_back(create);
    catalog->DropScript.push_back("sp_fulltext_catalog N'" + EscapeLiteral(catalog->Name) + "', N'drop'");
  }
}

void TSQLDatabase::PopulateUsers() {
  ReportStep("Users");
  SetQueryText(queries::UsersQuery(SystemTablePrefix()));
  OpenQuery(keys::kUsers);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    TUser* user = Users.Emplace();
    user->Name = MiscQuery.AsString("Name");
    user->SetDatabase(this);
    // For a Windows name the login comes from its own column. Any other user's login is taken to
    // be the user name.
    user->IsNtName = MiscQuery.AsInteger("isntname") == 1;
    user->LoginName = user->IsNtName ? MiscQuery.AsString("LoginName") : user->Name;
    // Each roles value is masked to one byte, and every bit that is set adds the role paired with
    // it.
    const auto hi = static_cast<std::uint32_t>(MiscQuery.AsInteger("HiRoles")) & 0xFF;
    const auto lo = static_cast<std::uint32_t>(MiscQuery.AsInteger("LoRoles")) & 0xFF;
    TDbRoles roles;
    for (auto [bit, role] : kHiRoleBits)
      if (hi & bit) roles.Include(role);
    for (auto [bit, role] : kLoRoleBits)
      if (lo & bit) roles.Include(role);
    user->DbRoles = roles;
  }
  // Outside schema-file mode the connection is switched to the database first, so current_user and
  // the role members are read in that database's context.
  if (Mode != rmSchemaFile) {
    ExecuteBatch(queries::UseDatabaseStatement(DatabaseName));
    MiscQuery.Close();
  }
  SetQueryText(queries::CurrentUserQuery());
  OpenQuery(keys::kCurrentUser);
  // A login whose database user is not among the users read (it reaches the
  // database through guest or a role) leaves CurrentUser unset; every reader
  // of CurrentUser treats that as a user without roles.
  CurrentUser = MiscQuery.Eof() ? nullptr : UserNamed(MiscQuery.FieldAt(0).AsString());

  SetQueryText(queries::ServerRoleMembersQuery());
  OpenQuery(keys::kServerRoleMembers);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    TUser* member = Users.FindUser(MiscQuery.AsString("MemberName"), true);
    if (member == nullptr) continue;
    const std::string role = MiscQuery.AsString("ServerRole");
    for (std::size_t i = 0; i < std::size(kServerRoleBits); ++i)
      if (role == kServerRoleBits[i].name) member->ServerRoles.Include(static_cast<TServerRole>(i));
  }
  // A current user named dbo is given sysadmin whether or not the role query listed it.
  if (CurrentUser && CurrentUser->Name == "dbo") CurrentUser->ServerRoles.Include(TServerRole::sysadmin);
}

void TSQLDatabase::PopulatePermissions() {
  ReportStep("Query Permisions");
  SetQueryText(queries::PermissionsQuery(SystemTablePrefix()));
  OpenQuery(keys::kPermissions);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    TPermission* permission = Permissions.Emplace();
    permission->Name = MiscQuery.AsString("ObjectName");
    permission->SetDatabase(this);
    const std::string ownerName = MiscQuery.AsString("ObjectOwner");
    permission->Owner = UserNamed(ownerName);
    // A NULL ColumnName leaves the permission at object level.
    if (!MiscQuery.IsNull("ColumnName")) permission->ColumnName = MiscQuery.AsString("ColumnName");
    // GRANT_W_GRANT is no statement: the script says "with grant option".
    permission->BuildCreateScript(MiscQuery.AsString("ProtectType"), MiscQuery.AsString("Action"), ownerName,
                                  MiscQuery.AsString("SecurityAccount"));
  }
}

namespace {

struct PropertyTarget {
  std::string name;
  std::string owner;
  std::string parentName;
};

// Which object an extended property belongs to, by its level types and names.
PropertyTarget ExtendedPropertyTarget(const TExtendedProperty& p) {
  // A TYPE property belongs to the named type, owned by dbo. A COLUMN or PARAMETER property
  // belongs to its level-1 object. An INDEX property names the index and its parent object. Any
  // other level-1 property belongs to that object. With no level 1, the level-0 name serves as
  // both object and owner.
  if (p.Level0Type == "TYPE") return {p.Level0Name, "dbo", ""};
  if (p.Level2Type == "COLUMN" || p.Level2Type == "PARAMETER") return {p.Level1Name, p.Level0Name, ""};
  if (p.Level2Type == "INDEX") return {p.Level2Name, p.Level0Name, p.Level1Name};
  if (p.Level2Type == "CONSTRAINT" || p.Level2Type == "TRIGGER") return {p.Level2Name, p.Level0Name, ""};
  if (!p.Level1Type.empty()) return {p.Level1Name, p.Level0Name, ""};
  return {p.Level0Name, p.Level0Name, ""};
}

std::string ExtendedPropertyTail(const TExtendedProperty& p) {
  return "\r\n  @level0type = " + QuotedOrNull(p.Level0Type) + ", @level0name = " + QuotedOrNull(p.Level0Name) +
         ",\r\n  @level1type = " + QuotedOrNull(p.Level1Type) + ", @level1name = " + QuotedOrNull(p.Level1Name) +
         ",\r\n  @level2type = " + QuotedOrNull(p.Level2Type) + ", @level2name = " + QuotedOrNull(p.Level2Name);
}

}  // namespace

void TSQLDatabase::PopulateExtendedProperties() {
  ReportStep("Query Extended Properties");
  // Properties are read only when the current user passes IsOwnerOrDdlAdmin. Without a current
  // user nothing is read.
  if (CurrentUser == nullptr || !CurrentUser->IsOwnerOrDdlAdmin()) return;
  SetQueryText(queries::ExtendedPropertiesQuery(SystemTablePrefix()));
  OpenQuery(keys::kExtendedProperties);
  for (; !MiscQuery.Eof(); MiscQuery.Next()) {
    auto property = std::make_unique<TExtendedProperty>();
    TExtendedProperty& p = *property;
    p.Name = MiscQuery.AsString("name");
    // The value is escaped once here and pasted into the create script as it is, while the name is
    // escaped when each script is built.
    p.Value = ReplaceAll(MiscQuery.AsString("value"), "'", "''");
    p.Level0Type = MiscQuery.AsString("level0type");
    p.Level0Name = MiscQuery.AsString("level0name");
    p.Level1Type = MiscQuery.AsString("level1type");
    p.Level1Name = MiscQuery.AsString("level1name");
    p.Level2Type = MiscQuery.AsString("level2type");
    p.Level2Name = MiscQuery.AsString("level2name");
    // The key combines the lowercased property name with every level type and name, so equal names
    // on different objects give different keys.
    p.Key = AnsiLower(p.Name) + p.Level0Type + p.Level0Name + p.Level1Type + p.Level1Name + p.Level2Type +
            p.Level2Name;
    const PropertyTarget target = ExtendedPropertyTarget(p);
    TCustomSQLObject* parent = FindObject<TCustomSQLObject>(target.name, target.owner, target.parentName);
    // When the loop continues here, the unique_ptr frees the unattached property.
    if (parent == nullptr) continue;  // a property of an object the model does not hold
    p.SetDatabase(this);
    p.Parent = parent;
    p.Owner = UserNamed(target.owner);
    const std::string tail = ExtendedPropertyTail(p);
    SplitLines("sp_addextendedproperty \r\n  @name = N'" + EscapeLiteral(p.Name) + "',\r\n  @value = N'" + p.Value +
                   "'," + tail,
               p.CreateScript);
    SplitLines("sp_dropextendedproperty \r\n  @name = N'" + EscapeLiteral(p.Name) + "'," + tail, p.DropScript);
    // The database list holds a plain pointer. Ownership then moves to the parent, and the object
    // keeps its address because only the unique_ptr moves.
    ExtendedProperties.Add(&p);
    parent->ExtendedProperties().Add(std::move(property));
  }
}

void TSQLDatabase::AddObjectsToUsers() {
  ReportStep("Adding Objects To Users");
  // Objects without an owner are left out of every user's list.
  for (TCustomSQLObject* object : Objects)
    if (object->Owner) object->Owner->OwnedObjects.Add(object);
}

}  // namespace dbv
