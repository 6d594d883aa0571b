#pragma once
// Objects that belong to the database as a whole: users, permissions,
// filegroups and files, full-text catalogs and extended properties.

#include <cstdint>
#include <string>

#include "model/enum_set.h"
#include "model/sql_object.h"

namespace dbv {

enum class TDbRole : std::uint8_t {
  db_owner,
  db_accessadmin,
  db_securityadmin,
  db_ddladmin,
  db_backupoperator,
  db_datareader,
  db_datawriter,
  db_denydatareader,
  db_denydatawriter,
};
inline constexpr int kDbRoleCount = 9;

enum class TServerRole : std::uint8_t {
  sysadmin,
  securityadmin,
  serveradmin,
  setupadmin,
  processadmin,
  diskadmin,
  dbcreator,
  bulkadmin,
};
inline constexpr int kServerRoleCount = 8;

using TDbRoles = EnumSet<TDbRole, std::uint16_t>;
using TServerRoles = EnumSet<TServerRole, std::uint8_t>;

std::string_view RoleName(TDbRole role);
std::string_view RoleName(TServerRole role);

class TUser : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::User; }

  bool IsSA() const { return ServerRoles.Contains(TServerRole::sysadmin); }
  bool CanUpdateSystemTables() const {
    return ServerRoles.Contains(TServerRole::sysadmin) || ServerRoles.Contains(TServerRole::serveradmin);
  }
  // db_owner or db_ddladmin.
  bool IsOwnerOrDdlAdmin() const {
    return DbRoles.Contains(TDbRole::db_owner) || DbRoles.Contains(TDbRole::db_ddladmin);
  }
  void SetDbRoles(TDbRoles roles) { DbRoles = roles; }
  void SetServerRoles(TServerRoles roles) { ServerRoles = roles; }
  // Copies name, roles, login name and the Windows-name flag.
  void Copy(const TUser& other);
  // Rebuilds CreateScript: the login, the database access and the fixed
  // database roles; empty without a login name.
  Lines& GetCreateScript() override;

  TDbRoles DbRoles;
  RefList<TCustomSQLObject> OwnedObjects;
  std::string LoginName;
  bool IsNtName = false;
  TServerRoles ServerRoles;
};

class TUsers : public OwningList<TUser> {
 public:
  // The first user whose LoginName (byLogin) or Name equals name exactly.
  TUser* FindUser(std::string_view name, bool byLogin = false) const;
};
using TUserRefs = RefList<TUser>;

// Appends to target a new user copied from each user of source.
void CopyUsers(TUsers& target, const TUsers& source);

class TPermission : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::Permission; }
  // The action, the column, the object and the grantee:
  // "SELECT([Name]) on [dbo].[Customers] to [sales]".
  std::string GetQualifiedName() const override;
  // Sets CreateScript to the grant or deny statement of this permission
  // (Name, ColumnName) on the object of `ownerName`, from the protect type
  // (GRANT, GRANT_W_GRANT or DENY, possibly padded) and the action as read.
  // GRANT_W_GRANT is written as a grant with grant option.
  void BuildCreateScript(std::string_view protectType, std::string_view action, std::string_view ownerName,
                         std::string_view grantee);
  // The statement that takes this permission away again: a revoke, with
  // cascade for one given with grant option.
  Lines RevokeScript() const;
  // What pairs two permissions: the object, the column, the action and the
  // grantee, lower-cased.
  std::string PairingKey() const;

  std::string ColumnName;
  std::string ProtectType;  // "GRANT", "GRANT_W_GRANT" or "DENY", trimmed
  std::string Action;       // as read: "SELECT", "EXECUTE", ...
  std::string Grantee;
  std::string ObjectOwnerName;
};

class TFileGroup;

class TSQLFile : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::File; }

  // The add-file statement with placeholders for the database, the names and
  // the sizes.
  Lines& GetCreateScript() override;
  // The create script with the placeholders filled in for the partner model.
  Lines& GetSyncCreateScript() override;
  // The create script under a note on the placeholders; file names take part
  // only with coFGPhysicalNames.
  Lines& GetCompareText() override;
  // A size in 8 KB pages as 800KB, 10MB or 2GB; a percentage as 10%.
  static std::string SizeText(std::int64_t value, bool percent);
  // PhysicalName is not empty and holds none of < > " [ ] |.
  bool IsPathValid() const;
  // The file must get another physical name before it can be created.
  bool NeedsNewPath() const;
  void SetPhysicalName(std::string name) {
    PhysicalName = name;
    InitialPhysicalName = std::move(name);
  }

  bool PercentGrowth = false;
  std::int32_t MaxSize = 0;  // 8 KB pages; -1 unlimited, 0 no growth
  std::int32_t Growth = 0;
  std::string PhysicalName;
  TFileGroup* FileGroup = nullptr;
  std::int32_t Size = 0;
  std::string InitialPhysicalName;
};

using TSQLFiles = OwningList<TSQLFile>;

// Elements of TFileGroup::Differences.
enum TFileGroupDiff : std::uint8_t { gdFiles = 1 << 2, gdOneSide = 1 << 3 };

class TFileGroup : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::FileGroup; }

  Lines& GetCreateScript() override;
  Lines& GetSyncCreateScript() override;
  Lines& GetCompareText() override;

  TSQLFiles Files;
  std::uint8_t Differences = 0;
};

using TFileGroups = OwningList<TFileGroup>;
using TSQLFileRefs = RefList<TSQLFile>;

class TFullTextCatalog : public TCustomSQLObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::FullTextCatalog; }
  // Fills CreateScript and DropScript from Name and Path.
  void BuildScripts();

  std::string Path;
};

using TFullTextCatalogs = OwningList<TFullTextCatalog>;
using TPermissions = OwningList<TPermission>;

class TExtendedProperty : public TChieldObject {
 public:
  TObjectKind Kind() const override { return TObjectKind::ExtendedProperty; }
  bool DefinitionNamesOwner() override { return true; }
  bool MatchesParentName(std::string_view parentName) const override;
  // Selected only while the object it describes is selected.
  bool IsChecked() override;
  // Sets Key from the name and the six level fields.
  void BuildKey();
  // Fills CreateScript and DropScript (sp_addextendedproperty and
  // sp_dropextendedproperty) from the name, Value and the level fields.
  void BuildScripts();

  std::string Value;
  std::string Level2Name;
  std::string Level0Name;
  std::string Level1Name;
  std::string Level2Type;
  std::string Level0Type;
  std::string Level1Type;
  std::string Key;
};

class TExtendedProperties : public OwningList<TExtendedProperty> {};
using TExtendedPropertyRefs = RefList<TExtendedProperty>;

}  // namespace dbv
