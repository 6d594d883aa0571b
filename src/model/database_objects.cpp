/*
 * Builds the script text for database-wide objects: user logins and role memberships, grant, deny
 * and revoke statements, full-text catalog calls and extended property calls. Each builder
 * overwrites CreateScript, and DropScript where it has one, from the object's current fields, so
 * it must run again after those fields change. Literal text passes through EscapeLiteral and
 * identifiers through QuoteName.
 */
#include "model/database_objects.h"

#include <array>

#include "model/text.h"

namespace dbv {

std::string_view RoleName(TDbRole role) {
  static constexpr std::array<std::string_view, kDbRoleCount> kNames = {
      "db_owner",     "db_accessadmin", "db_securityadmin",  "db_ddladmin",       "db_backupoperator",
      "db_datareader", "db_datawriter", "db_denydatareader", "db_denydatawriter"};
  // The array order follows the enum order; at() throws std::out_of_range for a value past the
  // last name.
  return kNames.at(static_cast<std::size_t>(role));
}

std::string_view RoleName(TServerRole role) {
  static constexpr std::array<std::string_view, kServerRoleCount> kNames = {
      "sysadmin", "securityadmin", "serveradmin", "setupadmin", "processadmin", "diskadmin", "dbcreator", "bulkadmin"};
  return kNames.at(static_cast<std::size_t>(role));
}

void TUser::Copy(const TUser& other) {
  Name = other.Name;
  DbRoles = other.DbRoles;
  ServerRoles = other.ServerRoles;
  LoginName = other.LoginName;
  IsNtName = other.IsNtName;
}

Lines& TUser::GetCreateScript() {
  CreateScript.clear();
  // Without a login name the script stays empty, so it includes neither database access nor roles.
  if (LoginName.empty()) return CreateScript;
  const std::string login = EscapeLiteral(LoginName);
  const std::string name = EscapeLiteral(Name);
  CreateScript.push_back("if not exists (select * from master.dbo.syslogins where loginname = N'" + login + "')");
  CreateScript.push_back(std::string(IsNtName ? "  exec sp_grantlogin N'" : "  exec sp_addlogin N'") + login + "'");
  CreateScript.emplace_back();
  // The database-access part is written only for a user attached to a model.
  if (Database) {
    CreateScript.push_back("if not exists (select * from dbo.sysusers where name = N'" + name + "'  and uid < 16382)");
    CreateScript.push_back("  exec sp_grantdbaccess N'" + login + "', N'" + name + "'");
    CreateScript.emplace_back();
  }
  // dbo gets the login and access lines but no role memberships.
  if (Name == "dbo") return CreateScript;
  for (int r = 0; r < kDbRoleCount; ++r) {
    const auto role = static_cast<TDbRole>(r);
    if (DbRoles.Contains(role))
      CreateScript.push_back("exec sp_addrolemember N'" + std::string(RoleName(role)) + "', N'" + name + "'");
  }
  return CreateScript;
}

TUser* TUsers::FindUser(std::string_view name, bool byLogin) const {
  for (TUser* user : *this)
    if ((byLogin ? user->LoginName : user->Name) == name) return user;
  return nullptr;
}

void CopyUsers(TUsers& target, const TUsers& source) {
  // Users already in target are kept, so a name present in both lists appears twice. Copy does not
  // carry Database or OwnedObjects.
  for (TUser* user : source) target.Emplace()->Copy(*user);
}

void TPermission::BuildCreateScript(std::string_view protectType, std::string_view action,
                                    std::string_view ownerName, std::string_view grantee) {
  ProtectType = Trim(protectType);
  Action = Trim(action);
  Grantee = std::string(grantee);
  ObjectOwnerName = std::string(ownerName);
  std::string protect = ProtectType;
  // The trimmed type is compared, so a padded "GRANT_W_GRANT " still matches. For SELECT on column
  // Name it yields "GRANT SELECT" and "([Name]) on [dbo].[Customers] to [sales] with grant
  // option". The first line uses the action as passed, untrimmed.
  const bool withGrantOption = protect == "GRANT_W_GRANT";
  if (withGrantOption) protect = "GRANT";
  std::string target = ColumnName.empty() ? std::string() : "(" + QuoteName(ColumnName) + ")";
  target += " on " + QuoteName(ownerName) + "." + QuoteName(Name) + " to " + QuoteName(grantee);
  if (withGrantOption) target += " with grant option";
  CreateScript = {protect + " " + std::string(action), target};
}

Lines TPermission::RevokeScript() const {
  // This reads the fields stored by BuildCreateScript, so that method must have run first.
  std::string target = ColumnName.empty() ? std::string() : "(" + QuoteName(ColumnName) + ")";
  target += " on " + QuoteName(ObjectOwnerName) + "." + QuoteName(Name) + " from " + QuoteName(Grantee);
  if (ProtectType == "GRANT_W_GRANT") target += " cascade";
  return {"REVOKE " + Action, target};
}

std::string TPermission::GetQualifiedName() const {
  const std::string column = ColumnName.empty() ? std::string() : "(" + QuoteName(ColumnName) + ")";
  return Action + column + " on " + QuoteName(ObjectOwnerName) + "." + QuoteName(Name) + " to " + QuoteName(Grantee);
}

// Lower-casing lets two permissions that differ only in letter case pair up.
std::string TPermission::PairingKey() const { return AnsiLower(GetQualifiedName()); }

void TFullTextCatalog::BuildScripts() {
  const std::string head = "sp_fulltext_catalog N'" + EscapeLiteral(Name) + "', N'";
  std::string create = head + "create'";
  // The path argument is added only when Path is not empty.
  if (!Path.empty()) create += ", N'" + EscapeLiteral(Path) + "'";
  CreateScript = {create};
  DropScript = {head + "drop'"};
}

namespace {

// N'text' for a level name or type, NULL when empty.
std::string LevelArgument(const std::string& value) {
  return value.empty() ? "NULL" : "N'" + EscapeLiteral(value) + "'";
}

}  // namespace

bool TExtendedProperty::IsChecked() {
  if (!TCustomSQLObject::IsChecked()) return false;
  // A property without a Parent depends only on its own check state.
  return !Parent || Parent->IsChecked();
}

void TExtendedProperty::BuildKey() {
  // Only Name is lower-cased, and the parts are joined without separators.
  Key = AnsiLower(Name) + Level0Type + Level0Name + Level1Type + Level1Name + Level2Type + Level2Name;
}

void TExtendedProperty::BuildScripts() {
  // Each type/name pair goes on its own line, and an empty field is written as NULL.
  const std::string levels = "\r\n  @level0type = " + LevelArgument(Level0Type) +
                             ", @level0name = " + LevelArgument(Level0Name) + "," + "\r\n  " +
                             "@level1type = " + LevelArgument(Level1Type) + ", @level1name = " +
                             LevelArgument(Level1Name) + "," + "\r\n  " + "@level2type = " +
                             LevelArgument(Level2Type) + ", @level2name = " + LevelArgument(Level2Name);
  const std::string name = "\r\n  @name = N'" + EscapeLiteral(Name) + "',";
  // Value is kept with its quotes doubled already.
  CreateScript = LinesFromText("sp_addextendedproperty " + name + "\r\n  " + "@value = N'" + Value + "'," + levels);
  DropScript = LinesFromText("sp_dropextendedproperty " + name + levels);
}

bool TExtendedProperty::MatchesParentName(std::string_view parentName) const {
  // An empty parentName never matches, so a lookup that passes no parent name never returns an
  // extended property.
  return !parentName.empty() && parentName == Key;
}

}  // namespace dbv
