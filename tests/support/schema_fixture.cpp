/*
 * Builds, from an FxSchema, every result set the reader's queries are answered with, and offers
 * helpers that run a reading against them. Builder emits rows shaped like the system procedures
 * and catalog queries: padded char columns, case-insensitive sort orders, and text split into
 * 4000-character pieces. BuildResultSets keys those sets by the reader's query keys. ServeSchema
 * registers each transcribed batch with a FakeConnection. WriteSchemaFile reads the served schema
 * into a schema file, while ReadSchemaModel stores the sets directly and reads the model from the
 * store. ExpectSameSchemaFileItems compares two schema files item by item.
 */
#include "schema_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "model/text.h"
#include "reader/database.h"
#include "reader/queries.h"
#include "reader/storage/result_set_codec.h"
#include "reader/storage/string_storage.h"
#include "reading_conversation.h"

namespace dbv::testing {

namespace {

using FT = FieldType;
namespace keys = queries::keys;

// Short constructors for field values keep the long row literals below readable. Null() is a
// FieldValue holding no value.
FieldValue S(std::string v) { return FieldValue::String(std::move(v)); }
FieldValue I(std::int64_t v) { return FieldValue::Integer(v); }
FieldValue B(bool v) { return FieldValue::Boolean(v); }
FieldValue F(double v) { return FieldValue::Float(v); }
FieldValue D(double v) { return FieldValue::DateTime(v); }
FieldValue Null() { return FieldValue(); }
// An empty string stands for a null column, for example an absent login or catalog path.
FieldValue SOrNull(const std::string& v) { return v.empty() ? Null() : S(v); }

// char(n) columns come back blank-padded.
std::string Pad(const std::string& s, std::size_t n) { return s.size() >= n ? s : s + std::string(n - s.size(), ' '); }

// Columns are added in list order, and that order is the order row values must follow.
ResultSet Make(std::initializer_list<std::pair<const char*, FT>> columns) {
  ResultSet rs;
  for (auto& [name, type] : columns) rs.AddColumn(name, type);
  return rs;
}

// Server sort orders compare case-insensitively.
std::string Key(const std::string& s) { return AsciiLower(s); }

// Pieces of 4000 characters (UTF-8 code points), as syscomments' nvarchar(4000) holds them.
std::vector<std::string> Chunks(const std::string& text) {
  // Counts code points by skipping UTF-8 continuation bytes and cuts just before the 4001st.
  // Example: a 9000-character ASCII text gives pieces of 4000, 4000 and 1000. Text of up to 4000
  // characters, empty text included, gives exactly one piece.
  std::vector<std::string> chunks;
  std::size_t start = 0, chars = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (chars++ == 4000) {
      chunks.push_back(text.substr(start, at - start));
      start = at;
      chars = 1;
    }
  }
  chunks.push_back(text.substr(start));
  return chunks;
}

// ODBC view of a system type (master.dbo.spt_datatype_info).
struct OdbcType {
  int dataType;
  int precision;
  int length;
  int scale;
  // Empty for types that have no radix in the ODBC view; the column row then carries a null RADIX.
  std::optional<int> radix;
  int ssType;
};

// `length` is in characters for n-types; their octet length is doubled, so nchar(10) gets length
// 20. For decimal and numeric the length is precision + 2, so decimal(10,2) gets 12. Any type not
// listed, user types included, gets the varchar figures.
OdbcType OdbcOf(const std::string& type, int length, int precision, int scale) {
  if (type == "int") return {4, 10, 4, 0, 10, 56};
  if (type == "smallint") return {5, 5, 2, 0, 10, 52};
  if (type == "tinyint") return {-6, 3, 1, 0, 10, 48};
  if (type == "bit") return {-7, 1, 1, 0, std::nullopt, 50};
  if (type == "decimal") return {3, precision, precision + 2, scale, 10, 106};
  if (type == "numeric") return {2, precision, precision + 2, scale, 10, 108};
  if (type == "money") return {3, 19, 21, 4, 10, 60};
  if (type == "float") return {6, 15, 8, 0, 10, 62};
  if (type == "datetime") return {11, 23, 16, 3, std::nullopt, 61};
  if (type == "char") return {1, length, length, 0, std::nullopt, 47};
  if (type == "varchar") return {12, length, length, 0, std::nullopt, 39};
  if (type == "nchar") return {-8, length, length * 2, 0, std::nullopt, 239};
  if (type == "nvarchar") return {-9, length, length * 2, 0, std::nullopt, 231};
  if (type == "text") return {-1, 2147483647, 2147483647, 0, std::nullopt, 35};
  if (type == "uniqueidentifier") return {-11, 36, 16, 0, std::nullopt, 36};
  return {12, length, length, 0, std::nullopt, 39};
}

// Only these base types carry a collation and a CHAR_OCTET_LENGTH in the column rows.
bool IsCharType(const std::string& t) {
  return t == "char" || t == "varchar" || t == "nchar" || t == "nvarchar" || t == "text" || t == "ntext";
}

// Turns one FxSchema into the full map of result sets. It holds a reference to the schema, so the
// schema must outlive the Builder. ColumnOwner rows also point into the schema's vectors.
class Builder {
 public:
  explicit Builder(const FxSchema& s) : s_(s) {
    // Ids start at 1001 and follow list order, tables first and then views, keyed by "owner.name".
    // Functions get no id, so Id() returns 0 for them.
    int id = 1000;
    for (const FxTable& t : s_.tables) ids_[t.owner + "." + t.name] = ++id;
    for (const FxView& v : s_.views) ids_[v.text.owner + "." + v.text.name] = ++id;
  }

