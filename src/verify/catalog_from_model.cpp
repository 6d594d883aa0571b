/*
 * Builds a TSchemaCatalog from a database model that a reading produced, by copying each model
 * object into the plain catalog structs. CatalogOfModel drives it in this order: server facts,
 * filegroups, users and logins, then tables, then views, procedures and functions, then rules,
 * defaults, user types, permissions, extended properties and dependencies. Object ids come from
 * the catalog's NextId counter, so tables take the lowest ids and modules follow in model order.
 * Every table is marked as holding its own rows. A permission whose script has an unexpected form
 * makes the whole build throw.
 */
#include "verify/catalog_from_model.h"

#include <stdexcept>

#include "verify/sql_tokens.h"

namespace dbv {
namespace {

// A model object without an owner gives an empty owner string.
std::string OwnerOf(const TCustomSQLObject& object) { return object.Owner ? object.Owner->Name : std::string(); }

TCatalogName NameOf(const TCustomSQLObject& object) { return {OwnerOf(object), object.Name}; }

TCatalogName NameOrEmpty(const TCustomSQLObject* object) { return object ? NameOf(*object) : TCatalogName{}; }

// Joins the definition lines with CR LF and adds no trailing separator: lines {"a", "b"} give
// "a\r\nb", and no lines give an empty text. The other facts come from the object, not from the
// lines.
TCatalogText TextOf(const TCustomSQLObject& object, const Lines& lines) {
  TCatalogText text;
  for (std::size_t i = 0; i < lines.size(); ++i) text.Text += (i ? "\r\n" : "") + lines[i];
  text.Encrypted = object.Encrypted;
  text.Status = object.SysStatus;
  text.SchemaVersion = object.SchemaVersion;
  text.CreateDate = object.CreateDate;
  return text;
}

// Only user-typed fields have a type. The first model type whose name matches TypeName, ignoring
// case, is taken, and nullptr is returned when none matches.
const TUserDefinedType* TypeOfColumn(const TCustomSQLDatabase& model, const TSQLField& field) {
  if (!field.IsUserType) return nullptr;
  for (const TUserDefinedType* type : model.UserDefinedTypes)
    if (SameTextAnsi(type->Name, field.TypeName)) return type;
  return nullptr;
}

TCatalogColumn ColumnOf(const TCustomSQLDatabase& model, const TSQLField& field) {
  TCatalogColumn c;
  c.Name = field.Name;
  c.TypeName = field.TypeName;
  c.SqlTypeName = field.SqlTypeName;
  c.DataType = field.DataType;
  c.Precision = field.Precision;
  c.Length = field.Length;
  c.Scale = field.Scale;
  c.Nullable = field.Nullable;
  c.DefaultName = field.DefaultConstraintName;
  c.DefaultText = field.DefaultText;
  c.ComputedText = field.ComputedText;
  c.IdentitySeed = field.IdentitySeed;
  c.IdentityIncrement = field.IdentityIncrement;
  c.RowGuidCol = field.IsRowGuidCol;
  c.FullTextIndexed = field.FullTextIndexed;
  c.AnsiPadding = field.AnsiPadding;
  c.Collation = field.Collation;
  c.CollationId = field.CollationId;
  // A binding counts as coming from the type only when the field's rule or default is the very
  // object the type is bound to, compared by pointer and not by name. A column with no user type
  // never gets either From flag.
  const TUserDefinedType* type = TypeOfColumn(model, field);
  c.Rule = NameOrEmpty(field.Rule);
  c.RuleFromType = field.Rule && type && type->Rule == field.Rule;
  c.Default = NameOrEmpty(field.Default);
  c.DefaultFromType = field.Default && type && type->Default == field.Default;
  return c;
}

std::vector<TCatalogColumn> ColumnsOf(const TCustomSQLDatabase& model, const TCustomObjectWithFields& object) {
  std::vector<TCatalogColumn> columns;
  for (const TSQLField* field : object.Fields) columns.push_back(ColumnOf(model, *field));
  return columns;
}

// Index columns are kept by name in index order. Kind is copied as the model's number, so its
// values must match TCatalogIndexKind.
std::vector<TCatalogIndex> IndexesOf(const TCustomBoundedObjectWithFields& object) {
  std::vector<TCatalogIndex> indexes;
  for (const TSQLIndex* index : object.Indexes) {
    TCatalogIndex i;
    i.Name = index->Name;
    i.Kind = index->IndexKind;
    i.Clustered = index->Clustered;
    i.FillFactor = index->FillFactor;
    i.PadIndex = index->PadIndex;
    i.FileGroup = index->FileGroup;
    for (const TSQLField* column : index->Columns) i.Columns.push_back(column->Name);
    indexes.push_back(std::move(i));
  }
  return indexes;
}

std::vector<TCatalogTrigger> TriggersOf(const TCustomBoundedObjectWithFields& object) {
  std::vector<TCatalogTrigger> triggers;
  for (const TTrigger* trigger : object.Triggers) triggers.push_back({NameOf(*trigger), TextOf(*trigger, trigger->Definition)});
  return triggers;
}

// Referencing and referenced columns are copied as two parallel name lists. A key without a
// referenced table gets an empty RefTable.
TCatalogForeignKey ForeignKeyOf(const TForeignKey& key) {
  TCatalogForeignKey k;
  k.Name = key.Name;
  for (const TSQLField* column : key.Columns) k.Columns.push_back(column->Name);
  k.RefTable = NameOrEmpty(key.RefTable);
  for (const TSQLField* column : key.RefColumns) k.RefColumns.push_back(column->Name);
  k.DeleteCascade = key.DeleteCascade;
  k.UpdateCascade = key.UpdateCascade;
  k.NotForReplication = key.NotForReplication;
  k.NotTrusted = key.NotTrusted;
  return k;
}

// A check constraint's create script is its two header lines followed by the
// constraint's text lines.
std::string CheckText(const TCheckConstraint& check) {
  // Skips the two header lines and joins the rest with CR LF: a four-line script gives its third
  // and fourth lines joined, and two or fewer lines give an empty text.
  std::string text;
  for (std::size_t i = 2; i < check.CreateScript.size(); ++i) text += (i > 2 ? "\r\n" : "") + check.CreateScript[i];
  return text;
}

// Maps every column, keyed by its lower-cased name, to the same-named column of the table itself,
// with no replacement, no loss and no narrowing. Batch, Line and Statement stay at their none
// values.
TRowSource OwnRows(const TCatalogTable& table) {
  TRowSource rows{table.Name.Text(), {}};
  for (const TCatalogColumn& column : table.Columns) rows.Columns[AnsiLower(column.Name)] = {column.Name, "", ""};
  return rows;
}

TCatalogTable TableOf(const TCustomSQLDatabase& model, const TSQLTable& table, std::int64_t id) {
  TCatalogTable t;
  t.Name = NameOf(table);
  t.Id = id;
  t.Columns = ColumnsOf(model, table);
  t.Indexes = IndexesOf(table);
  for (const TForeignKey* key : table.ForeignKeys) t.ForeignKeys.push_back(ForeignKeyOf(*key));
  for (const TCheckConstraint* check : table.CheckConstraints) t.Checks.push_back({check->Name, CheckText(*check)});
  t.Triggers = TriggersOf(table);
  t.FileGroup = table.FileGroup;
  t.HasFullTextIndex = table.HasFullTextIndex;
  t.FullTextActive = table.FullTextActive;
  // The first index that names a full-text catalog supplies both the catalog and the key index
  // name; any later such index is ignored.
  for (const TSQLIndex* index : table.Indexes)
    if (!index->FullTextCatalog.empty() && t.FullTextCatalog.empty()) {
      t.FullTextCatalog = index->FullTextCatalog;
      t.FullTextKeyIndex = index->Name;
    }
  // Must come after Columns is filled, since OwnRows reads it.
  t.Rows = OwnRows(t);
  return t;
}

template <typename List>
std::vector<TCatalogName> TypeUsers(const List& users) {
  std::vector<TCatalogName> names;
  for (const TCustomSQLObject* object : users) names.push_back(NameOf(*object));
  return names;
}

void AddModules(const TCustomSQLDatabase& model, TSchemaCatalog& catalog) {
  // Shares the catalog's counter, so views, then procedures, then functions take consecutive ids
  // after the tables. The Functions result set later sorts by these ids.
  std::int64_t& id = catalog.NextId;
  for (const TView* view : model.Views) {
    TCatalogModule m{TModuleKind::View, NameOf(*view), id++, TextOf(*view, view->Definition), view->IsSchemaBound};
    m.Columns = ColumnsOf(model, *view);
    m.Indexes = IndexesOf(*view);
    m.Triggers = TriggersOf(*view);
    catalog.Modules.push_back(std::move(m));
  }
  for (const TSQLStoredProcedure* procedure : model.StoredProcedures)
    catalog.Modules.push_back({TModuleKind::Procedure, NameOf(*procedure), id++,
                               TextOf(*procedure, procedure->Definition), procedure->IsSchemaBound});
  for (const TFunction* function : model.Functions) {
    TCatalogModule m{TModuleKind::Function, NameOf(*function), id++, TextOf(*function, function->Definition),
                     function->IsSchemaBound};
    m.Columns = ColumnsOf(model, *function);
    // A function with result columns counts as a table function (TF); one without counts as scalar
    // (FN).
    m.FunctionType = m.Columns.empty() ? "FN" : "TF";
    catalog.Modules.push_back(std::move(m));
  }
  // Runs after all modules are added, because each type is attached to the modules that use it by
  // looking them up by name. Users not found in the catalog are skipped.
  for (const TUserDefinedType* type : model.UserDefinedTypes) {
    std::vector<TCatalogName> users = TypeUsers(type->UsedByViews);
    for (const TCatalogName& name : TypeUsers(type->UsedByProcedures)) users.push_back(name);
    for (const TCatalogName& name : TypeUsers(type->UsedByFunctions)) users.push_back(name);
    for (const TCatalogName& name : users)
      if (TCatalogModule* module = catalog.Module(name)) module->UsesTypes.push_back(NameOf(*type));
  }
}

// The dependencies the server recorded between views, functions and the
// tables, views and functions they name.
void AddDependencies(const TCustomSQLDatabase& model, TSchemaCatalog& catalog) {
  // Only links the server recorded (FromSysDepends) that have a resolved item become dependencies,
  // and each takes the depending object's own schema-binding flag.
  auto add = [&](const TCustomBoundedObject& object) {
    for (const auto& holder : object.DependsOn)
      if (holder->FromSysDepends && holder->Item)
        catalog.Dependencies.push_back({NameOf(object), NameOf(*holder->Item), object.IsSchemaBound});
  };
  for (const TView* view : model.Views) add(*view);
  for (const TFunction* function : model.Functions) add(*function);
}

void AddTextObjects(const OwningList<TRule>& rules, std::vector<TCatalogTextObject>& into) {
  for (const TRule* rule : rules) into.push_back({NameOf(*rule), TextOf(*rule, rule->Definition)});
}

void AddDefaults(const OwningList<TDefault>& defaults, std::vector<TCatalogTextObject>& into) {
  for (const TDefault* object : defaults) into.push_back({NameOf(*object), TextOf(*object, object->Definition)});
}

// Role bits of the two bytes of the users' role column, by role.
constexpr std::pair<TDbRole, std::pair<int, std::uint8_t>> kRoleBits[] = {
    {TDbRole::db_owner, {0, 0x01}},          {TDbRole::db_accessadmin, {0, 0x02}},
    {TDbRole::db_securityadmin, {0, 0x04}},  {TDbRole::db_ddladmin, {0, 0x08}},
    {TDbRole::db_backupoperator, {0, 0x20}}, {TDbRole::db_datareader, {0, 0x40}},
    {TDbRole::db_datawriter, {0, 0x80}},     {TDbRole::db_denydatareader, {1, 0x01}},
    {TDbRole::db_denydatawriter, {1, 0x02}},
};

void AddUsers(const TCustomSQLDatabase& model, TSchemaCatalog& catalog) {
  for (const TUser* user : model.Users) {
    TCatalogUser u;
    u.Name = user->Name;
    u.LoginName = user->LoginName;
    u.IsNtName = user->IsNtName;
    // A role whose entry says byte 0 goes to HiRoles, byte 1 to LoRoles. For example, a user in
    // db_datareader and db_denydatawriter gets HiRoles 0x40 and LoRoles 0x02.
    for (auto [role, bit] : kRoleBits)
      if (user->DbRoles.Contains(role)) (bit.first == 0 ? u.HiRoles : u.LoRoles) |= bit.second;
    for (int r = 0; r < kServerRoleCount; ++r)
      if (user->ServerRoles.Contains(static_cast<TServerRole>(r)))
        u.ServerRoles.emplace_back(RoleName(static_cast<TServerRole>(r)));
    // Logins are added per user, so a login shared by two users appears twice.
    if (!user->LoginName.empty()) catalog.Logins.push_back(user->LoginName);
    catalog.Users.push_back(std::move(u));
  }
  // The model's current user, or an empty name when the model has none.
  catalog.Server.CurrentUser = model.CurrentUser ? model.CurrentUser->Name : std::string();
}

void AddPermissions(const TCustomSQLDatabase& model, TSchemaCatalog& catalog) {
  // ParsePermissionScript throws on an unexpected script form, which aborts the whole catalog
  // build.
  for (const TPermission* permission : model.Permissions)
    catalog.Permissions.push_back(
        ParsePermissionScript(permission->CreateScript, permission->Name, OwnerOf(*permission), permission->ColumnName));
}

void AddProperties(const TCustomSQLDatabase& model, TSchemaCatalog& catalog) {
  // Stored values have doubled quotes undone, so it''s becomes it's. Every property gets Type 0.
  for (const TExtendedProperty* p : model.ExtendedProperties)
    catalog.Properties.push_back({p->Name, ReplaceAll(p->Value, "''", "'"), p->Level0Type, p->Level0Name,
                                  p->Level1Type, p->Level1Name, p->Level2Type, p->Level2Name, 0});
}

void AddStorage(const TCustomSQLDatabase& model, TSchemaCatalog& catalog) {
  for (const TFileGroup* group : model.FileGroups) {
    TCatalogFileGroup g{group->Name, {}};
    // The file's initial physical name becomes the catalog's FileName.
    for (const TSQLFile* file : group->Files)
      g.Files.push_back(
          {file->Name, file->InitialPhysicalName, file->Size, file->MaxSize, file->Growth, file->PercentGrowth});
    catalog.FileGroups.push_back(std::move(g));
  }
  for (const TFullTextCatalog* ft : model.FullTextCatalogs) catalog.FullTextCatalogs.push_back({ft->Name, ft->Path});
}

void SetServerFacts(const TCustomSQLDatabase& model, TSchemaCatalog& catalog) {
  TCatalogServer& s = catalog.Server;
  s.DatabaseName = model.DatabaseName;
  s.VersionText = model.Server.Version.Text;
  s.AllowUpdates = model.Server.AllowUpdates;
  s.FullTextEnabled = model.IsFullTextEnabled;
  s.UserOptions = model.UserOptions;
  s.Collation = model.Collation;
  s.CompatibilityLevel = model.CompatibilityLevelValue;
  s.ServerCollation = model.Server.Collation;
  // Brackets are stripped so the catalog holds the bare machine name.
  s.MachineName = StripBrackets(model.Server.MachineName);
  s.SelectIntoBulkCopy = model.SelectIntoBulkCopyOn;
  s.AnsiNullsMask = model.AnsiNullsMask;
  s.QuotedIdentifierMask = model.QuotedIdentifierMask;
}

}  // namespace

TCatalogPermission ParsePermissionScript(const Lines& script, const std::string& objectName,
                                         const std::string& ownerName, const std::string& columnName) {
  // Anything but exactly two lines is rejected before any field is set.
  if (script.size() != 2) throw std::runtime_error("permission on " + objectName + ": unexpected script form");
  TCatalogPermission p;
  p.Object = {ownerName, objectName};
  p.Column = columnName;
  const std::string first = Trim(script[0]);
  // The first line splits at its first blank: "GRANT SELECT" gives protect type GRANT and action
  // SELECT. A line without a blank is all protect type, with an empty action.
  const std::size_t blank = first.find(' ');
  p.ProtectType = AsciiUpper(first.substr(0, blank));
  p.Action = blank == std::string::npos ? std::string() : AsciiUpper(Trim(first.substr(blank + 1)));
  // "... to [grantee]" possibly followed by " with grant option".
  std::vector<TSqlToken> tokens = TokenizeSql(script[1]);
  // Takes the token after the first word "to" as the grantee; the loop bound keeps that token in
  // range, and with no "to" the grantee stays empty. A GRANT followed by "with" becomes
  // GRANT_W_GRANT, while DENY keeps its type.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i)
    if (tokens[i].IsWord("to")) {
      p.Grantee = tokens[i + 1].Text;
      if (i + 2 < tokens.size() && tokens[i + 2].IsWord("with") && p.ProtectType == "GRANT")
        p.ProtectType = "GRANT_W_GRANT";
      break;
    }
  return p;
}

TSchemaCatalog CatalogOfModel(const TCustomSQLDatabase& model) {
  TSchemaCatalog catalog;
  SetServerFacts(model, catalog);
  AddStorage(model, catalog);
  AddUsers(model, catalog);
  // Tables take ids before AddModules runs, so they hold the lowest ids.
  for (const TSQLTable* table : model.Tables) catalog.Tables.push_back(TableOf(model, *table, catalog.NextId++));
  AddModules(model, catalog);
  AddTextObjects(model.Rules, catalog.Rules);
  AddDefaults(model.Defaults, catalog.Defaults);
  // User types refer to their rule and default by name only; a missing one gives an empty name.
  for (const TUserDefinedType* type : model.UserDefinedTypes)
    catalog.UserTypes.push_back({NameOf(*type), type->BaseTypeName, type->Length, type->Precision, type->Scale,
                                 type->Nullable, NameOrEmpty(type->Rule), NameOrEmpty(type->Default)});
  AddPermissions(model, catalog);
  AddProperties(model, catalog);
  AddDependencies(model, catalog);
  return catalog;
}

}  // namespace dbv
