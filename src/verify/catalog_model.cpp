/*
 * Turns a TSchemaCatalog into the named result sets that a reading of a database produces, so that
 * a model can be read back from a catalog. Each helper builds one set, or several into the map,
 * with its column list from Make. Rows go in the order the server's queries would return them,
 * mostly by collecting them in SortedRows under lower-cased keys. CatalogResultSets assembles
 * every set under its query key. ModelOfCatalog stores those sets into a fresh model's schema
 * store and then reads the model from it. The helpers only read the catalog.
 */
#include "verify/catalog_model.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "reader/queries.h"
#include "reader/storage/result_set_codec.h"

namespace dbv {
namespace {

using FT = FieldType;
namespace keys = queries::keys;

FieldValue S(std::string v) { return FieldValue::String(std::move(v)); }
FieldValue I(std::int64_t v) { return FieldValue::Integer(v); }
FieldValue B(bool v) { return FieldValue::Boolean(v); }
FieldValue F(double v) { return FieldValue::Float(v); }
FieldValue D(double v) { return FieldValue::DateTime(v); }
// Empty strings become a default-constructed FieldValue rather than an empty string value.
FieldValue SOrNull(const std::string& v) { return v.empty() ? FieldValue() : S(v); }

// Right-pads with blanks to n characters and leaves longer strings as they are: Pad("U", 2) gives
// "U ". Used for the fixed-width xtype, Action and ProtectType columns.
std::string Pad(std::string s, std::size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}

// Adds the columns in list order; every row added later must follow that same order.
ResultSet Make(std::initializer_list<std::pair<const char*, FT>> columns) {
  ResultSet rs;
  for (auto& [name, type] : columns) rs.AddColumn(name, type);
  return rs;
}

ResultSet Single(const char* name, FieldValue value, FT type) {
  ResultSet rs;
  rs.AddColumn(name, type);
  rs.AddRow({std::move(value)});
  return rs;
}

// Server sort orders compare names case-insensitively.
std::string Key(const std::string& s) { return AnsiLower(s); }

// Rows collected with their sort key, added to the set in key order (rows
// with equal keys keep the order they were collected in).
template <typename K>
class SortedRows {
 public:
  // Rows are only buffered here; nothing reaches a result set until Into is called.
  void Add(K key, ResultRow row) { rows_.emplace_back(std::move(key), std::move(row)); }
  // Sorts stably by the key's operator<, so pair and tuple keys compare member by member and rows
  // with equal keys keep the order they were added in. The rows are then appended to rs by move.
  void Into(ResultSet& rs) {
    std::stable_sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& entry : rows_) rs.AddRow(std::move(entry.second));
  }

 private:
  std::vector<std::pair<K, ResultRow>> rows_;
};

// Maps each user-option bit to the option name the options query reports. ServerFacts lists the
// set bits in this table's order.
constexpr std::pair<std::uint8_t, const char*> kOptionNames[] = {
    {uoAnsiPadding, "ansi_padding"},         {uoAnsiWarnings, "ansi_warnings"},
    {uoConcatNullYieldsNull, "concat_null_yields_null"}, {uoArithAbort, "arithabort"},
    {uoQuotedIdentifier, "quoted_identifier"}, {uoAnsiNulls, "ansi_nulls"},
    {uoNumericRoundAbort, "numeric_roundabort"},
};

void ServerFacts(const TCatalogServer& s, std::map<std::string, ResultSet>& sets) {
  ResultSet version = Make({{"Index", FT::Integer}, {"Name", FT::String}, {"Character_Value", FT::String}});
  // The version row carries the version text as ProductVersion under index 2.
  version.AddRow({I(2), S("ProductVersion"), S(s.VersionText)});
  sets[keys::kServerInfo] = std::move(version);
  ResultSet config = Make({{"name", FT::String}, {"run_value", FT::Integer}});
  // The allow updates setting is reported as run value 1 or 0.
  config.AddRow({S("allow updates"), I(s.AllowUpdates ? 1 : 0)});
  sets[keys::kAllowUpdates] = std::move(config);
  sets[keys::kIsFullTextEnabled] = Single("IsFullTextEnabled", B(s.FullTextEnabled), FT::Boolean);
  ResultSet options = Make({{"Set Option", FT::String}, {"Value", FT::String}});
  // Adds one row with the value SET for each option bit that is set; options that are off produce
  // no row.
  for (auto [bit, name] : kOptionNames)
    if (s.UserOptions & bit) options.AddRow({S(name), S("SET")});
  sets[keys::kOptions] = std::move(options);
  sets[keys::k2000Info] = Single("Collation", S(s.Collation), FT::String);
  sets[keys::kCompatibilityLevel] = Single("compatibility_level", I(s.CompatibilityLevel), FT::Integer);
  // The server collation set and the machine name set each have one unnamed column.
  sets[keys::kCollation] = Single("", S(s.ServerCollation), FT::String);
  sets[keys::kMachineName] = Single("", S(s.MachineName), FT::String);
  sets[keys::k7Info] = Single("Select into/bulkcopy", B(s.SelectIntoBulkCopy), FT::Boolean);
}

ResultSet FileGroups(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"groupname", FT::String}, {"name", FT::String}, {"filename", FT::String},
                       {"size", FT::Integer}, {"maxsize", FT::Integer}, {"growth", FT::Integer},
                       {"PercentageGrowth", FT::Boolean}});
  SortedRows<std::pair<std::string, std::string>> rows;
  for (const TCatalogFileGroup& g : c.FileGroups) {
    // A group without files still yields one row that holds only its name, so the group still
    // appears. Rows sort by group name, then file name, ignoring case.
    if (g.Files.empty()) rows.Add({Key(g.Name), ""}, {S(g.Name), {}, {}, {}, {}, {}, {}});
    for (const TCatalogFile& f : g.Files)
      rows.Add({Key(g.Name), Key(f.Name)}, {S(g.Name), S(f.Name), S(f.FileName), I(f.Size), I(f.MaxSize),
                                            I(f.Growth), B(f.PercentGrowth)});
  }
  rows.Into(rs);
  return rs;
}