  // The keys are the reader's query keys. The four column queries are keyed by object type and
  // answered separately.
  std::map<std::string, ResultSet> Build() {
    std::map<std::string, ResultSet> sets;
    ServerFacts(sets);
    sets[keys::kFileGroups] = FileGroups();
    sets[keys::kFullTextCatalogs] = Catalogs();
    sets[keys::kUsers] = Users();
    sets[keys::kCurrentUser] = CurrentUser();
    sets[keys::kServerRoleMembers] = RoleMembers();
    sets[keys::Columns("U")] = Columns("U");
    sets[keys::Columns("V")] = Columns("V");
    sets[keys::Columns("TF")] = Columns("TF");
    sets[keys::Columns("IF")] = Columns("IF");
    sets[keys::kIndexes] = Indexes();
    sets[keys::kForeignKeys] = ForeignKeys();
    sets[keys::kTriggers] = Triggers();
    sets[keys::kConstraints] = Constraints();
    sets[keys::kViews] = ProceduresOrViews(false);
    sets[keys::kProcedures] = ProceduresOrViews(true);
    sets[keys::kRules] = TextObjects(s_.rules, "RuleName", "RuleOwner");
    sets[keys::kRuleBindings] = Bindings(RuleBindingRows(), "RuleName", "RuleOwner");
    sets[keys::kDefaults] = TextObjects(s_.defaults, "DefaultName", "DefaultOwner");
    sets[keys::kDefaultBindings] = Bindings(DefaultBindingRows(), "DefaultName", "DefaultOwner");
    sets[keys::kFunctions] = Functions();
    sets[keys::kUDTs] = UserTypes();
    sets[keys::kTypeUsage] = TypeUsage();
    sets[keys::kSchemaBindings] = SchemaBindings();
    sets[keys::kPermissions] = Permissions();
    sets[keys::kExtendedProperties] = ExtendedProperties();
    return sets;
  }

 private:
  void ServerFacts(std::map<std::string, ResultSet>& sets) {
    ResultSet version = Make({{"Index", FT::Integer}, {"Name", FT::String}, {"Internal_Value", FT::Integer},
                              {"Character_Value", FT::String}});
    // Character_Value gets a trailing space after the version text.
    version.AddRow({I(2), S("ProductVersion"), I(524288), S(s_.version + " ")});
    sets[keys::kServerInfo] = version;
    ResultSet config = Make({{"name", FT::String}, {"minimum", FT::Integer}, {"maximum", FT::Integer},
                             {"config_value", FT::Integer}, {"run_value", FT::Integer}});
    config.AddRow({S("allow updates"), I(0), I(1), I(s_.allowUpdates), I(s_.allowUpdates)});
    sets[keys::kAllowUpdates] = config;
    sets[keys::kIsFullTextEnabled] = Single("IsFullTextEnabled", B(s_.fullTextEnabled), FT::Boolean);
    ResultSet options = Make({{"Set Option", FT::String}, {"Value", FT::String}});
    for (auto& [o, v] : s_.options) options.AddRow({S(o), S(v)});
    sets[keys::kOptions] = options;
    sets[keys::k2000Info] = Single("Collation", S(s_.collation), FT::String);
    sets[keys::kCompatibilityLevel] = Single("compatibility_level", I(s_.level), FT::Integer);
    sets[keys::kCollation] = Single("", S(s_.serverCollation), FT::String);
    sets[keys::kMachineName] = Single("", S(s_.machineName), FT::String);
    sets[keys::k7Info] = Single("Select into/bulkcopy", B(s_.selectIntoBulkCopy), FT::Boolean);
  }

  // A one-column, one-row set. Several callers pass an empty column name, as for unnamed select
  // results.
  static ResultSet Single(const char* name, FieldValue v, FT type) {
    ResultSet rs;
    rs.AddColumn(name, type);
    rs.AddRow({std::move(v)});
    return rs;
  }

