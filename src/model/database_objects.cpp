#include "model/database_objects.h"

#include <array>

namespace dbv {

std::string_view RoleName(TDbRole role) {
  static constexpr std::array<std::string_view, kDbRoleCount> kNames = {
      "db_owner",     "db_accessadmin", "db_securityadmin",  "db_ddladmin",       "db_backupoperator",
      "db_datareader", "db_datawriter", "db_denydatareader", "db_denydatawriter"};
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

TUser* TUsers::FindUser(std::string_view name, bool byLogin) const {
  for (TUser* user : *this)
    if ((byLogin ? user->LoginName : user->Name) == name) return user;
  return nullptr;
}

void CopyUsers(TUsers& target, const TUsers& source) {
  for (TUser* user : source) target.Emplace()->Copy(*user);
}

bool TExtendedProperty::MatchesParentName(std::string_view parentName) const {
  return !parentName.empty() && parentName == Key;
}

}  // namespace dbv