ResultSet FullTextCatalogs(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"ftcatid", FT::Integer}, {"name", FT::String}, {"status", FT::Integer}, {"path", FT::String}});
  // Catalogs are numbered 1, 2, ... in catalog order, the status is always 0, and an empty path
  // becomes a default value. These rows are not sorted.
  std::int64_t id = 0;
  for (const TCatalogFullTextCatalog& f : c.FullTextCatalogs) rs.AddRow({I(++id), S(f.Name), I(0), SOrNull(f.Path)});
  return rs;
}

void Users(const TSchemaCatalog& c, std::map<std::string, ResultSet>& sets) {
  ResultSet users = Make({{"isntname", FT::Integer}, {"HiRoles", FT::Integer}, {"LoRoles", FT::Integer},
                          {"Name", FT::String}, {"LoginName", FT::String}});
  ResultSet members = Make({{"ServerRole", FT::String}, {"MemberName", FT::String}});
  SortedRows<std::string> rows;
  for (const TCatalogUser& u : c.Users) {
    // Users sort by name, ignoring case. HiRoles and LoRoles are written as the two role bytes the
    // catalog keeps.
    rows.Add(Key(u.Name), {I(u.IsNtName ? 1 : 0), I(u.HiRoles), I(u.LoRoles), S(u.Name), SOrNull(u.LoginName)});
    // Server role rows are not sorted. The member is the user's login name, or the user name when
    // the user has no login.
    for (const std::string& role : u.ServerRoles) members.AddRow({S(role), S(u.LoginName.empty() ? u.Name : u.LoginName)});
  }
  rows.Into(users);
  sets[keys::kUsers] = std::move(users);
  sets[keys::kServerRoleMembers] = std::move(members);
  ResultSet current;
  current.AddColumn("", FT::String);
  // The current-user set keeps its column but has no row when the catalog has no current user.
  if (!c.Server.CurrentUser.empty()) current.AddRow({S(c.Server.CurrentUser)});
  sets[keys::kCurrentUser] = std::move(current);
}

