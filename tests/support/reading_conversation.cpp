#include "reading_conversation.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "db/date_time.h"
#include "model/text.h"
#include "reader/queries.h"

namespace dbv::testing {
namespace {

namespace keys = queries::keys;

std::string Joined(const Lines& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

class Conversation {
 public:
  void Query(const Lines& lines, std::string key, std::string after = {}) {
    exchanges_.push_back({Joined(lines), std::move(key), std::move(after)});
  }
  void Statement(const Lines& lines) { exchanges_.push_back({Joined(lines)}); }
  void Drop(std::string_view table) { exchanges_.push_back({queries::DropTempTableStatement(table)}); }
  // Drops #vp, fills it for the type code and reads it.
  void ProceduresAndViews(const std::string& prefix, std::string_view typeCode, std::string key) {
    Drop("vp");
    const Lines batch = queries::ProceduresAndViewsBatch(prefix, typeCode);
    Statement(batch);
    Query(queries::ProceduresAndViewsQuery(), std::move(key), Joined(batch));
  }
  std::vector<FxExchange> Take() { return std::move(exchanges_); }

 private:
  std::vector<FxExchange> exchanges_;
};

}  // namespace

std::vector<FxExchange> ReadingConversation(const FxSchema& schema) {
  const std::string p = schema.databaseName + ".[dbo].";
  const std::string bare = UnquoteName(schema.databaseName);
  const int major = schema.Major();
  const int level = major > 7 ? schema.level : 70;
  Conversation c;
  c.Query(queries::ServerInfoQuery(), keys::kServerInfo);
  c.Query(queries::AllowUpdatesQuery(), keys::kAllowUpdates);
  c.Query(queries::IsFullTextEnabledQuery(bare), keys::kIsFullTextEnabled);
  c.Query(queries::UserOptionsQuery(), keys::kOptions);
  if (major > 7) {
    c.Query(queries::Collation2000Query(bare), keys::k2000Info);
    c.Query(queries::CompatibilityLevelQuery(bare), keys::kCompatibilityLevel);
    c.Query(queries::ServerCollationQuery(), keys::kCollation);
    c.Query(queries::MachineNameQuery(), keys::kMachineName);
  } else {
    c.Query(queries::Server7InfoQuery(bare), keys::k7Info);
  }
  c.Query(queries::FileGroupsQuery(p), keys::kFileGroups);
  c.Query(queries::FullTextCatalogsQuery(p), keys::kFullTextCatalogs);
  c.Query(queries::UsersQuery(p), keys::kUsers);
  c.Statement(queries::UseDatabaseStatement(schema.databaseName));
  c.Query(queries::CurrentUserQuery(), keys::kCurrentUser);
  c.Query(queries::ServerRoleMembersQuery(), keys::kServerRoleMembers);
  for (const char* table : {"indexes", "uddt", "sphelptype"}) c.Drop(table);
  c.Statement(queries::IndexesBatch(p));
  c.Statement(queries::UserTypesBatch(level));
  c.Query(queries::ColumnsQuery(p, "U", major), keys::Columns("U"));
  c.Query(queries::ForeignKeysQuery(p), keys::kForeignKeys);
  c.ProceduresAndViews(p, "V", keys::kViews);
  c.Query(queries::ColumnsQuery(p, "V", major), keys::Columns("V"));
  c.ProceduresAndViews(p, "P", keys::kProcedures);
  c.Drop("triggers");
  c.Query(queries::TriggersQuery(p), keys::kTriggers);
  c.Query(queries::IndexesQuery(), keys::kIndexes);
  c.Query(queries::RulesQuery(p), keys::kRules);
  c.Query(queries::RuleBindingsQuery(p), keys::kRuleBindings);
  if (level > 70) {
    c.Drop("functions");
    c.Statement(queries::FunctionsBatch(p));
    c.Query(queries::FunctionsQuery(p), keys::kFunctions);
    c.Query(queries::ColumnsQuery(p, "TF", major), keys::Columns("TF"));
    c.Query(queries::ColumnsQuery(p, "IF", major), keys::Columns("IF"));
  }
  c.Query(queries::ConstraintsQuery(p), keys::kConstraints);
  c.Query(queries::UserTypesQuery(p), keys::kUDTs);
  c.Query(queries::TypeUsageQuery(p, level), keys::kTypeUsage);
  c.Query(queries::DefaultsQuery(p), keys::kDefaults);
  c.Query(queries::DefaultBindingsQuery(p), keys::kDefaultBindings);
  c.Query(queries::SchemaBindingsQuery(p), keys::kSchemaBindings);
  c.Query(queries::PermissionsQuery(p), keys::kPermissions);
  if (level > 70) c.Query(queries::ExtendedPropertiesQuery(p), keys::kExtendedProperties);
  c.Drop("indexes");
  c.Drop("uddt");
  return c.Take();
}

// ---- the TDS test server's fixture -----------------------------------------

namespace {

using nlohmann::json;

// Longest value of a string column, in characters.
std::size_t LongestText(const ResultSet& rs, std::size_t column) {
  std::size_t longest = 0;
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    const FieldValue& v = rs.Row(r)[column];
    if (v.IsNull()) continue;
    const std::string& text = std::get<std::string>(v.Raw());
    std::size_t chars = 0;
    for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
    longest = std::max(longest, chars);
  }
  return longest;
}

bool FitsInt(const ResultSet& rs, std::size_t column) {
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    const FieldValue& v = rs.Row(r)[column];
    if (v.IsNull()) continue;
    const std::int64_t n = std::get<std::int64_t>(v.Raw());
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
  }
  return true;
}

std::string ServerType(const ResultSet& rs, std::size_t column) {
  switch (rs.Column(column).type) {
    case FieldType::Integer: return FitsInt(rs, column) ? "int" : "bigint";
    case FieldType::Boolean: return "bit";
    case FieldType::Float: return "float";
    case FieldType::String: return LongestText(rs, column) > 4000 ? "ntext" : "nvarchar";
    case FieldType::DateTime: return "datetime";
    case FieldType::Binary: return "varbinary";
  }
  return "nvarchar";
}

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) text += {digits[b >> 4], digits[b & 15]};
  return text;
}

