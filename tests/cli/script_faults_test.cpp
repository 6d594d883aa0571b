// Scripts of the fixture pairs that once failed on the server or lost
// objects, each checked for the statements that must and must not appear
// (written by hand) and for what the command says on standard error. Every
// script is also parsed with tools/tsql-check (all of them in one run, when
// the suite ends).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "model/options.h"
#include "support/example_schemas.h"
#include "support/script_pairs.h"
#include "tsql_check.h"

namespace dbv::cli {
namespace {

namespace fs = std::filesystem;
using dbv::testing::FxSchema;
using testing::RunCliArgs;

// The default script options with the named ones set ("+name") or cleared ("-name").
std::string ScriptOptions(const std::vector<std::string>& edits) {
  // Starts from the default options, then applies each edit in turn, so a later edit of the same
  // option wins.
  TScriptOptions set = DefaultScriptOptions();
  for (const std::string& edit : edits) {
    // The first character is the sign and the rest is the option name, so each edit must be
    // non-empty; for example "+soDropNonExistingTables" parses "soDropNonExistingTables".
    const TScriptOptions named = ParseScriptOptions(edit.substr(1));
    // Walks every option and includes or excludes each one the parsed set contains; any sign other
    // than '+' clears.
    for (int i = 0; i < kScriptOptionCount; ++i)
      if (named.Contains(static_cast<TScriptOption>(i)))
        edit[0] == '+' ? set.Include(static_cast<TScriptOption>(i)) : set.Exclude(static_cast<TScriptOption>(i));
  }
  // The member list is the text the --script-options argument takes.
  return ToMemberList(set);
}

// One pair of schemas run through the script command, with what the script file and standard error
// must hold.
struct FaultCase {
  std::string name;
  // Builders rather than values, so each test writes schemas built fresh for it.
  std::function<FxSchema()> source;
  std::function<FxSchema()> target;
  std::vector<std::string> arguments;
  // Matched in sequence: each line is searched for only after the previous one's match.
  std::vector<std::string> present;       // lines that must appear, in this order
  std::vector<std::string> absent;        // lines that must not appear
  // Whole lines of standard error; "{file}" in one stands for the script's output path.
  std::vector<std::string> errorLines;    // lines standard error must hold
  // The exit status the command must give; 0 unless a case sets it, as the --strict case does with
  // 4.
  int status = 0;
};

// The sample without its table dbo.Customers.
FxSchema WithoutCustomers() {
  FxSchema schema = dbv::testing::Sample2000();
  // Removes only the table with both that name and the dbo owner.
  std::erase_if(schema.tables, [](const auto& t) { return t.name == "Customers" && t.owner == "dbo"; });
  // Orders loses all its foreign keys, not only the one to Customers.
  dbv::testing::TableOf(schema, "Orders").foreignKeys.clear();
  // Bindings, permissions and extended properties below are matched by table name alone, whatever
  // their owner, so nothing is left pointing at the removed table.
  const auto onCustomers = [](const auto& item) { return item.table == "Customers"; };
  std::erase_if(schema.ruleBindings, onCustomers);
  std::erase_if(schema.defaultBindings, onCustomers);
  std::erase_if(schema.permissions, [](const auto& p) { return p.object == "Customers"; });
  std::erase_if(schema.extendedProperties, [](const auto& p) { return p.level1name == "Customers"; });
  return schema;
}

std::vector<FaultCase> Cases() {
  using dbv::testing::ExampleShopV1;
  using dbv::testing::ExampleShopV2;
  // The flag picks between the two versions of the pubs-like schema; the true one is the source of
  // the two cases that use them.
  const auto pubs = [] { return dbv::testing::PubsLike(true); };
  const auto pubsBefore = [] { return dbv::testing::PubsLike(false); };
  // Built once and shared by the cases that only need tables dropped and rebuilt.
  const std::string dropTables = ScriptOptions({"+soDropNonExistingTables"});
  return {
      {"rebuilt-tables-get-their-keys-back",
       ExampleShopV2,
       ExampleShopV1,
       {"--script-options", dropTables, "--recommend-values"},
       {"alter table [dbo].[Orders]", "  drop constraint [FK_Orders_Customers]", "drop table [dbo].[Customers]",
        "drop table [dbo].[Products]", "create table [dbo].[Customers] (", "create table [dbo].[Products] (",
        "  constraint [DF_Customers_IsActive] default (1) for [IsActive]", "insert into [dbo].[Customers] (",
        "exec sp_bindefault '[dbo].[d_region]', '[Customers].[Region]'", "  constraint [PK_Customers] primary key clustered", "  constraint [PK_Products] primary key clustered",
        "  constraint [FK_Orders_Customers] foreign key"},
       {},
       {}},
      {"rebuild-without-indexes-names-the-lost-keys",
       ExampleShopV2,
       ExampleShopV1,
       {"--script-options", ScriptOptions({"+soDropNonExistingTables", "-soScriptIndexes"}), "--recommend-values"},
       {"/*", "  The rebuilt tables lose these objects (their kinds are not scripted or they are unticked):",
        "  Primary Key [PK_Customers] of [dbo].[Customers]", "  Primary Key [PK_Products] of [dbo].[Products]", "*/",
        "drop table [dbo].[Customers]"},
       {"  constraint [PK_Customers] primary key clustered", "  constraint [PK_Products] primary key clustered"},
       {"warning: rebuilt tables lose objects", "    Primary Key [PK_Customers] of [dbo].[Customers]"}},
      {"kept-table-gets-no-default-for-a-column-it-lacks",
       ExampleShopV2,
       ExampleShopV1,
       {"--recommend-values"},
       {"create table [dbo].[OrderLines] (", "exec sp_bindefault '[dbo].[d_zero]', '[Products].[Stock]'"},
       {"  constraint [DF_Customers_IsActive] default (1) for [IsActive]", "drop table [dbo].[Customers]"},
       {"3 differing tables left out ([dbo].[Customers], [dbo].[Products], [dbo].[LegacyNotes]): drop option "
        "soDropNonExistingTables is clear",
        "1 differing column default left out ([DF_Customers_IsActive] on [dbo].[Customers]): its table is not "
        "rebuilt: drop option soDropNonExistingTables is clear",
        "1 differing extended property left out ([dbo].[MS_Description] on [dbo].[Customers]): script option "
        "soScriptExtendedProperties is clear",
        "1 differing view left out ([dbo].[vOrderSummary]): drop option soDropNonExistingViews is clear",
        "1 differing stored procedure left out ([dbo].[GetCustomerOrders]): drop option "
        "soDropNonExistingProcedures is clear"}},
      {"strict-exits-with-four-when-something-is-left-out",
       ExampleShopV2,
       ExampleShopV1,
       {"--strict", "--recommend-values", "--script-options", ScriptOptions({"+soDropNonExistingTables"})},
       {"drop table [dbo].[Customers]"},
       {},
       {"1 differing extended property left out ([dbo].[MS_Description] on [dbo].[Customers]): script option "
        "soScriptExtendedProperties is clear",
        "--strict: the script was written to {file}, but it leaves out 3 differing objects (exit status 4)"},
       4},
      {"kept-table-gets-none-of-the-new-columns-children",
       pubs,
       pubsBefore,
       {},
       {"create table [dbo].[sales] (", "create rule r_isbn as @i not like '%[^0-9-]%'",
        "  constraint [UPKCL_sales] primary key clustered", "  constraint [FK__sales__title_id] foreign key"},
       {"  constraint [DF_titles_isbn] default ('') for [isbn]", "create index [IX_titles_isbn] on [dbo].[titles]([isbn])",
        "  constraint [CK_titles_isbn] check", "exec sp_bindrule '[r_isbn]', '[titles].[isbn]'",
        "create trigger tr_titles_isbn on dbo.titles for insert as"},
       {"1 differing table left out ([dbo].[titles]): drop option soDropNonExistingTables is clear",
        "1 differing index left out ([dbo].[IX_titles_isbn] on [dbo].[titles]): its table is not rebuilt: drop "
        "option soDropNonExistingTables is clear",
        "1 differing trigger left out ([dbo].[tr_titles_isbn] on [dbo].[titles]): its table is not rebuilt: drop "
        "option soDropNonExistingTables is clear",
        "1 differing column default left out ([DF_titles_isbn] on [dbo].[titles]): its table is not rebuilt: drop "
        "option soDropNonExistingTables is clear",
        "1 differing check constraint left out ([CK_titles_isbn] on [dbo].[titles]): its table is not rebuilt: drop "
        "option soDropNonExistingTables is clear",
        "1 differing bind rule left out ([dbo].[r_isbn] on [dbo].[titles]): its table is not rebuilt: drop option "
        "soDropNonExistingTables is clear"}},
      {"rebuilt-table-gets-the-new-columns-children",
       pubs,
       pubsBefore,
       {"--script-options", dropTables},
       {"alter table [dbo].[titleauthor]", "  drop constraint [FK__titleauth__title]", "drop table [dbo].[titles]",
        "create table [dbo].[titles] (", "  constraint [DF_titles_isbn] default ('') for [isbn]",
        "  constraint [CK_titles_isbn] check", "insert into [dbo].[titles] (", "exec sp_bindrule '[r_isbn]', '[titles].[isbn]'",
        "  constraint [UPKCL_titleidind] primary key clustered",
        "create index [IX_titles_isbn] on [dbo].[titles]([isbn])", "  constraint [FK__titleauth__title] foreign key",
        "create trigger tr_titles_isbn on dbo.titles for insert as"},
       {},
       {}},
      {"unticked-rule-takes-its-binding",
       dbv::testing::SampleWithRuleAndType,
       dbv::testing::Sample2000,
       {"--uncheck", "Rule:[dbo].[r_code]"},
       {"exec sp_addtype @typename = sku, @phystype = 'varchar(12)', @nulltype = 'null', @owner = 'dbo'",
        "create table [dbo].[Items] ("},
       {"create rule r_code as @c like '[A-Z]%'", "exec sp_bindrule '[r_code]', '[Customers].[Code]'"},
       {"not created: Bind Rule [dbo].[r_code] on [dbo].[Customers] needs Rule [dbo].[r_code], which is unticked"}},
      {"unticked-type-takes-the-table-that-uses-it",
       dbv::testing::SampleWithRuleAndType,
       dbv::testing::Sample2000,
       {"--uncheck", "type:dbo.sku"},
       {"create rule r_code as @c like '[A-Z]%'", "exec sp_bindrule '[r_code]', '[Customers].[Code]'"},
       {"exec sp_addtype @typename = sku, @phystype = 'varchar(12)', @nulltype = 'null', @owner = 'dbo'",
        "create table [dbo].[Items] (", "  constraint [PK_Items] primary key clustered"},
       {"not created: Table [dbo].[Items] needs User Defined Type [dbo].[sku], which is unticked"}},
      {"server-level-statements-are-listed",
       dbv::testing::Sample2000,
       WithoutCustomers,
       {},
       {"exec sp_configure N'allow updates', 1", "reconfigure with override", "create table [dbo].[Customers] (",
        "update syscolumns", "exec sp_bindrule '[r_status]', '[Customers].[Status]'",
        "exec sp_bindefault '[dbo].[d_region]', '[Customers].[Region]'", "exec sp_configure N'allow updates', 0"},
       {},
       {"The script changes the server (--no-server-changes leaves this out):",
        "  exec sp_configure N'allow updates', 1", "  reconfigure with override",
        "  exec sp_configure N'allow updates', 0"}},
      {"no-server-changes-leaves-them-out-with-what-needs-them",
       dbv::testing::Sample2000,
       WithoutCustomers,
       {"--no-server-changes"},
       {},
       {"exec sp_configure N'allow updates', 1", "reconfigure with override", "create table [dbo].[Customers] (",
        "update syscolumns", "exec sp_configure N'allow updates', 0"},
       {"1 differing table left out ([dbo].[Customers]): its script updates system tables, which needs allow "
        "updates, a server change (--no-server-changes)",
        "1 differing primary key left out ([dbo].[PK_Customers] on [dbo].[Customers]): its table is left out for a "
        "server change",
        "1 differing foreign key left out ([dbo].[FK_Orders_Customers] on [dbo].[Orders]): the table it refers to "
        "is left out for a server change"}},
  };
}

// Splits on '\n' and drops a trailing '\r' from each line, so a script written with CRLF compares
// equal to the plain expected lines; empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Rebuilds the text with '\n' endings, to show the whole script in a failure message.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class GeneratedScriptsOfFaultCases : public ::testing::TestWithParam<FaultCase> {
 protected:
  // The folder comes from a macro defined at build time.
  static fs::path Folder() { return fs::path(DBV_GENERATED_SCRIPTS_DIR); }
  static fs::path AllScripts() { return Folder() / "fault-cases.sql"; }