ResultSet ColumnsSet(bool withGroup) {
  ResultSet rs = Make({{"SQL_TYPE_NAME", FT::String}, {"COMPUTED_TEXT", FT::String}, {"COL_SEED", FT::Float},
                       {"COL_INCREMENT", FT::Float}, {"status", FT::Integer}, {"TABLE_OWNER", FT::String},
                       {"TABLE_NAME", FT::String}, {"COLUMN_NAME", FT::String}, {"DATA_TYPE", FT::Integer},
                       {"TYPE_NAME", FT::String}, {"PRECISION", FT::Integer}, {"LENGTH", FT::Integer},
                       {"SCALE", FT::Integer}, {"NULLABLE", FT::Integer}, {"COLUMN_DEF", FT::String},
                       {"ORDINAL_POSITION", FT::Integer}, {"PRIMARY_KEY", FT::Integer},
                       {"DEF_CONSTRAINT_NAME", FT::String}, {"collation", FT::String}, {"collationid", FT::Integer},
                       {"typestat", FT::Integer}, {"colstat", FT::Integer}, {"iscomputed", FT::Integer},
                       {"ftcatid", FT::Integer}});
  // Only the tables' set gets the trailing groupname column. ColumnRow appends a file group value
  // exactly when its owner has one, which keeps each row as wide as its set.
  if (withGroup) rs.AddColumn("groupname", FT::String);
  return rs;
}

// The facts of the object that owns a run of column rows.
struct ColumnOwner {
  // These pointers point into the catalog and must stay valid while rows are built. A null
  // primaryKey means no column is part of a key, and a null fileGroup means the set has no
  // groupname column.
  const TCatalogName* name;
  const std::vector<TCatalogColumn>* columns;
  const TCatalogIndex* primaryKey;
  std::int64_t status;
  bool fullText;
  const std::string* fileGroup;
};

ResultRow ColumnRow(const ColumnOwner& o, const TCatalogColumn& c, int ordinal) {
  // keyno is the column's 1-based place in the primary key, and 0 outside it: for a key on (b, a),
  // column a gets 2.
  int keyno = 0;
  if (o.primaryKey)
    for (std::size_t k = 0; k < o.primaryKey->Columns.size(); ++k)
      if (SameName(o.primaryKey->Columns[k], c.Name)) keyno = static_cast<int>(k) + 1;
  // The catalog holds characters for columns typed nchar or nvarchar, while the row reports bytes,
  // so these lengths are doubled: nvarchar(10) with Length 10 gives 20. The test uses TypeName, so
  // a user type over nvarchar is written unchanged.
  const bool characters = c.TypeName == "nchar" || c.TypeName == "nvarchar";
  // COLUMN_DEF is filled only when the column has a default constraint name. typestat is 2 with
  // ANSI padding and 0 without. colstat sets 0x02 for a row-guid column and 0x10 for a full-text
  // indexed one. ftcatid carries the owner's full-text flag as 1 or 0.
  ResultRow row = {S(c.SqlTypeName), S(c.ComputedText), F(c.IdentitySeed), F(c.IdentityIncrement), I(o.status),
                   S(o.name->Owner), S(o.name->Name), S(c.Name), I(c.DataType), S(c.TypeName), I(c.Precision),
                   I(characters ? c.Length * 2 : c.Length), I(c.Scale), I(c.Nullable ? 1 : 0),
                   c.DefaultName.empty() ? FieldValue() : S(c.DefaultText), I(ordinal), I(keyno), S(c.DefaultName),
                   S(c.Collation), I(c.CollationId), I(c.AnsiPadding ? 2 : 0),
                   I((c.RowGuidCol ? 0x02 : 0) | (c.FullTextIndexed ? 0x10 : 0)), I(c.ComputedText.empty() ? 0 : 1),
                   I(o.fullText ? 1 : 0)};
  if (o.fileGroup) row.push_back(S(*o.fileGroup));
  return row;
}

void AddColumnRows(const ColumnOwner& owner, SortedRows<std::tuple<std::string, std::string, int>>& rows) {
  // Ordinals start at 1 and count every column of the owner. The key (owner, name, ordinal) orders
  // rows by object and then by column position, ignoring case.
  int ordinal = 0;
  for (const TCatalogColumn& column : *owner.columns) {
    ++ordinal;
    rows.Add({Key(owner.name->Owner), Key(owner.name->Name), ordinal}, ColumnRow(owner, column, ordinal));
  }
}

