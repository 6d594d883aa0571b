/*
 * Generates two versions of a large synthetic schema from a deterministic hash of each object's
 * index, so the same shape always yields the same schemas. ChangeOf decides whether and how each
 * table differs. SyntheticSchema builds the target with plain tables and the source with the
 * changes, then adds views and procedures over even-indexed tables. WriteSchemaFileOf reads such a
 * schema through a fake connection into a schema file.
 */
#include "synthetic_schema.h"

#include <cstdint>
#include <cstdio>

#include "fake_connection.h"
#include "reader/database.h"

namespace dbv::testing {

namespace {

const char* const kCollation = "SQL_Latin1_General_CP1_CI_AS";

// What a changed table looks like in version 2.
enum class TableChange { None, WiderColumn, AddedColumn, OtherDefault, WiderIndex, SourceOnly, TargetOnly };

// Deterministic: the same index and salt always give the same 32-bit value. Different salts give
// one index separate draws for whether it changes, how, and whether its view or procedure changes.
std::uint32_t Mix(std::uint32_t value, std::uint32_t salt) {
  std::uint64_t x = (static_cast<std::uint64_t>(value) << 32 | salt) + 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>(x ^ (x >> 31));
}

// Mix modulo 100 lies in 0..99, so changedPercent 0 changes nothing and 100 changes every object.
bool Changed(const SyntheticShape& shape, int index, std::uint32_t salt) {
  return static_cast<int>(Mix(static_cast<std::uint32_t>(index), salt) % 100) < shape.changedPercent;
}

// Tables of odd index may exist on one side only; foreign keys, views and
// procedures refer to tables of even index, which both sides have.
TableChange ChangeOf(const SyntheticShape& shape, int index) {
  if (!Changed(shape, index, 1)) return TableChange::None;
  // kind 0..5 maps to WiderColumn..TargetOnly after the +1. An even index folds 4 or 5 down to 0
  // or 1, so kind 5 on index 2 becomes AddedColumn.
  int kind = static_cast<int>(Mix(static_cast<std::uint32_t>(index), 2) % 6);
  if (index % 2 == 0 && kind >= 4) kind -= 4;
  return static_cast<TableChange>(kind + 1);
}

// Zero-pads the index to five digits, so prefix Tbl with index 7 gives Tbl00007.
std::string Numbered(const char* prefix, int index) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%05d", prefix, index);
  return text;
}

FxColumn Col(std::string name, std::string type, int length, bool nullable) {
  FxColumn c;
  c.name = std::move(name);
  c.type = std::move(type);
  c.length = length;
  c.nullable = nullable;
  // Only varchar and nvarchar get the collation; char and every other type keep none.
  if (c.type == "varchar" || c.type == "nvarchar") c.collation = kCollation;
  return c;
}

FxColumn Amount() {
  FxColumn amount = Col("amount", "decimal", 0, false);
  amount.precision = 12;
  amount.scale = 2;
  return amount;
}

FxTable Table(int index, TableChange change) {
  const std::string name = Numbered("Tbl", index);
  FxTable t;
  t.name = name;
  FxColumn created = Col("created", "datetime", 0, false);
  created.defaultConstraint = "DF_" + name + "_created";
  created.defaultText = change == TableChange::OtherDefault ? "(getutcdate())" : "(getdate())";
  t.columns = {Col("id", "int", 0, false),
               Col("parent_id", "int", 0, true),
               Col("code", "varchar", 20, false),
               Col("name", "nvarchar", 100, true),
               Amount(),
               created,
               Col("flag", "bit", 0, false),
               Col("note", "varchar", change == TableChange::WiderColumn ? 400 : 200, true)};
  // AddedColumn appends a ninth column, extra, after the eight shared ones.
  if (change == TableChange::AddedColumn) t.columns.push_back(Col("extra", "int", 0, true));
  FxIndex key;
  key.name = "PK_" + name;
  key.columns = {"id"};
  key.primary = key.unique = key.clustered = true;
  FxIndex byCode;
  byCode.name = "IX_" + name + "_code";
  byCode.columns = {"code"};
  if (change == TableChange::WiderIndex) byCode.columns.push_back("name");
  t.indexes = {key, byCode};
  // The parent always has an even index no larger than this one. Index 1 or 2 gives Tbl00000, 3 or
  // 4 gives Tbl00002, and table 0 refers to itself, so every key targets a table both versions
  // have.
  const std::string parent = Numbered("Tbl", index == 0 ? 0 : (index - 1) / 2 * 2);
  t.foreignKeys = {{"FK_" + name + "_parent", {"parent_id"}, parent, "dbo", {"id"}}};
  return t;
}

FxView View(int index, bool changed) {
  // View i and procedure i read table 2i, which is even and below shape.tables, so both versions
  // contain it.
  const std::string table = Numbered("Tbl", 2 * index);
  FxView v;
  v.text = {Numbered("vTbl", index), "dbo",
            "create view dbo." + Numbered("vTbl", index) + " as\r\nselect t.id, t.code, t.name" +
                (changed ? ", t.amount" : "") + "\r\nfrom dbo." + table + " t\r\nwhere t.flag = 1"};
  v.text.status = 0x60000000;
  v.columns = {Col("id", "int", 0, false), Col("code", "varchar", 20, false), Col("name", "nvarchar", 100, true)};
  if (changed) v.columns.push_back(Amount());
  return v;
}

FxProcedure Procedure(int index, bool changed) {
  const std::string table = Numbered("Tbl", 2 * index);
  FxProcedure p;
  p.text = {Numbered("pTbl", index), "dbo",
            "create procedure dbo." + Numbered("pTbl", index) + " @id int as\r\nselect id, code, name, amount from dbo." +
                table + " where id = @id" + (changed ? "\r\norder by code" : "")};
  p.text.status = 0x60000000;
  return p;
}

FxSchema Base() {
  FxSchema s;
  s.databaseName = "[synthetic]";
  s.version = "8.00.760";
  s.level = 80;
  s.machineName = "SYNTHSRV";
  s.options = {{"textsize", "2147483647"}, {"ansi_padding", "SET"}, {"ansi_warnings", "SET"},
               {"ansi_nulls", "SET"}, {"quoted_identifier", "SET"}, {"concat_null_yields_null", "SET"}};
  s.users = {{"dbo", "", false, 0x01, 0, {}}};
  s.fileGroups = {{"PRIMARY", {{"synthetic_data", "C:\\MSSQL\\Data\\synthetic.mdf", 512, -1, 10, true}}}};
  return s;
}

}  // namespace