  ResultSet FileGroups() {
    ResultSet rs = Make({{"groupname", FT::String}, {"name", FT::String}, {"filename", FT::String},
                         {"size", FT::Integer}, {"maxsize", FT::Integer}, {"growth", FT::Integer},
                         {"PercentageGrowth", FT::Boolean}});
    // Both groups and files are sorted by lowercased name, mirroring a case-insensitive server
    // sort, whatever order the schema lists them in.
    auto groups = s_.fileGroups;
    std::sort(groups.begin(), groups.end(), [](auto& a, auto& b) { return Key(a.name) < Key(b.name); });
    for (auto& g : groups) {
      auto files = g.files;
      std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return Key(a.name) < Key(b.name); });
      // A group with no files still yields one row: its name followed by six nulls.
      if (files.empty()) rs.AddRow({S(g.name), Null(), Null(), Null(), Null(), Null(), Null()});
      for (auto& f : files)
        rs.AddRow({S(g.name), S(Pad(f.name, 128)), S(Pad(f.fileName, 260)), I(f.size), I(f.maxSize), I(f.growth),
                   B(f.percent)});
    }
    return rs;
  }

  ResultSet Catalogs() {
    ResultSet rs = Make({{"ftcatid", FT::Integer}, {"name", FT::String}, {"status", FT::Integer}, {"path", FT::String}});
    int id = 0;
    // Catalog ids follow list order from 1. An empty path is returned as null.
    for (auto& [name, path] : s_.catalogs) rs.AddRow({I(++id), S(name), I(0), SOrNull(path)});
    return rs;
  }

  ResultSet Users() {
    ResultSet rs = Make({{"isntname", FT::Integer}, {"roles", FT::Binary}, {"HiRoles", FT::Integer},
                         {"LoRoles", FT::Integer}, {"Name", FT::String}, {"LoginName", FT::String},
                         {"MemberSID", FT::Binary}, {"OwnsObjects", FT::Boolean}});
    auto users = s_.users;
    std::sort(users.begin(), users.end(), [](auto& a, auto& b) { return Key(a.name) < Key(b.name); });
    for (auto& u : users) {
      // Two bytes, hiRoles followed by loRoles, each truncated to a char.
      std::string roles{static_cast<char>(u.hiRoles), static_cast<char>(u.loRoles)};
      // OwnsObjects is true for every user. MemberSID is "sid-" followed by the name, which keeps
      // it distinct per user.
      rs.AddRow({I(u.isNt ? 1 : 0), FieldValue::Binary(roles), I(u.hiRoles), I(u.loRoles), S(u.name),
                 SOrNull(u.login), FieldValue::Binary("sid-" + u.name), B(true)});
    }
    return rs;
  }

  ResultSet CurrentUser() { return Single("", S(s_.currentUser), FT::String); }

  ResultSet RoleMembers() {
    ResultSet rs = Make({{"ServerRole", FT::String}, {"MemberName", FT::String}, {"MemberSID", FT::Binary}});
    // Rows follow the schema's user order without sorting. The member is named by login, or by
    // user name when the login is empty.
    for (auto& u : s_.users)
      for (auto& role : u.serverRoles) rs.AddRow({S(role), S(u.login.empty() ? u.name : u.login), FieldValue::Binary("x")});
    return rs;
  }

  // Linear lookup by exact, case-sensitive name; returns null when nothing matches. The same
  // pattern is used for DefaultObject.
  const FxUserType* UserType(const std::string& name) const {
    for (auto& t : s_.userTypes)
      if (t.name == name) return &t;
    return nullptr;
  }

  const FxText* DefaultObject(const std::string& name) const {
    for (auto& d : s_.defaults)
      if (d.name == name) return &d;
    return nullptr;
  }

  // The default object bound to a column directly or through its user type.
  std::string BoundDefault(const std::string& owner, const std::string& table, const FxColumn& c) const {
    // A direct binding on the table column wins. Only when there is none does the column's user
    // type's default apply. Example: Customers.Region gives "d_region", and Orders.Total (type
    // "amount") gives "d_zero".
    for (auto& b : s_.defaultBindings)
      if (b.table == table && b.tableOwner == owner && b.column == c.name) return b.object;
    if (const FxUserType* t = UserType(c.type)) return t->defaultObject;
    return {};
  }

  struct ColumnOwner {
    std::string name, owner, type;
    int status = 0;
    int id = 0;
    bool fullText = false;
    std::string fileGroup;
    // Points into the schema's own vectors. `indexes` is null for function result columns.
    const std::vector<FxColumn>* columns;
    const std::vector<FxIndex>* indexes;
  };

  std::vector<ColumnOwner> ColumnOwners(const std::string& type) const {
    std::vector<ColumnOwner> owners;
    // Tables are type "U" and views are "V". Function result tables appear only for their own kind
    // and only at a level above 70, always with id 0.
    if (type == "U")
      for (auto& t : s_.tables)
        owners.push_back({t.name, t.owner, "U", t.status, Id(t.owner, t.name), !t.fullTextCatalog.empty(),
                          t.fileGroup, &t.columns, &t.indexes});
    if (type == "V")
      for (auto& v : s_.views)
        owners.push_back({v.text.name, v.text.owner, "V", 0, Id(v.text.owner, v.text.name), false, "", &v.columns,
                          &v.indexes});
    if (type == "TF" || type == "IF")
      for (auto& f : s_.functions)
        if (f.kind == type && s_.level > 70)
          owners.push_back({f.text.name, f.text.owner, type, 0, 0, false, "", &f.columns, nullptr});
    // Sorted by lowercased owner and then name, so bob.Customers comes before every dbo object.
    std::sort(owners.begin(), owners.end(), [](auto& a, auto& b) {
      return std::pair(Key(a.owner), Key(a.name)) < std::pair(Key(b.owner), Key(b.name));
    });
    return owners;
  }

  int Id(const std::string& owner, const std::string& name) const {
    auto found = ids_.find(owner + "." + name);
    return found == ids_.end() ? 0 : found->second;
  }

  ResultSet Columns(const std::string& type) {
    ResultSet rs = Make({{"SQL_TYPE_NAME", FT::String}, {"COMPUTED_TEXT", FT::String}, {"COL_SEED", FT::Float},
                         {"COL_INCREMENT", FT::Float}, {"TABLE_ID", FT::Integer}, {"status", FT::Integer},
                         {"colid", FT::Integer}, {"TABLE_QUALIFIER", FT::String}, {"TABLE_OWNER", FT::String},
                         {"TABLE_NAME", FT::String}, {"COLUMN_NAME", FT::String}, {"DATA_TYPE", FT::Integer},
                         {"TYPE_NAME", FT::String}, {"PRECISION", FT::Integer}, {"LENGTH", FT::Integer},
                         {"SCALE", FT::Integer}, {"RADIX", FT::Integer}, {"NULLABLE", FT::Integer},
                         {"COLUMN_DEF", FT::String}, {"SQL_DATA_TYPE", FT::Integer},
                         {"SQL_DATETIME_SUB", FT::Integer}, {"CHAR_OCTET_LENGTH", FT::Integer},
                         {"ORDINAL_POSITION", FT::Integer}, {"IS_NULLABLE", FT::String},
                         {"SS_DATA_TYPE", FT::Integer}, {"PRIMARY_KEY", FT::Integer}, {"INDEX_NAME", FT::String},
                         {"OrigFillFactor", FT::Integer}, {"OBJECT_TYPE", FT::String},
                         {"DEF_CONSTRAINT_NAME", FT::String}, {"collation", FT::String},
                         {"collationid", FT::Integer}, {"typestat", FT::Integer}, {"colstat", FT::Integer},
                         {"iscomputed", FT::Integer}, {"ftcatid", FT::Integer}});
    // Only table columns get the trailing groupname column. Each row for type "U" appends the
    // matching value last.
    if (type == "U") rs.AddColumn("groupname", FT::String);
    for (const ColumnOwner& o : ColumnOwners(type)) {
      const FxIndex* pk = nullptr;
      // If several indexes are marked primary, the last one wins.
      if (o.indexes)
        for (auto& ix : *o.indexes)
          if (ix.primary) pk = &ix;
      int ordinal = 0;
      for (const FxColumn& c : *o.columns) {
        ++ordinal;
        const FxUserType* udt = UserType(c.type);
        const std::string base = udt ? udt->baseType : c.type;
        const bool nType = base == "nchar" || base == "nvarchar";
        // A user type's length is in bytes; a column's own n-type length in characters.
        const int chars = udt ? (nType ? udt->length / 2 : udt->length) : c.length;
        const OdbcType odbc =
            OdbcOf(base, chars, udt ? udt->precision : c.precision, udt ? udt->scale : c.scale);
        // A user-typed column is named by its type ("phone"). An identity column appends "
        // identity", as in "int identity". Any other column uses its base type.
        std::string typeName = udt ? c.type : (c.identity ? base + " identity" : base);
        int keyno = 0;
        // Key numbers count from 1 in the key's own order, and 0 means the column is not in the
        // primary key.
        if (pk)
          for (std::size_t k = 0; k < pk->columns.size(); ++k)
            if (pk->columns[k] == c.name) keyno = static_cast<int>(k) + 1;
        const std::string bound = BoundDefault(o.owner, o.name, c);
        FieldValue columnDef = Null();
        // The default constraint's text takes precedence. Otherwise the text of the bound default
        // object is used, directly bound or via the type. With neither, COLUMN_DEF is null.
        if (!c.defaultConstraint.empty())
          columnDef = S(c.defaultText);
        else if (const FxText* d = DefaultObject(bound))
          columnDef = S(d->text);
        const bool major8 = s_.Major() > 7;
        // Collation is reported only on major version 8 and above, and only for character base
        // types. An empty collation also zeroes collationid.
        const std::string collation = major8 && IsCharType(base) ? c.collation : "";
        // Values must follow the Make() column list one for one. SQL_DATA_TYPE repeats DATA_TYPE.
        // CHAR_OCTET_LENGTH is null for non-character types. The primary key's name and fill
        // factor appear only on key columns.
        ResultRow row = {
            S(udt ? base : typeName), S(c.computedText), F(c.identity ? c.identity->first : 0),
            F(c.identity ? c.identity->second : 0), I(o.id), I(o.status), I(ordinal),
            S(StripBrackets(s_.databaseName)), S(o.owner), S(o.name), S(c.name), I(odbc.dataType), S(typeName),
            I(odbc.precision), I(odbc.length), I(odbc.scale), odbc.radix ? I(*odbc.radix) : Null(),
            I(c.nullable ? 1 : 0), columnDef, I(odbc.dataType), Null(), IsCharType(base) ? I(odbc.length) : Null(),
            I(ordinal), S(c.nullable ? "YES" : "NO"), I(odbc.ssType), I(keyno),
            S(keyno ? Pad(pk->name, 128) : ""), I(keyno ? pk->fillFactor : 0), S(Pad(o.type, 2)),
            S(c.defaultConstraint), S(collation), I(collation.empty() ? 0 : 53256),
            I(c.ansiPadding ? 2 : 0), I((c.rowGuid ? 0x02 : 0) | (c.fullText ? 0x10 : 0)),
            I(c.computedText.empty() ? 0 : 1), I(o.fullText ? 5 : 0)};
        if (type == "U") row.push_back(S(o.fileGroup));
        rs.AddRow(std::move(row));
      }
    }
    return rs;
  }

  ResultSet Indexes() {
    ResultSet rs = Make({{"groupname", FT::String}, {"id", FT::Integer}, {"xtype", FT::String}, {"colid", FT::Integer},
                         {"rows", FT::Integer}, {"TABLE_NAME", FT::String}, {"Owner", FT::String},
                         {"INDEX_NAME", FT::String}, {"Primary", FT::Boolean}, {"UniqueConstraint", FT::Boolean},
                         {"Unique", FT::Boolean}, {"Clustered", FT::Boolean}, {"IsFulltextKey", FT::Boolean},
                         {"Pad", FT::Boolean}, {"OrigFillFactor", FT::Integer}, {"keyno", FT::Integer},
                         {"COLUMN_NAME", FT::String}, {"FullTextCatalogName", FT::String}});
    // Each row carries its sort key: lowercased table, owner, primary first, clustered first,
    // lowercased index name, then key position.
    struct Row {
      std::tuple<std::string, std::string, int, int, std::string, int> sort;
      ResultRow row;
    };
    std::vector<Row> rows;
    auto add = [&](const std::string& name, const std::string& owner, const std::string& xtype,
                   const std::vector<FxColumn>& columns, const std::vector<FxIndex>& indexes,
                   const std::string& catalog) {
      for (auto& ix : indexes)
        for (std::size_t k = 0; k < ix.columns.size(); ++k) {
          // colid is the 1-based position of the key column in the owner's column list, or 0 if no
          // column has that name.
          int colid = 0;
          for (std::size_t c = 0; c < columns.size(); ++c)
            if (columns[c].name == ix.columns[k]) colid = static_cast<int>(c) + 1;
          // The Unique flag is set for unique indexes and also for primary keys and unique
          // constraints.
          rows.push_back({{Key(name), Key(owner), ix.primary ? 0 : 1, ix.clustered ? 0 : 1, Key(ix.name),
                           static_cast<int>(k)},
                          {S(ix.fileGroup), I(Id(owner, name)), S(Pad(xtype, 2)), I(colid), I(0),
                           S(Pad(name, 128)), S(Pad(owner, 128)), S(Pad(ix.name, 128)), B(ix.primary),
                           B(ix.uniqueConstraint), B(ix.unique || ix.primary || ix.uniqueConstraint),
                           B(ix.clustered), B(false), B(ix.pad), I(ix.fillFactor), I(static_cast<int>(k) + 1),
                           S(Pad(ix.columns[k], 128)), SOrNull(catalog)}});
        }
    };
    for (auto& t : s_.tables) add(t.name, t.owner, "U", t.columns, t.indexes, t.fullTextCatalog);
    for (auto& v : s_.views) add(v.text.name, v.text.owner, "V", v.columns, v.indexes, "");
    // A stable sort keeps rows with equal keys in insertion order. Every key also ends in the key
    // position, so the column order within an index always holds.
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.sort < b.sort; });
    for (auto& r : rows) rs.AddRow(r.row);
    return rs;
  }

  ResultSet ForeignKeys() {
    ResultSet rs = Make({{"PKTable", FT::String}, {"POwner", FT::String}, {"FKTable", FT::String},
                         {"FOwner", FT::String}, {"Name", FT::String}, {"fkey", FT::String}, {"rkey", FT::String},
                         {"keyno", FT::Integer}, {"IsDeleteCascade", FT::Boolean}, {"IsUpdateCascade", FT::Boolean},
                         {"IsNotRepl", FT::Boolean}, {"IsNotTrusted", FT::Boolean}, {"IsClustKey", FT::Boolean}});
    // Sort key: lowercased referencing table, lowercased key name, then column position.
    std::vector<std::pair<std::tuple<std::string, std::string, int>, ResultRow>> rows;
    for (auto& t : s_.tables)
      for (auto& fk : t.foreignKeys)
        for (std::size_t k = 0; k < fk.columns.size(); ++k)
          rows.push_back({{Key(t.name), Key(fk.name), static_cast<int>(k)},
                          {S(fk.refTable), S(fk.refOwner), S(t.name), S(t.owner), S(fk.name), S(fk.columns[k]),
                           S(fk.refColumns[k]), I(static_cast<int>(k) + 1), B(fk.deleteCascade),
                           B(fk.updateCascade), B(fk.notForReplication), B(fk.notTrusted), B(false)}});
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& r : rows) rs.AddRow(r.second);
    return rs;
  }

  ResultSet Triggers() {
    ResultSet rs = Make({{"TriggerText", FT::String}, {"TriggerName", FT::String}, {"Owner", FT::String},
                         {"dbParentName", FT::String}, {"TableOwner", FT::String}, {"base_schema_ver", FT::Integer},
                         {"crdate", FT::DateTime}, {"encrypted", FT::Boolean}, {"Status", FT::Integer},
                         {"colid", FT::Integer}});
    // Sort key: lowercased parent, lowercased trigger name, status, then piece index. A long
    // trigger's pieces stay in order, with colid 1, 2, 3.
    std::vector<std::pair<std::tuple<std::string, std::string, int, int>, ResultRow>> rows;
    auto add = [&](const std::string& parent, const std::string& parentOwner, const std::vector<FxText>& triggers) {
      for (auto& tr : triggers) {
        auto chunks = Chunks(tr.text);
        for (std::size_t c = 0; c < chunks.size(); ++c)
          rows.push_back({{Key(parent), Key(tr.name), tr.status, static_cast<int>(c)},
                          {S(chunks[c]), S(tr.name), S(tr.owner), S(parent), S(parentOwner), I(tr.schemaVersion),
                           D(tr.createDate), B(tr.encrypted), I(tr.status), I(static_cast<int>(c) + 1)}});
      }
    };
    for (auto& t : s_.tables) add(t.name, t.owner, t.triggers);
    for (auto& v : s_.views) add(v.text.name, v.text.owner, v.triggers);
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& r : rows) rs.AddRow(r.second);
    return rs;
  }

  ResultSet Constraints() {
    ResultSet rs = Make({{"ConstraintName", FT::String}, {"ConstraintType", FT::String}, {"Owner", FT::String},
                         {"TableName", FT::String}, {"ConstraintText", FT::String}});
    std::vector<std::pair<std::tuple<std::string, std::string, int>, ResultRow>> rows;
    auto add = [&](const std::string& table, const std::string& owner, const std::vector<FxText>& checks) {
      for (auto& ck : checks) {
        auto chunks = Chunks(ck.text);
        for (std::size_t c = 0; c < chunks.size(); ++c)
          rows.push_back({{Key(table), Key(ck.name), static_cast<int>(c)},
                          {S(ck.name), S("C "), S(owner), S(table), S(chunks[c])}});
      }
    };
    for (auto& t : s_.tables) add(t.name, t.owner, t.checks);
    for (auto& f : s_.functions)  // checks on the result tables of table-valued functions
      if (f.kind == "TF") add(f.text.name, f.text.owner, {FxText{"CK_" + f.text.name, "dbo", "([n] > 0)"}});
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& r : rows) rs.AddRow(r.second);
    return rs;
  }

  ResultSet ProceduresOrViews(bool procedures) {
    ResultSet rs = Make({{"Text", FT::String}, {"base_schema_ver", FT::Integer}, {"crdate", FT::DateTime},
                         {"encrypted", FT::Boolean}, {"Name", FT::String}, {"Owner", FT::String},
                         {"colid", FT::Integer}, {"number", FT::Integer}, {"MaxNumber", FT::Integer},
                         {"Status", FT::Integer}, {"IsSchemaBound", FT::Boolean}});
    struct Item {
      const FxText* text;
      std::vector<std::string> members;
      bool schemaBound;
    };
    std::vector<Item> items;
    // A procedure's first member is its own text, followed by its numbered members.
    if (procedures) {
      for (auto& p : s_.procedures) {
        Item item{&p.text, {p.text.text}, false};
        for (auto& m : p.members) item.members.push_back(m);
        items.push_back(item);
      }
    } else {
      for (auto& v : s_.views)
        if (v.text.owner != "INFORMATION_SCHEMA") items.push_back({&v.text, {v.text.text}, v.schemaBound});
    }
    // Sorted by lowercased name and then owner. This is the opposite order from ColumnOwners,
    // which sorts by owner first.
    std::sort(items.begin(), items.end(), [](auto& a, auto& b) {
      return std::pair(Key(a.text->name), Key(a.text->owner)) < std::pair(Key(b.text->name), Key(b.text->owner));
    });
    for (auto& item : items) {
      const int groupBase = item.members.size() > 1 ? 1 : 0;  // plain procedures and views have number 0 (views) or 1
      // Procedures report their member count as MaxNumber; views always report 0.
      const int maxNumber = procedures ? static_cast<int>(item.members.size()) : 0;
      for (std::size_t m = 0; m < item.members.size(); ++m) {
        auto chunks = Chunks(item.members[m]);
        // Procedure members are numbered 1, 2, ... in list order. Views get groupBase, which is 0
        // for their single member.
        const int number = procedures ? static_cast<int>(m) + 1 : groupBase;
        for (std::size_t c = 0; c < chunks.size(); ++c)
          rs.AddRow({S(chunks[c]), I(item.text->schemaVersion), D(item.text->createDate), B(item.text->encrypted),
                     S(item.text->name), S(item.text->owner), I(static_cast<int>(c) + 1), I(number), I(maxNumber),
                     I(item.text->status), B(item.schemaBound)});
      }
    }
    return rs;
  }

  ResultSet TextObjects(const std::vector<FxText>& objects, const char* nameColumn, const char* ownerColumn) {
    ResultSet rs = Make({{nameColumn, FT::String}, {ownerColumn, FT::String}, {"Text", FT::String},
                         {"base_schema_ver", FT::Integer}, {"crdate", FT::DateTime}, {"encrypted", FT::Boolean}});
    auto sorted = objects;
    // The stable sort by lowercased name alone keeps same-named objects of different owners in
    // list order. Each piece of a long text gets its own row.
    std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return Key(a.name) < Key(b.name); });
    for (auto& o : sorted)
      for (auto& chunk : Chunks(o.text))
        rs.AddRow({S(o.name), S(o.owner), S(chunk), I(o.schemaVersion), D(o.createDate), B(o.encrypted)});
    return rs;
  }

  // Columns bound to a rule directly, and columns of a type with a bound rule
  // (their syscolumns.domain holds the type's rule).
  std::vector<FxBinding> RuleBindingRows() const {
    // Direct bindings come first. A type's rule is then added only for table columns that have no
    // direct rule binding. Example: Customers.Phone gains a row for r_phone with owner dbo.
    std::vector<FxBinding> rows = s_.ruleBindings;
    for (auto& t : s_.tables)
      for (auto& c : t.columns)
        if (const FxUserType* udt = UserType(c.type); udt && !udt->rule.empty() &&
            std::none_of(rows.begin(), rows.end(), [&](const FxBinding& b) {
              return b.table == t.name && b.tableOwner == t.owner && b.column == c.name;
            }))
          rows.push_back({udt->rule, "dbo", t.name, t.owner, c.name});
    return rows;
  }

  // Columns bound to a default directly, and columns whose type has a bound default.
  std::vector<FxBinding> DefaultBindingRows() const {
    // Every table column of a user type with a default gains a row, even when the column also has
    // a direct default binding. Example: Orders.Total gains a d_zero row.
    std::vector<FxBinding> rows = s_.defaultBindings;
    for (auto& t : s_.tables)
      for (auto& c : t.columns)
        if (const FxUserType* udt = UserType(c.type); udt && !udt->defaultObject.empty())
          rows.push_back({udt->defaultObject, "dbo", t.name, t.owner, c.name});
    return rows;
  }

  ResultSet Bindings(std::vector<FxBinding> bindings, const char* nameColumn, const char* ownerColumn) {
    ResultSet rs = Make({{nameColumn, FT::String}, {ownerColumn, FT::String}, {"ColumnName", FT::String},
                         {"TableName", FT::String}, {"TableOwner", FT::String}});
    // Sorted by lowercased object, table and column; owners take no part in the order.
    std::stable_sort(bindings.begin(), bindings.end(), [](auto& a, auto& b) {
      return std::tuple(Key(a.object), Key(a.table), Key(a.column)) <
             std::tuple(Key(b.object), Key(b.table), Key(b.column));
    });
    for (auto& b : bindings) rs.AddRow({S(b.object), S(b.objectOwner), S(b.column), S(b.table), S(b.tableOwner)});
    return rs;
  }

  ResultSet Functions() {
    ResultSet rs = Make({{"FunctionName", FT::String}, {"base_schema_ver", FT::Integer}, {"crdate", FT::DateTime},
                         {"encrypted", FT::Boolean}, {"Owner", FT::String}, {"Text", FT::String},
                         {"IsSchemaBound", FT::Boolean}});
    for (auto& f : s_.functions)  // by object id: creation order
      for (auto& chunk : Chunks(f.text.text))
        rs.AddRow({S(f.text.name), I(f.text.schemaVersion), D(f.text.createDate), B(f.text.encrypted),
                   S(f.text.owner), S(chunk), B(f.schemaBound)});
    return rs;
  }

  ResultSet UserTypes() {
    ResultSet rs = Make({{"UserDataTypeName", FT::String}, {"owner", FT::String}, {"basetypename", FT::String},
                         {"defaultname", FT::String}, {"rulename", FT::String}, {"maxlen", FT::Integer},
                         {"nullable", FT::Integer}, {"dt_prec", FT::Integer}, {"dt_scale", FT::Integer},
                         {"ruleowner", FT::String}, {"defaultowner", FT::String}});
    // Sorted by lowercased name. dt_prec comes from the ODBC figures, so a character type reports
    // its length there.
    auto types = s_.userTypes;
    std::sort(types.begin(), types.end(), [](auto& a, auto& b) { return Key(a.name) < Key(b.name); });
    for (auto& t : types) {
      const OdbcType odbc = OdbcOf(t.baseType, t.length, t.precision, t.scale);
      rs.AddRow({S(t.name), S(t.owner), S(t.baseType), SOrNull(t.defaultObject), SOrNull(t.rule), I(t.length),
                 I(t.nullable ? 1 : 0), I(odbc.precision), I(t.scale), t.rule.empty() ? Null() : S("dbo"),
                 t.defaultObject.empty() ? Null() : S("dbo")});
    }
    return rs;
  }

  ResultSet TypeUsage() {
    ResultSet rs = Make({{"ObjectName", FT::String}, {"ObjectOwner", FT::String}, {"xtype", FT::String},
                         {"UDTName", FT::String}, {"TypeOwner", FT::String}});
    std::vector<std::pair<std::string, ResultRow>> rows;
    auto add = [&](const std::string& name, const std::string& owner, const std::string& xtype,
                   const std::vector<FxColumn>& columns) {
      // Emits one row per user-typed column, so an object with two such columns gets two rows. The
      // stable sort by lowercased type name keeps object order within each type.
      for (auto& c : columns)
        if (const FxUserType* t = UserType(c.type))
          rows.push_back({Key(t->name), {S(name), S(owner), S(Pad(xtype, 2)), S(t->name), S(t->owner)}});
    };
    for (auto& t : s_.tables) add(t.name, t.owner, "U", t.columns);
    for (auto& v : s_.views) add(v.text.name, v.text.owner, "V", v.columns);
    for (auto& f : s_.functions) add(f.text.name, f.text.owner, f.kind, f.columns);
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& r : rows) rs.AddRow(r.second);
    return rs;
  }

  ResultSet SchemaBindings() {
    ResultSet rs = Make({{"IsSchemaBound", FT::Boolean}, {"ObjectName", FT::String}, {"ObjectOwner", FT::String},
                         {"DependOnObjectName", FT::String}, {"DependOnObjectOwner", FT::String}});
    // Rows come in the schema's list order. Entries naming objects that do not exist are passed
    // through unchanged.
    for (auto& d : s_.dependencies)
      rs.AddRow({B(d.schemaBound), S(d.object), S(d.owner), S(d.dependsOn), S(d.dependsOnOwner)});
    return rs;
  }

  ResultSet Permissions() {
    ResultSet rs = Make({{"ObjectName", FT::String}, {"ObjectOwner", FT::String}, {"type", FT::String},
                         {"Action", FT::String}, {"ProtectType", FT::String}, {"SecurityAccount", FT::String},
                         {"GrantorName", FT::String}, {"ColumnName", FT::String}});
    auto perms = s_.permissions;
    // Sorted by lowercased grantee and then column. Permissions without a column sort first,
    // because they compare as "".
    std::stable_sort(perms.begin(), perms.end(), [](auto& a, auto& b) {
      return std::pair(Key(a.grantee), a.column ? Key(*a.column) : "") <
             std::pair(Key(b.grantee), b.column ? Key(*b.column) : "");
    });
    for (auto& p : perms)
      rs.AddRow({S(p.object), S(p.owner), S(Pad(p.type, 2)), S(Pad(p.action, 16)), S(Pad(p.protectType, 13)),
                 S(p.grantee), S(p.grantor), p.column ? S(*p.column) : Null()});
    return rs;
  }

  ResultSet ExtendedProperties() {
    ResultSet rs = Make({{"name", FT::String}, {"value", FT::String}, {"level0type", FT::String},
                         {"level0name", FT::String}, {"level1type", FT::String}, {"level1name", FT::String},
                         {"level2type", FT::String}, {"level2name", FT::String}});
    auto props = s_.extendedProperties;
    // Ordered by `type` from highest to lowest. The stable sort keeps list order among equal
    // values.
    std::stable_sort(props.begin(), props.end(), [](auto& a, auto& b) { return a.type > b.type; });
    for (auto& p : props)
      rs.AddRow({S(p.name), S(p.value), SOrNull(p.level0type), SOrNull(p.level0name), SOrNull(p.level1type),
                 SOrNull(p.level1name), SOrNull(p.level2type), SOrNull(p.level2name)});
    return rs;
  }

  const FxSchema& s_;
  std::map<std::string, int> ids_;
};

}  // namespace