void Columns(const TSchemaCatalog& c, std::map<std::string, ResultSet>& sets) {
  using Rows = SortedRows<std::tuple<std::string, std::string, int>>;
  Rows tables, views, functions;
  // Tables report status 8 when full-text indexing is active, and they pass their file group so
  // their rows get the groupname column.
  for (const TCatalogTable& t : c.Tables)
    AddColumnRows({&t.Name, &t.Columns, t.PrimaryKey(), t.FullTextActive ? 8 : 0, t.HasFullTextIndex, &t.FileGroup},
                  tables);
  for (const TCatalogModule& m : c.Modules) {
    // Views and functions carry no key, no status and no file group; procedures add no column
    // rows.
    if (m.Kind == TModuleKind::View) AddColumnRows({&m.Name, &m.Columns, nullptr, 0, false, nullptr}, views);
    if (m.Kind == TModuleKind::Function) AddColumnRows({&m.Name, &m.Columns, nullptr, 0, false, nullptr}, functions);
  }
  ResultSet u = ColumnsSet(true), v = ColumnsSet(false), tf = ColumnsSet(false);
  tables.Into(u);
  views.Into(v);
  functions.Into(tf);
  // Columns of every function, whatever its FunctionType, go into the TF set. The IF set is left
  // with its columns but no rows.
  sets[keys::Columns("U")] = std::move(u);
  sets[keys::Columns("V")] = std::move(v);
  sets[keys::Columns("TF")] = std::move(tf);
  sets[keys::Columns("IF")] = ColumnsSet(false);
}

ResultSet Indexes(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"groupname", FT::String}, {"TABLE_NAME", FT::String}, {"Owner", FT::String},
                       {"INDEX_NAME", FT::String}, {"Primary", FT::Boolean}, {"UniqueConstraint", FT::Boolean},
                       {"Unique", FT::Boolean}, {"Clustered", FT::Boolean}, {"Pad", FT::Boolean},
                       {"OrigFillFactor", FT::Integer}, {"keyno", FT::Integer}, {"COLUMN_NAME", FT::String},
                       {"FullTextCatalogName", FT::String}});
  // One row per index column, ordered by table name, owner, primary key first, clustered before
  // nonclustered, index name and then column position.
  SortedRows<std::tuple<std::string, std::string, int, int, std::string, int>> rows;
  auto add = [&](const TCatalogName& owner, const std::vector<TCatalogIndex>& indexes, const std::string& catalog) {
    for (const TCatalogIndex& ix : indexes)
      for (std::size_t k = 0; k < ix.Columns.size(); ++k)
        rows.Add({Key(owner.Name), Key(owner.Owner), ix.Kind == ckPrimaryKey ? 0 : 1, ix.Clustered ? 0 : 1,
                  Key(ix.Name), static_cast<int>(k)},
                 {S(ix.FileGroup), S(owner.Name), S(owner.Owner), S(ix.Name), B(ix.Kind == ckPrimaryKey),
                  B(ix.Kind == ckUniqueConstraint), B(ix.IsUnique()), B(ix.Clustered), B(ix.PadIndex),
                  I(ix.FillFactor), I(static_cast<int>(k) + 1), S(ix.Columns[k]), SOrNull(catalog)});
  };
  // A table's full-text catalog name is repeated on each of its index rows, and only when the
  // table has a full-text index; view indexes never carry one.
  for (const TCatalogTable& t : c.Tables) add(t.Name, t.Indexes, t.HasFullTextIndex ? t.FullTextCatalog : "");
  for (const TCatalogModule& m : c.Modules) add(m.Name, m.Indexes, "");
  rows.Into(rs);
  return rs;
}

ResultSet ForeignKeys(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"PKTable", FT::String}, {"POwner", FT::String}, {"FKTable", FT::String},
                       {"FOwner", FT::String}, {"Name", FT::String}, {"fkey", FT::String}, {"rkey", FT::String},
                       {"keyno", FT::Integer}, {"IsDeleteCascade", FT::Boolean}, {"IsUpdateCascade", FT::Boolean},
                       {"IsNotRepl", FT::Boolean}, {"IsNotTrusted", FT::Boolean}});
  SortedRows<std::tuple<std::string, std::string, int>> rows;
  // Columns pair with referenced columns by position and stop at the shorter list. Rows sort by
  // referencing table name, key name and position; owners are left out of the key.
  for (const TCatalogTable& t : c.Tables)
    for (const TCatalogForeignKey& fk : t.ForeignKeys)
      for (std::size_t k = 0; k < fk.Columns.size() && k < fk.RefColumns.size(); ++k)
        rows.Add({Key(t.Name.Name), Key(fk.Name), static_cast<int>(k)},
                 {S(fk.RefTable.Name), S(fk.RefTable.Owner), S(t.Name.Name), S(t.Name.Owner), S(fk.Name),
                  S(fk.Columns[k]), S(fk.RefColumns[k]), I(static_cast<int>(k) + 1), B(fk.DeleteCascade),
                  B(fk.UpdateCascade), B(fk.NotForReplication), B(fk.NotTrusted)});
  rows.Into(rs);
  return rs;
}