json ValueJson(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<T, DateTimeValue>) {
          std::string text = FormatDateTimeIso(v.days);
          text[10] = ' ';
          return text;
        }
        else if constexpr (std::is_same_v<T, BinaryValue>) return Hex(v.bytes);
        else return v;
      },
      value.Raw());
}

json ResultSetJson(const ResultSet& rs) {
  json columns = json::array();
  for (std::size_t c = 0; c < rs.ColumnCount(); ++c)
    columns.push_back({{"name", rs.Column(c).name}, {"type", ServerType(rs, c)}});
  json rows = json::array();
  for (std::size_t r = 0; r < rs.RowCount(); ++r) {
    json row = json::array();
    for (const FieldValue& v : rs.Row(r)) row.push_back(ValueJson(v));
    rows.push_back(std::move(row));
  }
  return {{"columns", std::move(columns)}, {"rows", std::move(rows)}};
}

json Replies(const FxExchange& exchange, const std::map<std::string, ResultSet>& sets) {
  json replies = json::array();
  if (exchange.key.empty()) {
    replies.push_back({{"rowcount", 1}});
    return replies;
  }
  const ResultSet& rs = sets.at(exchange.key);
  // "select ... into #t ... select * from #t" reports the rows it moved first.
  if (exchange.sql.find("into #") != std::string::npos)
    replies.push_back({{"rowcount", static_cast<int>(rs.RowCount())}});
  replies.push_back(ResultSetJson(rs));
  return replies;
}

}  // namespace

std::string TdsSchemaFixture(const FxSchema& schema, const std::string& tdsVersion, const std::string& database) {
  const std::map<std::string, ResultSet> sets = BuildResultSets(schema);
  json batches = json::array();
  for (const FxExchange& exchange : ReadingConversation(schema)) {
    if (exchange.sql.rfind("use ", 0) == 0) continue;  // the server answers "use" itself
    json rule = {{"sql", exchange.sql}, {"replies", Replies(exchange, sets)}};
    if (!exchange.after.empty()) rule["after"] = exchange.after;
    batches.push_back(std::move(rule));
  }
  return json{{"version", tdsVersion}, {"database", database}, {"batches", std::move(batches)}}.dump();
}

}  // namespace dbv::testing
