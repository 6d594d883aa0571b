/*
 * Checks a result set loaded from a schema file against the fixed columns each stored key must
 * have. Shapes builds that list once, as a map from key to the ordered names and field types of
 * its columns. ResultShapeFault looks the key up, compares the column count and then each column
 * in turn, and returns text naming the first difference, printing columns with ColumnText. An
 * empty return means the result set matched its key's shape.
 */
#include "reader/result_shapes.h"

#include <map>
#include <vector>

namespace dbv {
namespace {

using Shape = std::vector<ResultColumn>;

// One entry per key the reading stores, in the order it reads them.
const std::map<std::string, Shape, std::less<>>& Shapes() {
  // Built on the first call and kept for the program's life; a function-local static is
  // initialized once even with concurrent callers. The map sorts by key, so the listed order only
  // documents reading order; lookup does not follow it. The std::less<> comparator lets find take
  // any type comparable with std::string. A key listed twice would keep only its first entry, as a
  // std::map initializer list does. The keys "current_user", "collation" and "MachineName" expect
  // one column whose name is empty.
  static const std::map<std::string, Shape, std::less<>> shapes = {
      {"Server Info", {{"Index", FieldType::Integer}, {"Name", FieldType::String}, {"Internal_Value", FieldType::Integer}, {"Character_Value", FieldType::String}}},
      {"allow updates", {{"name", FieldType::String}, {"minimum", FieldType::Integer}, {"maximum", FieldType::Integer}, {"config_value", FieldType::Integer}, {"run_value", FieldType::Integer}}},
      {"IsFullTextEnabled", {{"IsFullTextEnabled", FieldType::Boolean}}},
      {"Options", {{"Set Option", FieldType::String}, {"Value", FieldType::String}}},
      {"7 Info", {{"Select into/bulkcopy", FieldType::Boolean}}},
      {"File Groups", {{"groupname", FieldType::String}, {"name", FieldType::String}, {"filename", FieldType::String}, {"size", FieldType::Integer}, {"maxsize", FieldType::Integer}, {"growth", FieldType::Integer}, {"PercentageGrowth", FieldType::Boolean}}},
      {"FullTextCatalogs", {{"ftcatid", FieldType::Integer}, {"name", FieldType::String}, {"status", FieldType::Integer}, {"path", FieldType::String}}},
      {"Users", {{"isntname", FieldType::Integer}, {"roles", FieldType::Binary}, {"HiRoles", FieldType::Integer}, {"LoRoles", FieldType::Integer}, {"Name", FieldType::String}, {"LoginName", FieldType::String}, {"MemberSID", FieldType::Binary}, {"OwnsObjects", FieldType::Boolean}}},
      {"current_user", {{"", FieldType::String}}},
      {"sp_helpsrvrolemember", {{"ServerRole", FieldType::String}, {"MemberName", FieldType::String}, {"MemberSID", FieldType::Binary}}},
      {"Columns U", {{"SQL_TYPE_NAME", FieldType::String}, {"COMPUTED_TEXT", FieldType::String}, {"COL_SEED", FieldType::Float}, {"COL_INCREMENT", FieldType::Float}, {"TABLE_ID", FieldType::Integer}, {"status", FieldType::Integer}, {"colid", FieldType::Integer}, {"TABLE_QUALIFIER", FieldType::String}, {"TABLE_OWNER", FieldType::String}, {"TABLE_NAME", FieldType::String}, {"COLUMN_NAME", FieldType::String}, {"DATA_TYPE", FieldType::Integer}, {"TYPE_NAME", FieldType::String}, {"PRECISION", FieldType::Integer}, {"LENGTH", FieldType::Integer}, {"SCALE", FieldType::Integer}, {"RADIX", FieldType::Integer}, {"NULLABLE", FieldType::Integer}, {"COLUMN_DEF", FieldType::String}, {"SQL_DATA_TYPE", FieldType::Integer}, {"SQL_DATETIME_SUB", FieldType::Integer}, {"CHAR_OCTET_LENGTH", FieldType::Integer}, {"ORDINAL_POSITION", FieldType::Integer}, {"IS_NULLABLE", FieldType::String}, {"SS_DATA_TYPE", FieldType::Integer}, {"PRIMARY_KEY", FieldType::Integer}, {"INDEX_NAME", FieldType::String}, {"OrigFillFactor", FieldType::Integer}, {"OBJECT_TYPE", FieldType::String}, {"DEF_CONSTRAINT_NAME", FieldType::String}, {"collation", FieldType::String}, {"collationid", FieldType::Integer}, {"typestat", FieldType::Integer}, {"colstat", FieldType::Integer}, {"iscomputed", FieldType::Integer}, {"ftcatid", FieldType::Integer}, {"groupname", FieldType::String}}},
      {"FoerignKeys", {{"PKTable", FieldType::String}, {"POwner", FieldType::String}, {"FKTable", FieldType::String}, {"FOwner", FieldType::String}, {"Name", FieldType::String}, {"fkey", FieldType::String}, {"rkey", FieldType::String}, {"keyno", FieldType::Integer}, {"IsDeleteCascade", FieldType::Boolean}, {"IsUpdateCascade", FieldType::Boolean}, {"IsNotRepl", FieldType::Boolean}, {"IsNotTrusted", FieldType::Boolean}, {"IsClustKey", FieldType::Boolean}}},
      {"Views", {{"Text", FieldType::String}, {"base_schema_ver", FieldType::Integer}, {"crdate", FieldType::DateTime}, {"encrypted", FieldType::Boolean}, {"Name", FieldType::String}, {"Owner", FieldType::String}, {"colid", FieldType::Integer}, {"number", FieldType::Integer}, {"MaxNumber", FieldType::Integer}, {"Status", FieldType::Integer}, {"IsSchemaBound", FieldType::Boolean}}},
      {"Columns V", {{"SQL_TYPE_NAME", FieldType::String}, {"COMPUTED_TEXT", FieldType::String}, {"COL_SEED", FieldType::Float}, {"COL_INCREMENT", FieldType::Float}, {"TABLE_ID", FieldType::Integer}, {"status", FieldType::Integer}, {"colid", FieldType::Integer}, {"TABLE_QUALIFIER", FieldType::String}, {"TABLE_OWNER", FieldType::String}, {"TABLE_NAME", FieldType::String}, {"COLUMN_NAME", FieldType::String}, {"DATA_TYPE", FieldType::Integer}, {"TYPE_NAME", FieldType::String}, {"PRECISION", FieldType::Integer}, {"LENGTH", FieldType::Integer}, {"SCALE", FieldType::Integer}, {"RADIX", FieldType::Integer}, {"NULLABLE", FieldType::Integer}, {"COLUMN_DEF", FieldType::String}, {"SQL_DATA_TYPE", FieldType::Integer}, {"SQL_DATETIME_SUB", FieldType::Integer}, {"CHAR_OCTET_LENGTH", FieldType::Integer}, {"ORDINAL_POSITION", FieldType::Integer}, {"IS_NULLABLE", FieldType::String}, {"SS_DATA_TYPE", FieldType::Integer}, {"PRIMARY_KEY", FieldType::Integer}, {"INDEX_NAME", FieldType::String}, {"OrigFillFactor", FieldType::Integer}, {"OBJECT_TYPE", FieldType::String}, {"DEF_CONSTRAINT_NAME", FieldType::String}, {"collation", FieldType::String}, {"collationid", FieldType::Integer}, {"typestat", FieldType::Integer}, {"colstat", FieldType::Integer}, {"iscomputed", FieldType::Integer}, {"ftcatid", FieldType::Integer}}},
      {"Procedures", {{"Text", FieldType::String}, {"base_schema_ver", FieldType::Integer}, {"crdate", FieldType::DateTime}, {"encrypted", FieldType::Boolean}, {"Name", FieldType::String}, {"Owner", FieldType::String}, {"colid", FieldType::Integer}, {"number", FieldType::Integer}, {"MaxNumber", FieldType::Integer}, {"Status", FieldType::Integer}, {"IsSchemaBound", FieldType::Boolean}}},
      {"Triggers", {{"TriggerText", FieldType::String}, {"TriggerName", FieldType::String}, {"Owner", FieldType::String}, {"dbParentName", FieldType::String}, {"TableOwner", FieldType::String}, {"base_schema_ver", FieldType::Integer}, {"crdate", FieldType::DateTime}, {"encrypted", FieldType::Boolean}, {"Status", FieldType::Integer}, {"colid", FieldType::Integer}}},
      {"Indexes", {{"groupname", FieldType::String}, {"id", FieldType::Integer}, {"xtype", FieldType::String}, {"colid", FieldType::Integer}, {"rows", FieldType::Integer}, {"TABLE_NAME", FieldType::String}, {"Owner", FieldType::String}, {"INDEX_NAME", FieldType::String}, {"Primary", FieldType::Boolean}, {"UniqueConstraint", FieldType::Boolean}, {"Unique", FieldType::Boolean}, {"Clustered", FieldType::Boolean}, {"IsFulltextKey", FieldType::Boolean}, {"Pad", FieldType::Boolean}, {"OrigFillFactor", FieldType::Integer}, {"keyno", FieldType::Integer}, {"COLUMN_NAME", FieldType::String}, {"FullTextCatalogName", FieldType::String}}},
      {"Rules", {{"RuleName", FieldType::String}, {"RuleOwner", FieldType::String}, {"Text", FieldType::String}, {"base_schema_ver", FieldType::Integer}, {"crdate", FieldType::DateTime}, {"encrypted", FieldType::Boolean}}},
      {"Rules Part II", {{"RuleName", FieldType::String}, {"RuleOwner", FieldType::String}, {"ColumnName", FieldType::String}, {"TableName", FieldType::String}, {"TableOwner", FieldType::String}}},
      {"Constraints", {{"ConstraintName", FieldType::String}, {"ConstraintType", FieldType::String}, {"Owner", FieldType::String}, {"TableName", FieldType::String}, {"ConstraintText", FieldType::String}}},
      {"UDTs", {{"UserDataTypeName", FieldType::String}, {"owner", FieldType::String}, {"basetypename", FieldType::String}, {"defaultname", FieldType::String}, {"rulename", FieldType::String}, {"maxlen", FieldType::Integer}, {"nullable", FieldType::Integer}, {"dt_prec", FieldType::Integer}, {"dt_scale", FieldType::Integer}, {"ruleowner", FieldType::String}, {"defaultowner", FieldType::String}}},
      {"Dependencies", {{"ObjectName", FieldType::String}, {"ObjectOwner", FieldType::String}, {"xtype", FieldType::String}, {"UDTName", FieldType::String}, {"TypeOwner", FieldType::String}}},
      {"Defaults", {{"DefaultName", FieldType::String}, {"DefaultOwner", FieldType::String}, {"Text", FieldType::String}, {"base_schema_ver", FieldType::Integer}, {"crdate", FieldType::DateTime}, {"encrypted", FieldType::Boolean}}},
      {"Defaults Part II", {{"DefaultName", FieldType::String}, {"DefaultOwner", FieldType::String}, {"ColumnName", FieldType::String}, {"TableName", FieldType::String}, {"TableOwner", FieldType::String}}},
      {"Schema Bindings", {{"IsSchemaBound", FieldType::Boolean}, {"ObjectName", FieldType::String}, {"ObjectOwner", FieldType::String}, {"DependOnObjectName", FieldType::String}, {"DependOnObjectOwner", FieldType::String}}},
      {"Permisions", {{"ObjectName", FieldType::String}, {"ObjectOwner", FieldType::String}, {"type", FieldType::String}, {"Action", FieldType::String}, {"ProtectType", FieldType::String}, {"SecurityAccount", FieldType::String}, {"GrantorName", FieldType::String}, {"ColumnName", FieldType::String}}},
      {"2000 Info", {{"Collation", FieldType::String}}},
      {"compatibility_level", {{"compatibility_level", FieldType::Integer}}},
      {"collation", {{"", FieldType::String}}},
      {"MachineName", {{"", FieldType::String}}},
      {"Functions", {{"FunctionName", FieldType::String}, {"base_schema_ver", FieldType::Integer}, {"crdate", FieldType::DateTime}, {"encrypted", FieldType::Boolean}, {"Owner", FieldType::String}, {"Text", FieldType::String}, {"IsSchemaBound", FieldType::Boolean}}},
      {"Columns TF", {{"SQL_TYPE_NAME", FieldType::String}, {"COMPUTED_TEXT", FieldType::String}, {"COL_SEED", FieldType::Float}, {"COL_INCREMENT", FieldType::Float}, {"TABLE_ID", FieldType::Integer}, {"status", FieldType::Integer}, {"colid", FieldType::Integer}, {"TABLE_QUALIFIER", FieldType::String}, {"TABLE_OWNER", FieldType::String}, {"TABLE_NAME", FieldType::String}, {"COLUMN_NAME", FieldType::String}, {"DATA_TYPE", FieldType::Integer}, {"TYPE_NAME", FieldType::String}, {"PRECISION", FieldType::Integer}, {"LENGTH", FieldType::Integer}, {"SCALE", FieldType::Integer}, {"RADIX", FieldType::Integer}, {"NULLABLE", FieldType::Integer}, {"COLUMN_DEF", FieldType::String}, {"SQL_DATA_TYPE", FieldType::Integer}, {"SQL_DATETIME_SUB", FieldType::Integer}, {"CHAR_OCTET_LENGTH", FieldType::Integer}, {"ORDINAL_POSITION", FieldType::Integer}, {"IS_NULLABLE", FieldType::String}, {"SS_DATA_TYPE", FieldType::Integer}, {"PRIMARY_KEY", FieldType::Integer}, {"INDEX_NAME", FieldType::String}, {"OrigFillFactor", FieldType::Integer}, {"OBJECT_TYPE", FieldType::String}, {"DEF_CONSTRAINT_NAME", FieldType::String}, {"collation", FieldType::String}, {"collationid", FieldType::Integer}, {"typestat", FieldType::Integer}, {"colstat", FieldType::Integer}, {"iscomputed", FieldType::Integer}, {"ftcatid", FieldType::Integer}}},
      {"Columns IF", {{"SQL_TYPE_NAME", FieldType::String}, {"COMPUTED_TEXT", FieldType::String}, {"COL_SEED", FieldType::Float}, {"COL_INCREMENT", FieldType::Float}, {"TABLE_ID", FieldType::Integer}, {"status", FieldType::Integer}, {"colid", FieldType::Integer}, {"TABLE_QUALIFIER", FieldType::String}, {"TABLE_OWNER", FieldType::String}, {"TABLE_NAME", FieldType::String}, {"COLUMN_NAME", FieldType::String}, {"DATA_TYPE", FieldType::Integer}, {"TYPE_NAME", FieldType::String}, {"PRECISION", FieldType::Integer}, {"LENGTH", FieldType::Integer}, {"SCALE", FieldType::Integer}, {"RADIX", FieldType::Integer}, {"NULLABLE", FieldType::Integer}, {"COLUMN_DEF", FieldType::String}, {"SQL_DATA_TYPE", FieldType::Integer}, {"SQL_DATETIME_SUB", FieldType::Integer}, {"CHAR_OCTET_LENGTH", FieldType::Integer}, {"ORDINAL_POSITION", FieldType::Integer}, {"IS_NULLABLE", FieldType::String}, {"SS_DATA_TYPE", FieldType::Integer}, {"PRIMARY_KEY", FieldType::Integer}, {"INDEX_NAME", FieldType::String}, {"OrigFillFactor", FieldType::Integer}, {"OBJECT_TYPE", FieldType::String}, {"DEF_CONSTRAINT_NAME", FieldType::String}, {"collation", FieldType::String}, {"collationid", FieldType::Integer}, {"typestat", FieldType::Integer}, {"colstat", FieldType::Integer}, {"iscomputed", FieldType::Integer}, {"ftcatid", FieldType::Integer}}},
      {"Extended Properties", {{"name", FieldType::String}, {"value", FieldType::String}, {"level0type", FieldType::String}, {"level0name", FieldType::String}, {"level1type", FieldType::String}, {"level1name", FieldType::String}, {"level2type", FieldType::String}, {"level2name", FieldType::String}}},
  };
  // Returned by reference to the static, so every call sees the same map and nothing is copied.
  return shapes;
}

// Prints a column for fault text as its name in double quotes followed by its type name in
// parentheses; per the header's example, a column named rows of integer type prints as "rows"
// (integer).
std::string ColumnText(const ResultColumn& column) {
  return "\"" + column.name + "\" (" + std::string(FieldTypeName(column.type)) + ")";
}

}  // namespace

// Checks run in order key, column count, then each column, and return at the first problem, so a
// result set with several wrong columns reports only the lowest-numbered one.
std::string ResultShapeFault(const std::string& key, const ResultSet& resultSet) {
  // Shapes() is called twice here, but both calls return the same static map, so comparing found
  // with its end is valid.
  const auto found = Shapes().find(key);
  // Lookup is exact and case-sensitive: "columns u" does not find "Columns U".
  if (found == Shapes().end()) return "no result set of a schema file";
  // A reference into the static map, valid for the program's life.
  const Shape& expected = found->second;
  // The count is checked first so the loop below never indexes past either side. A result set with
  // no columns gives "it has 0 columns, not N". An "Indexes" result set of 17 columns gives "it
  // has 17 columns, not 18". A 36-column view result set checked under "Columns U" gives "it has
  // 36 columns, not 37", since only that shape ends with groupname, which PopulateTables reads.
  if (resultSet.ColumnCount() != expected.size())
    return "it has " + std::to_string(resultSet.ColumnCount()) + " columns, not " + std::to_string(expected.size());
  // Compares position by position with ResultColumn's operator==, so the right columns in another
  // order fail at the first moved one. Positions print from 1: a mismatch at i = 2 reads "column 3
  // is ...".
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (!(resultSet.Column(i) == expected[i]))
      return "column " + std::to_string(i + 1) + " is " + ColumnText(resultSet.Column(i)) + ", not " +
             ColumnText(expected[i]);
  // Callers read success from emptiness, so every fault text above is non-empty.
  return {};
}

}  // namespace dbv