ResultSet Triggers(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"TriggerText", FT::String}, {"TriggerName", FT::String}, {"Owner", FT::String},
                       {"dbParentName", FT::String}, {"TableOwner", FT::String}, {"base_schema_ver", FT::Integer},
                       {"crdate", FT::DateTime}, {"encrypted", FT::Boolean}, {"Status", FT::Integer}});
  SortedRows<std::pair<std::string, std::string>> rows;
  // Rows sort by parent name, then trigger name. Triggers of tables and of views share one set.
  auto add = [&](const TCatalogName& parent, const std::vector<TCatalogTrigger>& triggers) {
    for (const TCatalogTrigger& tr : triggers)
      rows.Add({Key(parent.Name), Key(tr.Name.Name)},
               {S(tr.Text.Text), S(tr.Name.Name), S(tr.Name.Owner), S(parent.Name), S(parent.Owner),
                I(tr.Text.SchemaVersion), D(tr.Text.CreateDate), B(tr.Text.Encrypted), I(tr.Text.Status)});
  };
  for (const TCatalogTable& t : c.Tables) add(t.Name, t.Triggers);
  for (const TCatalogModule& m : c.Modules) add(m.Name, m.Triggers);
  rows.Into(rs);
  return rs;
}

ResultSet Constraints(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"ConstraintName", FT::String}, {"ConstraintType", FT::String}, {"Owner", FT::String},
                       {"TableName", FT::String}, {"ConstraintText", FT::String}});
  SortedRows<std::pair<std::string, std::string>> rows;
  // Only check constraints are listed, each with the type "C " padded to two characters.
  for (const TCatalogTable& t : c.Tables)
    for (const TCatalogCheck& check : t.Checks)
      rows.Add({Key(t.Name.Name), Key(check.Name)},
               {S(check.Name), S("C "), S(t.Name.Owner), S(t.Name.Name), S(check.Text)});
  rows.Into(rs);
  return rs;
}

ResultSet Modules(const TSchemaCatalog& c, TModuleKind kind) {
  ResultSet rs = Make({{"Text", FT::String}, {"base_schema_ver", FT::Integer}, {"crdate", FT::DateTime},
                       {"encrypted", FT::Boolean}, {"Name", FT::String}, {"Owner", FT::String},
                       {"number", FT::Integer}, {"MaxNumber", FT::Integer}, {"Status", FT::Integer},
                       {"IsSchemaBound", FT::Boolean}});
  SortedRows<std::pair<std::string, std::string>> rows;
  // Rows of the given kind sort by name, then owner. number and MaxNumber are always 1.
  for (const TCatalogModule& m : c.Modules)
    if (m.Kind == kind)
      rows.Add({Key(m.Name.Name), Key(m.Name.Owner)},
               {S(m.Text.Text), I(m.Text.SchemaVersion), D(m.Text.CreateDate), B(m.Text.Encrypted), S(m.Name.Name),
                S(m.Name.Owner), I(1), I(1), I(m.Text.Status), B(m.SchemaBound)});
  rows.Into(rs);
  return rs;
}

ResultSet Functions(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"FunctionName", FT::String}, {"base_schema_ver", FT::Integer}, {"crdate", FT::DateTime},
                       {"encrypted", FT::Boolean}, {"Owner", FT::String}, {"Text", FT::String},
                       {"IsSchemaBound", FT::Boolean}});
  // Functions sort by catalog id, that is by creation order, not by name.
  SortedRows<std::int64_t> rows;
  for (const TCatalogModule& m : c.Modules)
    if (m.Kind == TModuleKind::Function)
      rows.Add(m.Id, {S(m.Name.Name), I(m.Text.SchemaVersion), D(m.Text.CreateDate), B(m.Text.Encrypted),
                      S(m.Name.Owner), S(m.Text.Text), B(m.SchemaBound)});
  rows.Into(rs);
  return rs;
}

ResultSet TextObjects(const std::vector<TCatalogTextObject>& objects, const char* nameColumn, const char* ownerColumn) {
  ResultSet rs = Make({{nameColumn, FT::String}, {ownerColumn, FT::String}, {"Text", FT::String},
                       {"base_schema_ver", FT::Integer}, {"crdate", FT::DateTime}, {"encrypted", FT::Boolean}});
  // Sorted by name alone, so same-named objects of different owners keep their catalog order.
  SortedRows<std::string> rows;
  for (const TCatalogTextObject& o : objects)
    rows.Add(Key(o.Name.Name), {S(o.Name.Name), S(o.Name.Owner), S(o.Text.Text), I(o.Text.SchemaVersion),
                                D(o.Text.CreateDate), B(o.Text.Encrypted)});
  rows.Into(rs);
  return rs;
}