// Parses the digits before the first dot, so "8.00.194" gives 8. A version with no dot is parsed
// whole, and a non-numeric start makes std::stoi throw.
int FxSchema::Major() const {
  auto dot = version.find('.');
  return std::stoi(version.substr(0, dot));
}

std::map<std::string, ResultSet> BuildResultSets(const FxSchema& schema) { return Builder(schema).Build(); }

void ServeSchema(FakeConnection& connection, const FxSchema& schema) {
  const std::map<std::string, ResultSet> sets = BuildResultSets(schema);
  for (const FxExchange& exchange : ReadingConversation(schema)) {
    // Batches answered without rows are left out, so the connection has no answer registered for
    // them.
    if (exchange.key.empty()) continue;
    // A batch with a preceding batch is registered with that batch's text, so its answer depends
    // on what was sent just before it.
    if (exchange.after.empty())
      connection.Serve(exchange.sql, sets.at(exchange.key));
    else
      connection.ServeAfter(exchange.after, exchange.sql, sets.at(exchange.key));
  }
}

std::size_t WriteSchemaFile(const FxSchema& schema, const std::string& path, const std::string& server) {
  FakeConnection connection;
  ServeSchema(connection, schema);
  // Reads through the fake connection into the schema file at `path`. The return value is the
  // number of batches recorded in connection.queried during that reading.
  TSQLDatabase db(server, &connection, schema.databaseName);
  db.SetReadMode(rmServerToFile);
  db.SetSchemaFileName(path);
  db.ReadSchema();
  return connection.queried.size();
}