  static void SetUpTestSuite() {
    fs::create_directories(Folder());
    // Clears the combined file so it holds only the scripts of this run.
    fs::remove(AllScripts());
  }
  // One run of the checker over every script of the suite.
  static void TearDownTestSuite() {
    // No file means no test reached the point of appending its script, so there is nothing to
    // check.
    if (!fs::exists(AllScripts())) return;
    // Checking every script in one run of the checker, instead of one run per case.
    const testing::CheckResult check = testing::CheckScriptFile(AllScripts());
    EXPECT_EQ(check.status, 0) << AllScripts().string() << ":\n" << check.output;
  }
};

// gtest prints a parameter with this when naming a failing case, so the case shows by name instead
// of as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

TEST_P(GeneratedScriptsOfFaultCases, StatementsAndMessages) {
  const FaultCase& c = GetParam();
  const fs::path folder = Folder() / ("fault-" + c.name);
  // Starts from an empty folder so a file left by an earlier failed run cannot be mistaken for
  // this run's output.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string source = (folder / "source.sch").string();
  const std::string target = (folder / "target.sch").string();
  const std::string output = (folder / "sync.sql").string();
  dbv::testing::WriteSchemaFile(c.source(), source);
  dbv::testing::WriteSchemaFile(c.target(), target);
  // The case's own arguments go after the fixed ones, so each case only adds options.
  std::vector<std::string> args = {"script", source, target, "-o", output};
  args.insert(args.end(), c.arguments.begin(), c.arguments.end());
  std::vector<const char*> argv;
  // The pointers point into args, which is not changed after this, so they stay valid for the
  // call.
  for (const std::string& a : args) argv.push_back(a.c_str());
  const auto result = RunCliArgs(argv);
  // On a wrong status the test stops here, before the checks, the append to the combined file and
  // the removal of its folder.
  ASSERT_EQ(result.status, c.status) << result.err;

  std::ifstream file(output, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  const std::vector<std::string> lines = SplitLines(text.str());
  auto at = lines.begin();
  for (const std::string& line : c.present) {
    auto found = std::find(at, lines.end(), line);
    ASSERT_NE(found, lines.end()) << "missing, or out of order: " << line << "\n" << Joined(lines);
    // Searching from just past the last match enforces the order: with present lines "a" then "b",
    // an "a" found at the fourth line makes the search for "b" start at the fifth, and a line
    // listed twice needs two occurrences.
    at = found + 1;
  }
  // Absent lines are looked for across the whole script, in any position.
  for (const std::string& line : c.absent)
    EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << "present: " << line << "\n" << Joined(lines);
  const std::vector<std::string> errors = SplitLines(result.err);
  for (std::string line : c.errorLines) {
    // Replaces the first "{file}" (six characters) with the output path, since the --strict
    // message names the file written.
    if (const std::size_t mark = line.find("{file}"); mark != std::string::npos) line.replace(mark, 6, output);
    // Each expected line must equal a whole line of standard error, not just appear inside one.
    EXPECT_NE(std::find(errors.begin(), errors.end(), line), errors.end()) << line << "\n" << result.err;
  }

  // Appends in binary mode so the script's bytes, including any CRLF, reach the checker unchanged.
  std::ofstream all(AllScripts(), std::ios::binary | std::ios::app);
  all << text.str();
  fs::remove_all(folder);
}

// Test names may hold only letters, digits and underscores, so hyphens are dropped:
// "rebuilt-tables-get-their-keys-back" becomes "rebuilttablesgettheirkeysback".
INSTANTIATE_TEST_SUITE_P(Faults, GeneratedScriptsOfFaultCases, ::testing::ValuesIn(Cases()), [](const auto& param) {
  std::string name = param.param.name;
  std::erase(name, '-');
  return name;
});

}  // namespace
}  // namespace dbv::cli
