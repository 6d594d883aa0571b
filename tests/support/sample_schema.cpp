/*
 * Builds the one sample schema that the reading tests serve, shaped after the server version and
 * compatibility level given. A single FxSchema is filled in with options, users, file groups,
 * catalogs, tables, views, procedures, functions, rules, defaults, user types, bindings,
 * permissions, extended properties and dependencies. Collations are filled only for major versions
 * above 7. Functions are dropped entirely for version 7 and for level 70 or below. The tables are
 * listed out of name order, and some texts are longer than one 4000-character syscomments piece,
 * so the builder's sorting and chunking are both exercised.
 */
#include "schema_fixture.h"

namespace dbv::testing {

namespace {

// Appends numbered filler lines until the text reaches at least `size` bytes. The result can
// overshoot by up to one filler line and is never cut back.
std::string LongText(const std::string& head, std::size_t size) {
  std::string text = head;
  int n = 0;
  while (text.size() < size) text += "\r\n  -- filler line " + std::to_string(++n) + " of a long body";
  return text;
}

FxColumn Col(std::string name, std::string type, int length = 0, bool nullable = true) {
  FxColumn c;
  c.name = std::move(name);
  c.type = std::move(type);
  c.length = length;
  c.nullable = nullable;
  return c;
}

}  // namespace

FxSchema SampleSchema(const std::string& version, int level) {
  FxSchema s;
  s.version = version;
  s.level = level;
  const bool is2000 = s.Major() > 7;
  // The 7.0 branch has no column collations, so every collation below stays empty there.
  const std::string coll = is2000 ? "SQL_Latin1_General_CP1_CI_AS" : "";
  s.options = {{"textsize", "64512"}, {"ansi_padding", "SET"}, {"ansi_warnings", "SET"},
               {"arithabort", "OFF"}, {"numeric_roundabort", "SET"}, {"quoted_identifier", "SET"}};
  s.users = {{"dbo", "", false, 0x01, 0, {}},
             {"ann", "DOMAIN\\ann", true, 0x40, 0x02, {}},
             {"bob", "bob", false, 0x08, 0, {"serveradmin", "bulkadmin", "nosuchrole"}}};
  // Listed out of name order on purpose of sorting: FileGroups sorts files case-insensitively, so
  // "shop_data" comes out before "shop_data2". ARCHIVE has no files and is answered with a single
  // row of nulls after its name.
  s.fileGroups = {{"PRIMARY", {{"shop_data2", "d:\\data\\shop2.ndf", 64, 1000, 1024, false},
                               {"shop_data", "d:\\data\\shop.mdf", 128, -1, 10, true}}},
                  {"ARCHIVE", {}}};
  s.catalogs = {{"cat", ""}, {"cat2", "d:\\ft"}};
  s.fullTextEnabled = true;

  FxTable customers;
  customers.name = "Customers";
  {
    FxColumn id = Col("CustomerID", "int", 0, false);
    // Seed 100, increment 5. The builder reports this column's type name as "int identity".
    id.identity = {{100, 5}};
    FxColumn name = Col("Name", "nvarchar", 50, false);
    name.collation = coll;
    FxColumn code = Col("Code", "nchar", 10);
    code.collation = coll;
    // "phone" is a user type declared below, with base varchar and a rule bound to it. This
    // column's rule binding therefore comes from the type rather than from a direct binding.
    FxColumn phone = Col("Phone", "phone");
    FxColumn balance = Col("Balance", "decimal", 0, false);
    balance.precision = 10;
    balance.scale = 2;
    balance.defaultConstraint = "DF_Customers_Balance";
    balance.defaultText = "(0)";
    FxColumn status = Col("Status", "char", 1);
    status.ansiPadding = false;
    status.collation = coll;
    FxColumn region = Col("Region", "varchar", 10);
    region.collation = coll;
    customers.columns = {id, name, code, phone, balance, status, region};
  }
  customers.indexes = {{"PK_Customers", {"CustomerID"}, true, false, true, true, 90, true, "PRIMARY"},
                       {"UQ_Customers_Name", {"Name"}, false, true, true, false, 0, false, "PRIMARY"},
                       {"IX_Customers_Region", {"Region"}, false, false, false, false, 0, false, "PRIMARY"}};
  customers.checks = {{"CK_Customers_Balance", "dbo", "([Balance] >= 0)"}};
  // Past 9000 characters after "\r\nend" is added, so the builder splits this trigger into three
  // syscomments pieces: 4000, 4000 and the rest.
  FxText trigger{"tr_Customers_Upd", "dbo",
                 LongText("create trigger tr_Customers_Upd on dbo.Customers for update as\r\nbegin", 9000) + "\r\nend"};
  trigger.status = 0x20000000 | 0x40000000;
  trigger.schemaVersion = 3;
  customers.triggers = {trigger};
  customers.fullTextCatalog = "cat";
  // Index 1 is the Name column, the one indexed for full text.
  customers.columns[1].fullText = true;

  FxTable bobCustomers;
  bobCustomers.name = "Customers";
  bobCustomers.owner = "bob";
  bobCustomers.columns = {Col("Id", "int", 0, false), Col("Note", "varchar", 100)};
  bobCustomers.columns[1].collation = coll;

  FxTable orders;
  orders.name = "Orders";
  {
    FxColumn a = Col("OrderID", "int", 0, false);
    FxColumn b = Col("OrderNo", "int", 0, false);
    FxColumn customer = Col("CustomerID", "int", 0, false);
    FxColumn total = Col("Total", "amount");
    FxColumn state = Col("State", "char", 1);
    state.collation = coll;
    FxColumn guid = Col("RowId", "uniqueidentifier", 0, false);
    guid.rowGuid = true;
    FxColumn computed = Col("Doubled", "int");
    computed.computedText = "([Total] * 2)";
    orders.columns = {a, b, customer, total, state, guid, computed};
  }
  // The key order (OrderNo, OrderID) differs from the column order. In the column rows, OrderNo
  // therefore gets key number 1 and OrderID gets 2.
  orders.indexes = {{"PK_Orders", {"OrderNo", "OrderID"}, true, false, true, true, 0, false, "PRIMARY"}};
  orders.foreignKeys = {{"FK_Orders_Customers", {"CustomerID"}, "Customers", "dbo", {"CustomerID"}, true, false,
                         false, true}};

  FxTable lines;
  lines.name = "OrderLines";
  lines.columns = {Col("OrderID", "int", 0, false), Col("OrderNo", "int", 0, false), Col("Qty", "smallint")};
  lines.foreignKeys = {{"FK_Lines_Orders", {"OrderNo", "OrderID"}, "Orders", "dbo", {"OrderNo", "OrderID"}}};
  lines.fileGroup = "ARCHIVE";
  // The builder numbers objects from 1001 in this list order: dbo.Orders 1001, dbo.Customers 1002,
  // dbo.OrderLines 1003, bob.Customers 1004. The views follow at 1005 and 1006.
  s.tables = {orders, customers, lines, bobCustomers};

  FxView view;
  view.text = {"vCustomerOrders", "dbo",
               "create view dbo.vCustomerOrders with schemabinding as\r\nselect c.Name, o.Total from dbo.Customers c "
               "join dbo.Orders o on o.CustomerID = c.CustomerID"};
  view.text.status = 0x20000000;
  view.columns = {Col("Name", "nvarchar", 50, false), Col("Total", "amount")};
  view.columns[0].collation = coll;
  view.schemaBound = true;
  view.triggers = {{"tr_vCustomerOrders", "dbo", "create trigger tr_vCustomerOrders on dbo.vCustomerOrders instead of insert as\r\nreturn"}};
  view.indexes = {{"IXV_CustomerOrders", {"Name"}, false, false, true, true, 0, false, "PRIMARY"}};
  FxView schemaView;  // INFORMATION_SCHEMA views are not read; their columns come anyway
  schemaView.text = {"TABLES", "INFORMATION_SCHEMA", "create view INFORMATION_SCHEMA.TABLES as select 1 as x"};
  schemaView.columns = {Col("TABLE_CATALOG", "nvarchar", 128)};
  s.views = {view, schemaView};

  FxProcedure getCustomer;
  getCustomer.text = {"GetCustomer", "dbo",
                      LongText("create procedure dbo.GetCustomer @id int as\r\nselect * from Customers where CustomerID = @id", 9000)};
  FxProcedure numbered;
  numbered.text = {"NumProc", "dbo", "create procedure NumProc;1 as select 1"};
  numbered.members = {"create procedure NumProc;2 as select 2"};
  // NumProc has two numbered members, so its rows carry numbers 1 and 2 with MaxNumber 2.
  // GetCustomer spans three pieces, all with number 1.
  s.procedures = {numbered, getCustomer};

  FxFunction total;
  total.text = {"fnTotal", "dbo", "create function dbo.fnTotal(@id int) returns int as\r\nbegin return (select 1) end"};
  FxFunction ordersOf;
  ordersOf.kind = "TF";
  ordersOf.text = {"fnOrders", "dbo",
                   "create function dbo.fnOrders() returns @t table (n int check (n > 0), Total amount) as\r\nbegin "
                   "insert @t select OrderID, Total from dbo.Orders return end"};
  ordersOf.columns = {Col("n", "int"), Col("Total", "amount")};
  FxFunction inlineFn;
  inlineFn.kind = "IF";
  inlineFn.text = {"fnCustomers", "dbo", "create function dbo.fnCustomers() returns table as return select Name from dbo.Customers"};
  inlineFn.columns = {Col("Name", "nvarchar", 50, false)};
  inlineFn.columns[0].collation = coll;
  s.functions = {total, ordersOf, inlineFn};

  s.rules = {{"r_status", "dbo", "create rule r_status as @s in ('A', 'B')", false, 1, 37100.25},
             {"r_phone", "dbo", "create rule r_phone as @p like '[0-9]%'", true, 2, 37200.75}};
  s.defaults = {{"d_region", "dbo", "create default d_region as 'north'", false, 4, 37300.5},
                {"d_zero", "dbo", "create default d_zero as 0", false, 5, 37400.5}};
  s.userTypes = {{"phone", "dbo", "varchar", 20, 0, 0, true, "r_phone", ""},
                 {"amount", "dbo", "decimal", 9, 12, 2, false, "", "d_zero"}};
  // Both bindings are direct. The builder adds the r_phone row for Customers.Phone through its
  // user type.
  s.ruleBindings = {{"r_status", "dbo", "Customers", "dbo", "Status"}, {"r_status", "dbo", "Orders", "dbo", "State"}};
  s.defaultBindings = {{"d_region", "dbo", "Customers", "dbo", "Region"}};
  s.permissions = {{"Customers", "dbo", "U", "SELECT", "GRANT", "ann"},
                   {"Customers", "dbo", "U", "UPDATE", "GRANT", "bob", "dbo", std::string("Name")},
                   {"Customers", "dbo", "U", "UPDATE", "GRANT", "bob", "dbo", std::string("Region")},
                   {"GetCustomer", "dbo", "P", "EXECUTE", "DENY", "ann"}};
  // "Lost" names a table the schema does not hold, so the extended properties include one that
  // matches no object.
  s.extendedProperties = {
      {"MS_Description", "Our customers", "USER", "dbo", "TABLE", "Customers", "", "", 3},
      {"MS_Description", "Customer's name", "USER", "dbo", "TABLE", "Customers", "COLUMN", "Name", 4},
      {"Note", "by region", "USER", "dbo", "TABLE", "Customers", "INDEX", "IX_Customers_Region", 6},
      {"Owner", "Bob", "USER", "bob", "", "", "", "", 2},
      {"Lost", "gone", "USER", "dbo", "TABLE", "NoSuchTable", "", "", 3}};
  // The last entry likewise depends on a table that does not exist in the schema.
  s.dependencies = {{"vCustomerOrders", "dbo", "Customers", "dbo", true},
                    {"vCustomerOrders", "dbo", "Orders", "dbo", true},
                    {"fnOrders", "dbo", "Orders", "dbo", false},
                    {"vCustomerOrders", "dbo", "NoSuchTable", "dbo", true}};
  // Runs last, so function definitions above are written for every branch but kept only for 2000
  // at a level above 70.
  if (!is2000 || level <= 70) s.functions.clear();
  return s;
}

}  // namespace dbv::testing
