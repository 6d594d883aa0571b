/*
 * Builds schema fixtures for the synchronisation-script tests, each by taking a base schema and
 * editing a copy of it. The base is the SQL Server 2000 sample, version 1 of the example shop, or
 * a pubs-like schema built from nothing. Every function returns a fresh FxSchema by value.
 * ScriptFixturePairs stores these functions as named source and target pairs without calling them,
 * and a test calls both sides itself.
 */
#include "script_pairs.h"

#include <stdexcept>

#include "example_schemas.h"
#include "model/strings.h"

namespace dbv::testing {

FxSchema Sample2000() { return SampleSchema("8.00.194", 80); }

// Returns a reference into schema.tables that stays valid until that vector is resized. The first
// match on both name and owner wins, and a miss throws with only the table's name in the message.
FxTable& TableOf(FxSchema& schema, const std::string& name, const std::string& owner) {
  for (auto& table : schema.tables)
    if (table.name == name && table.owner == owner) return table;
  throw std::runtime_error("no table " + name);
}

FxSchema WithNameLength(int length) {
  FxSchema schema = Sample2000();
  // TableOf throws if dbo.Customers is absent; every column of it named Name gets the new length.
  for (auto& column : TableOf(schema, "Customers").columns)
    if (column.name == "Name") column.length = length;
  return schema;
}

FxSchema WithAmountPrecision(int precision) {
  FxSchema schema = Sample2000();
  // A missing type named amount is not an error here: the loop changes nothing and the plain
  // sample comes back.
  for (auto& type : schema.userTypes)
    if (type.name == "amount") type.precision = precision;
  return schema;
}

FxSchema WithCollation(const std::string& collation) {
  FxSchema schema = Sample2000();
  schema.collation = collation;
  return schema;
}

FxSchema WithoutFullText() {
  FxSchema schema = Sample2000();
  // Full text is removed at three levels, the catalogs, the table's catalog name and each column's
  // flag, so none of it remains in the returned schema.
  schema.catalogs.clear();
  FxTable& customers = TableOf(schema, "Customers");
  customers.fullTextCatalog.clear();
  for (auto& column : customers.columns) column.fullText = false;
  return schema;
}

FxSchema WithFullTextOnCode() {
  FxSchema schema = Sample2000();
  // Assigns every column's flag, so every column but Code, Name included, loses full-text
  // indexing.
  for (auto& column : TableOf(schema, "Customers").columns) column.fullText = column.name == "Code";
  return schema;
}

FxSchema PubsLike(bool isbn) {
  // Starts from an empty FxSchema, so only the options, users, file group and objects set below
  // exist.
  FxSchema s;
  s.databaseName = "[pubs]";
  s.options = {{"textsize", "64512"}, {"ansi_padding", "SET"}, {"quoted_identifier", "SET"}};
  s.users = {{"dbo", "", false, 0x01, 0, {}}};
  s.fileGroups = {{"PRIMARY", {{"pubs", "d:\\data\\pubs.mdf", 128, -1, 10, true}}}};

  FxTable authors;
  authors.name = "authors";
  FxColumn phone = FxCol("phone", "char", 12, false);
  phone.defaultConstraint = "DF__authors__phone";
  phone.defaultText = "('UNKNOWN')";
  authors.columns = {FxCol("au_id", "varchar", 11, false), FxCol("au_lname", "varchar", 40, false), phone};
  authors.indexes = {FxPrimaryKey("UPKCL_auidind", {"au_id"})};

  FxTable titles;
  titles.name = "titles";
  titles.columns = {FxCol("title_id", "varchar", 6, false), FxCol("title", "varchar", 80, false), FxCol("price", "money")};
  titles.indexes = {FxPrimaryKey("UPKCL_titleidind", {"title_id"})};

  FxTable titleAuthor;
  titleAuthor.name = "titleauthor";
  titleAuthor.columns = {FxCol("au_id", "varchar", 11, false), FxCol("title_id", "varchar", 6, false)};
  titleAuthor.indexes = {FxPrimaryKey("UPKCL_taind", {"au_id", "title_id"})};
  titleAuthor.foreignKeys = {{"FK__titleauth__au_id", {"au_id"}, "authors", "dbo", {"au_id"}},
                             {"FK__titleauth__title", {"title_id"}, "titles", "dbo", {"title_id"}}};

  FxView view;
  view.text = {"titleview", "dbo",
               "create view dbo.titleview as\r\nselect title, au_lname from dbo.authors a join dbo.titleauthor ta "
               "on ta.au_id = a.au_id join dbo.titles t on t.title_id = ta.title_id"};
  view.columns = {FxCol("title", "varchar", 80, false), FxCol("au_lname", "varchar", 40, false)};
  s.views = {view};
  s.dependencies = {{"titleview", "dbo", "authors"}, {"titleview", "dbo", "titleauthor"}, {"titleview", "dbo", "titles"}};

  // The isbn additions edit the local titles before it is copied into s.tables at the end, which
  // is why the tables are assigned last. The view and its dependencies are the same in both
  // versions, so the versions differ only in titles and sales.
  if (isbn) {
    FxColumn column = FxCol("isbn", "varchar", 13);
    column.defaultConstraint = "DF_titles_isbn";
    column.defaultText = "('')";
    titles.columns.push_back(column);
    FxIndex index;
    index.name = "IX_titles_isbn";
    index.columns = {"isbn"};
    titles.indexes.push_back(index);
    titles.checks = {{"CK_titles_isbn", "dbo", "([isbn] like '[0-9]%')"}};
    titles.triggers = {{"tr_titles_isbn", "dbo",
                        "create trigger tr_titles_isbn on dbo.titles for insert as\r\nupdate t set isbn = '' "
                        "from dbo.titles t join inserted i on i.title_id = t.title_id where t.isbn is null"}};
    s.rules = {{"r_isbn", "dbo", "create rule r_isbn as @i not like '%[^0-9-]%'"}};
    s.ruleBindings = {{"r_isbn", "dbo", "titles", "dbo", "isbn"}};

    FxTable sales;
    sales.name = "sales";
    sales.columns = {FxCol("stor_id", "char", 4, false), FxCol("ord_num", "varchar", 20, false),
                     FxCol("title_id", "varchar", 6, false)};
    sales.indexes = {FxPrimaryKey("UPKCL_sales", {"stor_id", "ord_num", "title_id"})};
    sales.foreignKeys = {{"FK__sales__title_id", {"title_id"}, "titles", "dbo", {"title_id"}}};
    s.tables = {authors, titles, titleAuthor, sales};
  } else {
    s.tables = {authors, titles, titleAuthor};
  }
  return s;
}

FxSchema SampleWithRuleAndType() {
  FxSchema s = Sample2000();
  s.rules.push_back({"r_code", "dbo", "create rule r_code as @c like '[A-Z]%'", false, 7, 37500.5});
  s.ruleBindings.push_back({"r_code", "dbo", "Customers", "dbo", "Code"});
  s.userTypes.push_back({"sku", "dbo", "varchar", 12, 0, 0, true, "", ""});
  FxTable items;
  items.name = "Items";
  items.columns = {FxCol("ItemID", "int", 0, false), FxCol("Sku", "sku")};
  items.indexes = {FxPrimaryKey("PK_Items", {"ItemID"})};
  s.tables.push_back(items);
  return s;
}

const std::vector<FxSchemaPair>& ScriptFixturePairs() {
  // Built once on first use and shared by every caller; each entry gives the source function
  // before the target. Lambdas bind the arguments, so rebuild-widened compares the plain sample,
  // as source, against a target whose Name is 40 long.
  static const std::vector<FxSchemaPair> pairs = {
      {"example", ExampleShopV2, ExampleShopV1},
      {"rebuild-widened", Sample2000, [] { return WithNameLength(40); }},
      {"user-type-changed", Sample2000, [] { return WithAmountPrecision(10); }},
      {"collation-changed", Sample2000, [] { return WithCollation("Latin1_General_CI_AS"); }},
      {"full-text-added", Sample2000, WithoutFullText},
      {"full-text-column-changed", Sample2000, WithFullTextOnCode},
      {"pubs-isbn-added", [] { return PubsLike(true); }, [] { return PubsLike(false); }},
      {"rule-and-type-added", SampleWithRuleAndType, Sample2000},
  };
  return pairs;
}

namespace {

FxPermission Permission(std::string object, std::string action, std::string protect, std::string grantee,
                        std::optional<std::string> column = std::nullopt) {
  FxPermission p;
  p.object = std::move(object);
  p.action = std::move(action);
  p.protectType = std::move(protect);
  p.grantee = std::move(grantee);
  // A nullopt column gives an object-level permission; a name limits it to that column.
  p.column = std::move(column);
  return p;
}

}  // namespace

FxSchema ExampleWithPermissions(bool source) {
  FxSchema s = ExampleShopV1();
  s.users.push_back({"clerk", "clerk", false, 0, 0, {}});
  s.users.push_back({"auditor", "auditor", false, 0, 0, {}});
  // Both sides share the extra users, so only the permissions differ. Customers SELECT exists only
  // in the source and Orders INSERT only in the target. Customers DELETE is denied in the source
  // but granted in the target, and Orders SELECT carries the grant option only in the target.
  if (source) {
    s.permissions = {Permission("Customers", "SELECT", "GRANT", "clerk"),
                     Permission("Customers", "DELETE", "DENY", "clerk"),
                     Permission("Customers", "UPDATE", "GRANT", "auditor", "Email"),
                     Permission("Orders", "SELECT", "GRANT", "auditor")};
  } else {
    s.permissions = {Permission("Customers", "DELETE", "GRANT", "clerk"),
                     Permission("Orders", "INSERT", "GRANT", "clerk"),
                     Permission("Orders", "SELECT", "GRANT_W_GRANT", "auditor")};
  }
  return s;
}

FxSchema ExampleBeforeRenames() {
  FxSchema s = ExampleShopV1();
  for (FxTable& table : s.tables) {
    // Matches by name only, whatever the owner; Name becomes Nm only within this table.
    if (table.name == "Customers") {
      table.name = "Clients";
      for (FxColumn& column : table.columns)
        if (column.name == "Name") column.name = "Nm";
    }
    // Runs for every table, the renamed one included, so each key that referenced Customers now
    // names Clients.
    for (FxForeignKey& key : table.foreignKeys)
      if (key.refTable == "Customers") key.refTable = "Clients";
  }
  for (FxBinding& binding : s.defaultBindings)
    if (binding.table == "Customers") binding.table = "Clients";
  for (FxDependency& dependency : s.dependencies)
    if (dependency.dependsOn == "Customers") dependency.dependsOn = "Clients";
  // Plain text replacement. Selecting c.Nm as Name keeps the view's output column called Name, and
  // the view's column list is left unchanged.
  for (FxView& view : s.views)
    view.text.text = ReplaceAll(ReplaceAll(view.text.text, "dbo.Customers", "dbo.Clients"), "c.Name", "c.Nm as Name");
  return s;
}

}  // namespace dbv::testing