// Columns bound to a rule (or default object), directly or through their type.
ResultSet Bindings(const TSchemaCatalog& c, const char* nameColumn, const char* ownerColumn,
                   const std::function<const TCatalogName&(const TCatalogColumn&)>& boundTo) {
  ResultSet rs = Make({{nameColumn, FT::String}, {ownerColumn, FT::String}, {"ColumnName", FT::String},
                       {"TableName", FT::String}, {"TableOwner", FT::String}});
  SortedRows<std::tuple<std::string, std::string, std::string>> rows;
  // Only table columns are scanned, and both direct bindings and bindings through a column's type
  // are listed; columns without a binding add no row. Rows sort by bound object name, table name
  // and column name.
  for (const TCatalogTable& t : c.Tables)
    for (const TCatalogColumn& column : t.Columns) {
      const TCatalogName& bound = boundTo(column);
      if (bound.Empty()) continue;
      rows.Add({Key(bound.Name), Key(t.Name.Name), Key(column.Name)},
               {S(bound.Name), S(bound.Owner), S(column.Name), S(t.Name.Name), S(t.Name.Owner)});
    }
  rows.Into(rs);
  return rs;
}

ResultSet UserTypes(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"UserDataTypeName", FT::String}, {"owner", FT::String}, {"basetypename", FT::String},
                       {"defaultname", FT::String}, {"rulename", FT::String}, {"maxlen", FT::Integer},
                       {"nullable", FT::Integer}, {"dt_prec", FT::Integer}, {"dt_scale", FT::Integer},
                       {"ruleowner", FT::String}, {"defaultowner", FT::String}});
  SortedRows<std::string> rows;
  // Empty rule or default names and owners become default values.
  for (const TCatalogUserType& t : c.UserTypes)
    rows.Add(Key(t.Name.Name), {S(t.Name.Name), S(t.Name.Owner), S(t.BaseType), SOrNull(t.Default.Name),
                                SOrNull(t.Rule.Name), I(t.Length), I(t.Nullable ? 1 : 0), I(t.Precision), I(t.Scale),
                                SOrNull(t.Rule.Owner), SOrNull(t.Default.Owner)});
  rows.Into(rs);
  return rs;
}

ResultSet TypeUsage(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"ObjectName", FT::String}, {"ObjectOwner", FT::String}, {"xtype", FT::String},
                       {"UDTName", FT::String}, {"TypeOwner", FT::String}});
  SortedRows<std::string> rows;
  auto add = [&](const TCatalogName& object, const char* xtype, const std::string& typeName) {
    // Types are found by name alone; a name with no user type in the catalog adds no row.
    const TCatalogUserType* type = c.UserType(typeName);
    if (type) rows.Add(Key(type->Name.Name), {S(object.Name), S(object.Owner), S(Pad(xtype, 2)), S(type->Name.Name),
                                              S(type->Name.Owner)});
  };
  // A table column counts only when its TypeName differs from its system type.
  for (const TCatalogTable& t : c.Tables)
    for (const TCatalogColumn& column : t.Columns)
      if (column.IsUserType()) add(t.Name, "U", column.TypeName);
  for (const TCatalogModule& m : c.Modules) {
    // Functions report their FunctionType as the xtype, which add pads to two characters. The
    // c_str pointer stays valid while m is alive, and m outlives the add calls.
    const char* xtype = m.Kind == TModuleKind::View ? "V" : m.Kind == TModuleKind::Procedure ? "P" : m.FunctionType.c_str();
    for (const TCatalogName& type : m.UsesTypes) add(m.Name, xtype, type.Name);
  }
  // Sorted by type name only, so rows of one type keep their order: tables first, then modules.
  rows.Into(rs);
  return rs;
}

ResultSet SchemaBindings(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"IsSchemaBound", FT::Boolean}, {"ObjectName", FT::String}, {"ObjectOwner", FT::String},
                       {"DependOnObjectName", FT::String}, {"DependOnObjectOwner", FT::String}});
  // Dependencies are written in catalog order, unsorted.
  for (const TCatalogDependency& d : c.Dependencies)
    rs.AddRow({B(d.SchemaBound), S(d.Object.Name), S(d.Object.Owner), S(d.DependsOn.Name), S(d.DependsOn.Owner)});
  return rs;
}

