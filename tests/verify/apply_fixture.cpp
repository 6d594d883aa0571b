/*
 * Provides the catalog that the apply tests start from and the helper that runs a script against
 * it. SmallCatalog fills server settings, users, logins, file groups, a user type with its bound
 * default, a rule, two tables with row sources, a schema-bound view, a procedure, a dependency, a
 * permission and an extended property. ApplyTo copies that catalog, runs a TScriptApplier over the
 * script, finishes with the list of kept tables and hands back the notes and, on request, the
 * changed catalog.
 */
#include "apply_fixture.h"

namespace dbv::testing {
namespace {

// Sets TypeName and SqlTypeName to the same name; a column of a user type overrides SqlTypeName
// afterwards, as Kind does.
TCatalogColumn Column(std::string name, std::string type, int dataType, int precision, int length, bool nullable) {
  TCatalogColumn c;
  c.Name = std::move(name);
  c.TypeName = c.SqlTypeName = std::move(type);
  c.DataType = dataType;
  c.Precision = precision;
  c.Length = length;
  c.Nullable = nullable;
  return c;
}

// Each column, keyed by its lower-case name, maps to itself with its other two fields left empty,
// so the table's rows start as its own.
TRowSource OwnRows(const TCatalogTable& table) {
  TRowSource rows{table.Name.Text(), {}};
  for (const TCatalogColumn& c : table.Columns) rows.Columns[AnsiLower(c.Name)] = {c.Name, "", ""};
  return rows;
}

}  // namespace

// The sqlServer7 flag switches the version text, compatibility level, collation (empty on 7.0) and
// SELECT INTO bulk copy together.
TSchemaCatalog SmallCatalog(bool sqlServer7) {
  TSchemaCatalog c;
  c.Server.DatabaseName = "[shop]";
  c.Server.VersionText = sqlServer7 ? "7.00.623" : "8.00.194";
  c.Server.CompatibilityLevel = sqlServer7 ? 70 : 80;
  c.Server.Collation = sqlServer7 ? "" : "SQL_Latin1_General_CP1_CI_AS";
  c.Server.SelectIntoBulkCopy = !sqlServer7;
  c.Server.CurrentUser = "dbo";
  c.Server.UserOptions = 0x30;  // quoted_identifier and ansi_nulls on
  c.Users = {{"dbo", "sa", false, 0x01, 0, {"sysadmin"}}, {"sales", "sales", false, 0, 0, {}}};
  c.Logins = {"sa", "sales"};
  c.FileGroups = {{"PRIMARY", {{"shop_data", "d:\\shop.mdf", 128, -1, 10, true}}}, {"ARCHIVE", {}}};

  c.UserTypes = {{{"dbo", "kind"}, "int", 4, 10, 0, true, {}, {"dbo", "d_zero"}}};
  c.Rules = {{{"dbo", "r_code"}, {"create rule r_code as @c like '[A-Z]%'", false, 0, 0, 37000}}};
  c.Defaults = {{{"dbo", "d_zero"}, {"create default d_zero as 0", false, 0, 0, 37000}}};

  TCatalogTable parent;
  parent.Name = {"dbo", "Parent"};
  // NextId is bumped after each use, so the tables and modules get distinct ids in creation order.
  parent.Id = c.NextId++;
  TCatalogColumn id = Column("Id", "int identity", 4, 10, 4, false);
  id.IdentitySeed = id.IdentityIncrement = 1;
  TCatalogColumn name = Column("Name", "varchar", 12, 50, 50, false);
  name.Collation = c.Server.Collation;
  TCatalogColumn code = Column("Code", "varchar", 12, 10, 10, true);
  code.Collation = c.Server.Collation;
  code.Rule = {"dbo", "r_code"};
  TCatalogColumn kind = Column("Kind", "kind", 4, 10, 4, true);
  kind.SqlTypeName = "int";
  kind.Default = {"dbo", "d_zero"};
  // Marks Kind's default as coming from the user type; the rebuild test expects a recreated Kind
  // column to take d_zero from the type again.
  kind.DefaultFromType = true;
  parent.Columns = {id, name, code, kind};
  parent.Indexes = {{"PK_Parent", ckPrimaryKey, true, 0, false, "PRIMARY", {"Id"}}};
  parent.FileGroup = "PRIMARY";
  // Built after Columns is assigned, because OwnRows reads the columns.
  parent.Rows = OwnRows(parent);

  TCatalogTable child;
  child.Name = {"dbo", "Child"};
  child.Id = c.NextId++;
  child.Columns = {Column("Id", "int", 4, 10, 4, false), Column("ParentId", "int", 4, 10, 4, false)};
  child.ForeignKeys = {{"FK_Child_Parent", {"ParentId"}, {"dbo", "Parent"}, {"Id"}, false, false, false, false}};
  child.FileGroup = "ARCHIVE";
  child.Rows = OwnRows(child);
  c.Tables = {parent, child};

  TCatalogModule view;
  view.Kind = TModuleKind::View;
  view.Name = {"dbo", "vParent"};
  view.Id = c.NextId++;
  view.Text = {"create view dbo.vParent with schemabinding as select Id, Name from dbo.Parent", false, 0, 0, 37000};
  view.SchemaBound = true;
  TCatalogModule procedure;
  procedure.Kind = TModuleKind::Procedure;
  procedure.Name = {"dbo", "pParent"};
  procedure.Id = c.NextId++;
  procedure.Text = {"create procedure dbo.pParent as select * from dbo.Parent", false, 0, 0, 37000};
  c.Modules = {view, procedure};
  c.Dependencies = {{{"dbo", "vParent"}, {"dbo", "Parent"}, true}};
  // The one permission, SELECT on Parent for sales, is what the grant and rename tests change.
  c.Permissions = {{{"dbo", "Parent"}, "", "SELECT", "GRANT", "sales"}};
  c.Properties = {{"MS_Description", "Parents", "USER", "dbo", "TABLE", "Parent", "", "", 3}};
  return c;
}

TApplyResult ApplyTo(const TSchemaCatalog& catalog, const std::string& script, TSchemaCatalog* after,
                     const std::vector<TCatalogName>& keptTables) {
  // The copy keeps the caller's catalog unchanged, so the same SmallCatalog can feed several
  // scripts.
  TSchemaCatalog copy = catalog;
  TScriptApplier applier(copy);
  applier.ApplyScript(script);
  // Finish comes after the whole script, since kept tables decide whether lost rows count as
  // expected.
  TApplyResult result = applier.Finish(keptTables);
  if (after) *after = std::move(copy);
  return result;
}

}  // namespace dbv::testing