std::unique_ptr<TSQLDatabase> ReadSchemaModel(const FxSchema& schema, const std::string& server) {
  // No connection is given. Each result set is stored under its query key in SchemaStore, and the
  // model is read from the store alone, without the transcribed conversation.
  auto model = std::make_unique<TSQLDatabase>(server, nullptr, nullptr, schema.databaseName);
  for (const auto& [key, set] : BuildResultSets(schema)) storage::StoreResultSet(set, model->SchemaStore, key);
  model->ReadSchemaFromStore();
  return model;
}

void ExpectSameSchemaFileItems(const std::string& actual, const std::string& expected) {
  storage::TCustomStringsStorage got, want;
  got.LoadFromFile(actual);
  want.LoadFromFile(expected);
  // ASSERT_EQ returns from this function on a count mismatch, so the per-item comparison never
  // indexes past the shorter file.
  ASSERT_EQ(got.Count(), want.Count());
  for (std::size_t i = 0; i < want.Count(); ++i) {
    // Items are compared by position, so the order of items matters. Each failure is labelled with
    // the expected item's ID.
    SCOPED_TRACE(want.Items(i).ID());
    EXPECT_EQ(got.Items(i).ID(), want.Items(i).ID());
    EXPECT_EQ(got.Items(i).SerializeTo(), want.Items(i).SerializeTo());
  }
}

}  // namespace dbv::testing
