/*
 * Builds the two versions of an example shop database as FxSchema values. Base supplies the
 * server, options, users and file group that both share. The table, view and procedure builders
 * take a v2 flag and return the version 2 shape when it is set. ExampleShopV1 and ExampleShopV2
 * assemble these builders, so every difference between the versions comes either from a flag or
 * from objects that only one version lists.
 */
#include "example_schemas.h"

namespace dbv::testing {

const char* const kFxCollation = "SQL_Latin1_General_CP1_CI_AS";

FxColumn FxCol(std::string name, std::string type, int length, bool nullable) {
  FxColumn c;
  c.name = std::move(name);
  c.type = std::move(type);
  c.length = length;
  c.nullable = nullable;
  // Only these four character types get the collation; all other types keep their default.
  if (c.type == "varchar" || c.type == "nvarchar" || c.type == "char" || c.type == "nchar") c.collation = kFxCollation;
  return c;
}

FxIndex FxPrimaryKey(std::string name, std::vector<std::string> columns) {
  FxIndex ix;
  ix.name = std::move(name);
  ix.columns = std::move(columns);
  // A primary key is also marked unique and clustered.
  ix.primary = true;
  ix.unique = true;
  ix.clustered = true;
  return ix;
}

namespace {

FxColumn Identity(std::string name) {
  FxColumn c = FxCol(std::move(name), "int", 0, false);
  c.identity = {{1, 1}};
  return c;
}

FxColumn Decimal(std::string name, int precision, int scale, bool nullable = true) {
  FxColumn c = FxCol(std::move(name), "decimal", 0, nullable);
  c.precision = precision;
  c.scale = scale;
  return c;
}

FxSchema Base() {
  FxSchema s;
  // The database name is stored with its brackets.
  s.databaseName = "[shop]";
  s.version = "8.00.760";
  s.level = 80;
  s.machineName = "SHOPSRV";
  s.options = {{"textsize", "2147483647"}, {"ansi_padding", "SET"}, {"ansi_warnings", "SET"},
               {"ansi_nulls", "SET"}, {"quoted_identifier", "SET"}, {"concat_null_yields_null", "SET"}};
  s.users = {{"dbo", "", false, 0x01, 0, {}}, {"reporting", "reporting", false, 0x40, 0, {}}};
  s.fileGroups = {{"PRIMARY", {{"shop_data", "C:\\MSSQL\\Data\\shop.mdf", 512, -1, 10, true}}}};
  return s;
}

FxTable Customers(bool v2) {
  FxTable t;
  t.name = "Customers";
  // Version 2 widens Name from varchar(50) to nvarchar(100) and adds IsActive with a named default
  // constraint.
  t.columns = {Identity("CustomerID"), FxCol("Name", v2 ? "nvarchar" : "varchar", v2 ? 100 : 50, false),
               FxCol("Email", "varchar", 100), FxCol("Region", "varchar", 10)};
  if (v2) {
    FxColumn active = FxCol("IsActive", "bit", 0, false);
    active.defaultConstraint = "DF_Customers_IsActive";
    active.defaultText = "(1)";
    t.columns.push_back(active);
  }
  t.indexes = {FxPrimaryKey("PK_Customers", {"CustomerID"})};
  return t;
}

FxTable Products(bool v2) {
  FxTable t;
  t.name = "Products";
  t.columns = {Identity("ProductID"), FxCol("Name", "nvarchar", 80, false),
               v2 ? Decimal("Price", 10, 2, false) : FxCol("Price", "money", 0, false), FxCol("Stock", "int")};
  t.indexes = {FxPrimaryKey("PK_Products", {"ProductID"})};
  return t;
}

FxTable Orders(bool v2) {
  FxTable t;
  t.name = "Orders";
  t.columns = {Identity("OrderID"), FxCol("CustomerID", "int", 0, false), FxCol("OrderDate", "datetime", 0, false)};
  t.indexes = {FxPrimaryKey("PK_Orders", {"OrderID"})};
  // Orders.CustomerID references dbo.Customers.CustomerID.
  t.foreignKeys = {{"FK_Orders_Customers", {"CustomerID"}, "Customers", "dbo", {"CustomerID"}}};
  if (v2)
    t.triggers = {{"tr_Orders_Insert", "dbo",
                   "create trigger tr_Orders_Insert on dbo.Orders for insert as\r\n"
                   "update o set OrderDate = getdate()\r\nfrom dbo.Orders o join inserted i on i.OrderID = o.OrderID"}};
  // The status is set only after the trigger list has been filled, because element 0 exists only
  // then.
  if (v2) t.triggers[0].status = 0x60000000;
  return t;
}

FxTable LegacyNotes() {
  FxTable t;
  t.name = "LegacyNotes";
  t.columns = {FxCol("NoteID", "int", 0, false), FxCol("Text", "varchar", 255)};
  return t;
}

FxTable OrderLines() {
  FxTable t;
  t.name = "OrderLines";
  t.columns = {FxCol("OrderID", "int", 0, false), FxCol("ProductID", "int", 0, false), FxCol("Qty", "int", 0, false),
               FxCol("Amount", "amount")};
  t.indexes = {FxPrimaryKey("PK_OrderLines", {"OrderID", "ProductID"})};
  t.foreignKeys = {{"FK_OrderLines_Orders", {"OrderID"}, "Orders", "dbo", {"OrderID"}},
                   {"FK_OrderLines_Products", {"ProductID"}, "Products", "dbo", {"ProductID"}}};
  t.checks = {{"CK_OrderLines_Qty", "dbo", "([Qty] > 0)"}};
  return t;
}

FxView OrderSummary(bool v2) {
  FxView v;
  // Version 2 adds a Total subquery over OrderLines, which matches the Total column below and the
  // extra dependency in ExampleShopV2.
  v.text = {"vOrderSummary", "dbo",
            v2 ? "create view dbo.vOrderSummary as\r\nselect c.Name, o.OrderID, o.OrderDate,\r\n"
                 "  (select sum(l.Amount) from dbo.OrderLines l where l.OrderID = o.OrderID) as Total\r\n"
                 "from dbo.Customers c join dbo.Orders o on o.CustomerID = c.CustomerID"
               : "create view dbo.vOrderSummary as\r\nselect c.Name, o.OrderID, o.OrderDate\r\n"
                 "from dbo.Customers c join dbo.Orders o on o.CustomerID = c.CustomerID"};
  v.text.status = 0x60000000;
  v.columns = {FxCol("Name", v2 ? "nvarchar" : "varchar", v2 ? 100 : 50, false), FxCol("OrderID", "int", 0, false),
               FxCol("OrderDate", "datetime", 0, false)};
  if (v2) v.columns.push_back(Decimal("Total", 38, 2));
  return v;
}

FxProcedure CustomerOrders(bool v2) {
  FxProcedure p;
  p.text = {"GetCustomerOrders", "dbo",
            std::string("create procedure dbo.GetCustomerOrders @CustomerID int as\r\n") +
                "select OrderID, OrderDate from dbo.Orders where CustomerID = @CustomerID" +
                (v2 ? "\r\norder by OrderDate desc" : "")};
  p.text.status = 0x60000000;
  return p;
}

}  // namespace

FxSchema ExampleShopV1() {
  FxSchema s = Base();
  // LegacyNotes exists only in version 1, and OrderLines only in version 2.
  s.tables = {Customers(false), Products(false), Orders(false), LegacyNotes()};
  s.views = {OrderSummary(false)};
  s.procedures = {CustomerOrders(false)};
  s.defaults = {{"d_region", "dbo", "create default d_region as 'north'"}};
  // d_region is bound to Customers.Region in both versions.
  s.defaultBindings = {{"d_region", "dbo", "Customers", "dbo", "Region"}};
  s.dependencies = {{"vOrderSummary", "dbo", "Customers", "dbo", false},
                    {"vOrderSummary", "dbo", "Orders", "dbo", false}};
  return s;
}

FxSchema ExampleShopV2() {
  FxSchema s = Base();
  s.tables = {Customers(true), Products(true), Orders(true), OrderLines()};
  s.views = {OrderSummary(true)};
  s.procedures = {CustomerOrders(true)};
  s.rules = {{"r_positive", "dbo", "create rule r_positive as @value >= 0"}};
  s.defaults = {{"d_region", "dbo", "create default d_region as 'north'"},
                {"d_zero", "dbo", "create default d_zero as 0"}};
  s.userTypes = {{"amount", "dbo", "decimal", 9, 12, 2, true, "", ""}};
  // Version 2 adds a rule and a second default, both bound to Products.Stock.
  s.ruleBindings = {{"r_positive", "dbo", "Products", "dbo", "Stock"}};
  s.defaultBindings = {{"d_region", "dbo", "Customers", "dbo", "Region"}, {"d_zero", "dbo", "Products", "dbo", "Stock"}};
  s.permissions = {{"vOrderSummary", "dbo", "V", "SELECT", "GRANT", "reporting"}};
  s.extendedProperties = {{"MS_Description", "People and firms that order from us", "USER", "dbo", "TABLE",
                           "Customers", "", "", 3}};
  // Each table the view reads is listed; version 2 adds OrderLines for the Total subquery.
  s.dependencies = {{"vOrderSummary", "dbo", "Customers", "dbo", false},
                    {"vOrderSummary", "dbo", "Orders", "dbo", false},
                    {"vOrderSummary", "dbo", "OrderLines", "dbo", false}};
  return s;
}

}  // namespace dbv::testing
