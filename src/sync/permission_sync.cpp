// The permissions step of the create phase when permissions are compared:
// after the target's own permissions came back on the objects the script
// rebuilt, each differing pair is made equal to the source's side.
#include "model/tsql_text.h"
#include "sync/script_builder.h"

namespace dbv {
namespace {

bool TakesPermissions(const TCustomSQLObject* o) {
  const TObjectKind kind = o->Kind();
  return kind == TObjectKind::Table || kind == TObjectKind::View || kind == TObjectKind::StoredProcedure ||
         kind == TObjectKind::Function;
}

// "on [owner].[name]" with the column, "to"/"from" the grantee.
std::string PermissionTarget(const TPermission& p, const char* preposition) {
  std::string target = p.ColumnName.empty() ? std::string() : "(" + QuoteName(p.ColumnName) + ")";
  return target + " on " + QuoteName(p.ObjectOwnerName) + "." + QuoteName(p.Name) + " " + preposition + " " +
         QuoteName(p.Grantee);
}

// The statement that turns the target's permission into the source's.
// A grant option the target gave is taken back with cascade, as the server
// asks for it (the grantee may have passed the permission on).
Lines ChangeStatement(const TPermission& source, const TPermission* target) {
  const bool grantable = target && target->ProtectType == "GRANT_W_GRANT";
  if (grantable && source.ProtectType == "GRANT")
    return {"REVOKE GRANT OPTION FOR " + source.Action, PermissionTarget(source, "from") + " cascade"};
  if (grantable && source.ProtectType == "DENY")
    return {"DENY " + source.Action, PermissionTarget(source, "to") + " cascade"};
  if (source.ProtectType == "DENY") return {"DENY " + source.Action, PermissionTarget(source, "to")};
  const bool withGrant = source.ProtectType == "GRANT_W_GRANT";
  return {"GRANT " + source.Action, PermissionTarget(source, "to") + (withGrant ? " with grant option" : "")};
}

}  // namespace

const TCustomSQLObject* TScriptBuilder::PermissionObjectAfterScript(const TPermission& permission) const {
  if (!permission.Database) return nullptr;
  const TCustomSQLObject* object =
      permission.Database->FindObjectIf(permission.Name, permission.ObjectOwnerName, {}, TakesPermissions);
  const TCustomSQLObject* after = object ? AfterScript(*object) : nullptr;
  if (!after || permission.ColumnName.empty()) return after;
  const auto* withFields = dynamic_cast<const TCustomObjectWithFields*>(after);
  return withFields && withFields->FieldByName(permission.ColumnName) ? after : nullptr;
}

void TScriptBuilder::SyncPermissions() {
  for (const TComparableObjectPair& pair : c_.PermissionPairs) {
    auto* source = static_cast<TPermission*>(pair[0]);
    auto* target = static_cast<TPermission*>(pair[1]);
    TPermission& subject = source ? *source : *target;
    if (!subject.IsChecked()) continue;
    const bool objectThere = PermissionObjectAfterScript(subject) != nullptr;
    // A permission only the target has goes with its object or column.
    if (!source && !objectThere) target->SetDropped(true);
    if (!objectThere) continue;
    Lines statement = source ? ChangeStatement(*source, target) : target->RevokeScript();
    AddGo(statement);
    Append(script_, statement);
    if (source)
      source->Created = true;
    else
      target->SetDropped(true);
  }
}

}  // namespace dbv