ResultSet Permissions(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"ObjectName", FT::String}, {"ObjectOwner", FT::String}, {"Action", FT::String},
                       {"ProtectType", FT::String}, {"SecurityAccount", FT::String}, {"ColumnName", FT::String}});
  SortedRows<std::pair<std::string, std::string>> rows;
  // Sorted by grantee, then column, so the empty column of an object-level permission sorts first.
  // Action is padded to 16 characters and ProtectType to 13.
  for (const TCatalogPermission& p : c.Permissions)
    rows.Add({Key(p.Grantee), Key(p.Column)}, {S(p.Object.Name), S(p.Object.Owner), S(Pad(p.Action, 16)),
                                               S(Pad(p.ProtectType, 13)), S(p.Grantee), SOrNull(p.Column)});
  rows.Into(rs);
  return rs;
}

ResultSet Properties(const TSchemaCatalog& c) {
  ResultSet rs = Make({{"name", FT::String}, {"value", FT::String}, {"level0type", FT::String},
                       {"level0name", FT::String}, {"level1type", FT::String}, {"level1name", FT::String},
                       {"level2type", FT::String}, {"level2name", FT::String}});
  // Properties keep their catalog order; empty level types and names become default values.
  for (const TCatalogProperty& p : c.Properties)
    rs.AddRow({S(p.Name), S(p.Value), SOrNull(p.Level0Type), SOrNull(p.Level0Name), SOrNull(p.Level1Type),
               SOrNull(p.Level1Name), SOrNull(p.Level2Type), SOrNull(p.Level2Name)});
  return rs;
}

}  // namespace

std::map<std::string, ResultSet> CatalogResultSets(const TSchemaCatalog& c) {
  std::map<std::string, ResultSet> sets;
  // ServerFacts and Users each write several keyed sets; every other helper returns one set that
  // is stored under its key.
  ServerFacts(c.Server, sets);
  sets[keys::kFileGroups] = FileGroups(c);
  sets[keys::kFullTextCatalogs] = FullTextCatalogs(c);
  Users(c, sets);
  Columns(c, sets);
  sets[keys::kIndexes] = Indexes(c);
  sets[keys::kForeignKeys] = ForeignKeys(c);
  sets[keys::kTriggers] = Triggers(c);
  sets[keys::kConstraints] = Constraints(c);
  sets[keys::kViews] = Modules(c, TModuleKind::View);
  sets[keys::kProcedures] = Modules(c, TModuleKind::Procedure);
  sets[keys::kFunctions] = Functions(c);
  sets[keys::kRules] = TextObjects(c.Rules, "RuleName", "RuleOwner");
  // Bindings gets a selector that returns a reference into the column, so the rule set and the
  // default set share one routine.
  sets[keys::kRuleBindings] =
      Bindings(c, "RuleName", "RuleOwner", [](const TCatalogColumn& column) -> const TCatalogName& { return column.Rule; });
  sets[keys::kDefaults] = TextObjects(c.Defaults, "DefaultName", "DefaultOwner");
  sets[keys::kDefaultBindings] = Bindings(c, "DefaultName", "DefaultOwner",
                                          [](const TCatalogColumn& column) -> const TCatalogName& { return column.Default; });
  sets[keys::kUDTs] = UserTypes(c);
  sets[keys::kTypeUsage] = TypeUsage(c);
  sets[keys::kSchemaBindings] = SchemaBindings(c);
  sets[keys::kPermissions] = Permissions(c);
  sets[keys::kExtendedProperties] = Properties(c);
  return sets;
}

std::unique_ptr<TSQLDatabase> ModelOfCatalog(const TSchemaCatalog& catalog, const std::string& serverName) {
  auto model = std::make_unique<TSQLDatabase>(serverName, nullptr, nullptr, catalog.Server.DatabaseName);
  // The read mode is set first, then every set is stored under its key, and only then is
  // ReadSchemaFromStore called.
  model->SetReadMode(rmSchemaFile);
  for (const auto& [key, set] : CatalogResultSets(catalog)) storage::StoreResultSet(set, model->SchemaStore, key);
  model->ReadSchemaFromStore();
  return model;
}

}  // namespace dbv
