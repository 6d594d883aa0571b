// Small schema pairs, each showing one way a script could fail on the server
// or leave what it claims to fix: the script verifies, and holds (or lacks)
// the lines written by hand below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/example_schemas.h"
#include "verify_fixture.h"

namespace dbv::testing {
namespace {

FxSchema Base(const std::string& version = "8.00.194", int level = 80) {
  FxSchema s;
  s.databaseName = "[shop]";
  s.version = version;
  s.level = level;
  s.options = {{"ansi_padding", "SET"}, {"ansi_warnings", "SET"}, {"ansi_nulls", "SET"}, {"quoted_identifier", "SET"}};
  s.users = {{"dbo", "", false, 0x01, 0, {}}, {"sales", "sales", false, 0, 0, {}}};
  s.fileGroups = {{"PRIMARY", {{"shop_data", "d:\\shop.mdf", 512, -1, 10, true}}},
                  {"ARCHIVE", {{"shop_archive", "d:\\shop_archive.ndf", 512, -1, 10, true}}}};
  s.selectIntoBulkCopy = level > 70;
  return s;
}

FxTable Table(const std::string& name, std::vector<FxColumn> columns) {
  FxTable t;
  t.name = name;
  t.columns = std::move(columns);
  t.indexes = {FxPrimaryKey("PK_" + name, {t.columns.front().name})};
  return t;
}

ComparisonOptions AllScriptOptions() {
  ComparisonOptions options = DefaultComparisonOptions();
  for (int i = 0; i < kScriptOptionCount; ++i) options.ScriptOptions.Include(static_cast<TScriptOption>(i));
  return options;
}

struct FaultCase {
  const char* name;
  std::function<FxSchema()> source, target;
  std::function<ComparisonOptions()> options;
  std::vector<std::string> present;  // lines the script holds, in this order
  std::vector<std::string> absent;   // lines it must not hold
};

std::vector<FaultCase> Cases() {
  std::vector<FaultCase> cases;

  // A default bound to a user type goes: it is unbound from the type first.
  cases.push_back({"default bound to a user type",
                   [] {
                     FxSchema s = Base();
                     s.userTypes = {{"kind", "dbo", "int", 4, 10, 0, true, "", ""}};
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false), FxCol("K", "kind")})};
                     return s;
                   },
                   [] {
                     FxSchema s = Base();
                     s.defaults = {{"d_old", "dbo", "create default d_old as 1"}};
                     s.userTypes = {{"kind", "dbo", "int", 4, 10, 0, true, "", "d_old"}};
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false), FxCol("K", "kind")})};
                     return s;
                   },
                   AllScriptOptions,
                   {"exec sp_unbindefault kind", "drop default [dbo].[d_old]"},
                   {}});

  // A table dropped for good takes its permissions with it: none is restored.
  cases.push_back({"permission of a table dropped for good",
                   [] {
                     FxSchema s = Base();
                     s.tables = {Table("Kept", {FxCol("Id", "int", 0, false)})};
                     return s;
                   },
                   [] {
                     FxSchema s = Base();
                     s.tables = {Table("Kept", {FxCol("Id", "int", 0, false)}),
                                 Table("Gone", {FxCol("Id", "int", 0, false)})};
                     s.permissions = {{"Gone", "dbo", "U", "SELECT", "GRANT", "sales"}};
                     return s;
                   },
                   AllScriptOptions,
                   {"drop table [dbo].[Gone]"},
                   {" on [dbo].[Gone] to [sales]"}});

  // A view of the target alone that the options leave alone stays, also when
  // a function it names differs and is left alone too.
  cases.push_back({"view left alone over a function left alone",
                   [] {
                     FxSchema s = Base();
                     s.functions = {{{"fnRate", "dbo", "create function dbo.fnRate() returns int as begin return 2 end"}}};
                     return s;
                   },
                   [] {
                     FxSchema s = Base();
                     s.functions = {{{"fnRate", "dbo", "create function dbo.fnRate() returns int as begin return 1 end"}}};
                     FxView v;
                     v.text = {"vRate", "dbo", "create view dbo.vRate as select dbo.fnRate() as Rate"};
                     v.columns = {FxCol("Rate", "int")};
                     s.views = {v};
                     return s;
                   },
                   DefaultComparisonOptions,
                   {},
                   {"drop view [dbo].[vRate]", "create view dbo.vRate as select dbo.fnRate() as Rate"}});

  // A new table whose user type the options leave out is not created.
  cases.push_back({"table whose user type is left out",
                   [] {
                     FxSchema s = Base();
                     s.userTypes = {{"sku", "dbo", "varchar", 12, 12, 0, true, "", ""}};
                     s.tables = {Table("Items", {FxCol("Id", "int", 0, false), FxCol("Sku", "sku")})};
                     return s;
                   },
                   [] { return Base(); },
                   [] {
                     ComparisonOptions options = AllScriptOptions();
                     options.ScriptOptions.Exclude(TScriptOption::soScriptUDTs);
                     return options;
                   },
                   {},
                   {"create table [dbo].[Items] ("}});

  // Without filegroup awareness a rebuilt table and its key stay where the
  // target kept them.
  cases.push_back({"rebuilt table on its filegroup",
                   [] {
                     FxSchema s = Base();
                     FxTable t = Table("T", {FxCol("Id", "int", 0, false), FxCol("Extra", "int")});
                     t.fileGroup = "PRIMARY";
                     s.tables = {t};
                     return s;
                   },
                   [] {
                     FxSchema s = Base();
                     FxTable t = Table("T", {FxCol("Id", "int", 0, false)});
                     t.fileGroup = "ARCHIVE";
                     t.indexes[0].fileGroup = "ARCHIVE";
                     s.tables = {t};
                     return s;
                   },
                   AllScriptOptions,
                   {"create table [dbo].[T] (", ") on [ARCHIVE]", "  constraint [PK_T] primary key clustered",
                    "on [ARCHIVE]"},
                   {}});

  // A 7.0 target gets its select into/bulkcopy option back when no table is
  // rebuilt.
  cases.push_back({"bulk copy switched back on 7.0",
                   [] {
                     FxSchema s = Base("7.00.623", 70);
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false)})};
                     s.procedures = {{{"p", "dbo", "create procedure p as select 2"}}};
                     return s;
                   },
                   [] {
                     FxSchema s = Base("7.00.623", 70);
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false)})};
                     s.procedures = {{{"p", "dbo", "create procedure p as select 1"}}};
                     return s;
                   },
                   AllScriptOptions,
                   {"sp_dboption 'shop', 'select into/bulkcopy', true", "create procedure p as select 2",
                    "sp_dboption 'shop', 'select into/bulkcopy', false"},
                   {}});

  // A rule bound to a rebuilt table's column is bound again once the rows are
  // back: bound before, it would check them and fail the copy for the rows
  // that break it.
  cases.push_back({"rule bound to a rebuilt table's column",
                   [] {
                     FxSchema s = Base();
                     s.rules = {{"r_code", "dbo", "create rule r_code as @c like '[A-Z]%'"}};
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false), FxCol("Code", "varchar", 10),
                                             FxCol("Added", "int")})};
                     s.ruleBindings = {{"r_code", "dbo", "T", "dbo", "Code"}};
                     return s;
                   },
                   [] {
                     FxSchema s = Base();
                     s.rules = {{"r_code", "dbo", "create rule r_code as @c like '[A-Z]%'"}};
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false), FxCol("Code", "varchar", 10)})};
                     s.ruleBindings = {{"r_code", "dbo", "T", "dbo", "Code"}};
                     return s;
                   },
                   AllScriptOptions,
                   {"insert into [dbo].[T] (", "from _TmpTable_1", "exec sp_bindrule '[r_code]', '[T].[Code]'"},
                   {}});

  // A proposed value that narrows a column says what it cuts.
  cases.push_back({"narrowing value",
                   [] {
                     FxSchema s = Base();
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false), FxCol("Name", "varchar", 40, false)})};
                     return s;
                   },
                   [] {
                     FxSchema s = Base();
                     s.tables = {Table("T", {FxCol("Id", "int", 0, false), FxCol("Name", "varchar", 50, false)})};
                     return s;
                   },
                   AllScriptOptions,
                   {"-- Values this copy may lose:",
                    "--   [Name] [varchar](50) not null -> [varchar](40) not null: values longer than 40 characters are cut",
                    "  Convert([varchar](40), [Name])"},
                   {}});
  return cases;
}

class ScriptFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ScriptFault, IsMendedAndTheScriptVerifies) {
  const FaultCase& c = GetParam();
  const FxSchema source = c.source();
  const FxSchema target = c.target();
  const VerifiedScript run = BuildAndVerify(source, &target, c.options());
  ASSERT_TRUE(run.built);
  EXPECT_TRUE(run.report.Passed()) << ReportText(run) << LinesText(run.script);
  auto at = run.script.begin();
  for (const std::string& line : c.present) {
    at = std::find(at, run.script.end(), line);
    EXPECT_NE(at, run.script.end()) << "missing or out of order: " << line << "\n" << LinesText(run.script);
    if (at == run.script.end()) break;
  }
  for (const std::string& line : c.absent)
    EXPECT_EQ(std::find(run.script.begin(), run.script.end(), line), run.script.end())
        << "unexpected: " << line << "\n" << LinesText(run.script);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ScriptFault, ::testing::ValuesIn(Cases()), [](const auto& param) {
  std::string name = param.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The rule bound after the copy back checks none of the rows copied: the
// ledger has nothing to say.
TEST(ScriptFault, RuleBoundAfterTheCopyBackFailsNoRow) {
  const auto cases = Cases();
  const auto c = std::find_if(cases.begin(), cases.end(),
                              [](const FaultCase& f) { return std::string(f.name) == "rule bound to a rebuilt table's column"; });
  ASSERT_NE(c, cases.end());
  const FxSchema source = c->source();
  const FxSchema target = c->target();
  const VerifiedScript run = BuildAndVerify(source, &target, c->options());
  EXPECT_TRUE(run.report.Applied.Data.empty()) << ReportText(run);
}

// The data report names what a narrowing value cuts, where it goes.
TEST(ScriptFault, NarrowingValueIsInTheDataReport) {
  const auto cases = Cases();
  const FaultCase& c = cases.back();
  const FxSchema source = c.source();
  const FxSchema target = c.target();
  const VerifiedScript run = BuildAndVerify(source, &target, c.options());
  ASSERT_EQ(run.report.Applied.Data.size(), 1u) << ReportText(run);
  const TDataNote& note = run.report.Applied.Data[0];
  EXPECT_EQ(note.Effect, TDataEffect::ValuesMayBeCut);
  EXPECT_EQ(note.Table, "[dbo].[T]");
  EXPECT_EQ(note.Column, "Name");
  EXPECT_EQ(note.Detail, "converted to varchar(40): values longer than 40 characters are cut");
}

}  // namespace
}  // namespace dbv::testing