FxSchema SyntheticSchema(const SyntheticShape& shape, int version) {
  // Only version 2 is the source; every other value builds the target.
  const bool source = version == 2;
  FxSchema s = Base();
  for (int i = 0; i < shape.tables; ++i) {
    const TableChange change = ChangeOf(shape, i);
    if (change == TableChange::SourceOnly && !source) continue;
    if (change == TableChange::TargetOnly && source) continue;
    // The target always gets unchanged tables, so a table differs only where the source applies
    // its change.
    s.tables.push_back(Table(i, source ? change : TableChange::None));
  }
  for (int i = 0; i < shape.tables / 2; ++i) {
    s.views.push_back(View(i, source && Changed(shape, i, 3)));
    s.procedures.push_back(Procedure(i, source && Changed(shape, i, 4)));
    const std::string table = Numbered("Tbl", 2 * i);
    s.dependencies.push_back({s.views.back().text.name, "dbo", table, "dbo", false});
    s.dependencies.push_back({s.procedures.back().text.name, "dbo", table, "dbo", false});
  }
  return s;
}

void WriteSchemaFileOf(const FxSchema& schema, const std::string& path) {
  FakeConnection connection;
  ServeSchema(connection, schema);
  TSQLDatabase db("SYNTHSRV", &connection, schema.databaseName);
  // The read mode and schema file name are set before ReadSchema, the call that performs the read.
  db.SetReadMode(rmServerToFile);
  db.SetSchemaFileName(path);
  db.ReadSchema();
}

}  // namespace dbv::testing
