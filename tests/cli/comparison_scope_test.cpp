// --include, --exclude and --compare-permissions of compare, script and
// verify, on the example pair (version 2 the source, version 1 the target).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "support/example_schemas.h"
#include "support/schema_fixture.h"
#include "support/script_pairs.h"

namespace dbv::cli {
namespace {

using testing::RunCliArgs;
namespace fs = std::filesystem;

// Each test gets a fresh directory named after the process id, holding the example version 2 as
// the source file, version 1 as the target file, and a path for the script that the script command
// writes.
class ComparisonScope : public ::testing::Test {
 protected:
  // Only the two schema files are written here; sync.sql does not exist until a test runs the
  // script command, so ScriptLines before that returns an empty list.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dbv_scope_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    source_ = (dir_ / "shop-v2.sch").string();
    target_ = (dir_ / "shop-v1.sch").string();
    script_ = (dir_ / "sync.sql").string();
    dbv::testing::WriteSchemaFile(dbv::testing::ExampleShopV2(), source_);
    dbv::testing::WriteSchemaFile(dbv::testing::ExampleShopV1(), target_);
  }
  // Removing the whole directory also deletes any profile or script a test wrote, so the next
  // SetUp, which uses the same pid-based name, starts from an empty directory.
  void TearDown() override { fs::remove_all(dir_); }

  // `args` is taken by value and outlives the call, so the c_str pointers gathered in argv stay
  // valid until RunCliArgs returns.
  testing::CliResult Run(std::vector<std::string> args) {
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return RunCliArgs(argv);
  }
  // A trailing carriage return is stripped from each line, so exact line comparisons hold whether
  // the script uses CRLF or LF line ends.
  std::vector<std::string> ScriptLines() const {
    std::ifstream in(script_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  // Matches a substring within a single line; a text that would span a line break is never found.
  bool ScriptMentions(const std::string& text) const {
    const std::vector<std::string> lines = ScriptLines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  fs::path dir_;
  std::string source_, target_, script_;
};

// Binary mode keeps the bytes as written, which matters where a profile and two scripts are
// compared for exact equality; a missing file yields an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The report lines, each ending with a line break.
std::string ReportText(const std::vector<std::string>& lines) {
  std::string text;
  // The last line also gets its break, so the expected text matches output that ends with a
  // newline; an empty list gives an empty string.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The three exclusions use a kind with a `*` pattern, a bare kind, and a name with a `?` pattern
// and no kind; the expected report contains no Order table, no procedure and no legacy notes
// table.
TEST_F(ComparisonScope, CompareLeavesFilteredObjectsOut) {
  const auto result = Run({"compare", source_, target_, "--format", "report", "--exclude", "table:[dbo].[Order*]",
                           "--exclude", "procedure", "--exclude", "[dbo].[legacy?otes]"});
  EXPECT_EQ(result.status, 1) << result.err;
  // Suffix marking an object that is found only on the source side, named by the source file path
  // and its database [shop].
  const std::string only = " ([" + source_ + "].[shop] only) ";
  EXPECT_EQ(result.out, ReportText({
                            "User Defined Type: [dbo].[amount]" + only,
                            "Rule: [dbo].[r_positive]" + only,
                            "  Default: [dbo].[d_zero]" + only,
                            "Table: [dbo].[Customers]  (different structure)",
                            "  Column Default: [DF_Customers_IsActive]" + only,
                            "  Extended Property: [dbo].[MS_Description]" + only,
                            "Table: [dbo].[Products]  (different structure)",
                            "  Bind Rule: [dbo].[r_positive]" + only,
                            "  Bind Default: [dbo].[d_zero]" + only,
                            "View: [dbo].[vOrderSummary]  (different text)",
                            // The summary of extended properties: the customers' description.
                            "  Extended Property: [dbo].[MS_Description]" + only,
                        }));
}

TEST_F(ComparisonScope, IncludeOnlyWhatMatches) {
  // The kind is upper case and the name has neither owner nor brackets, yet [dbo].[Customers] is
  // still matched; its description appears twice, once under the table and once in the summary of
  // extended properties.
  const auto result = Run({"compare", source_, target_, "--format", "report", "--include", "TABLE:Customers"});
  EXPECT_EQ(result.status, 1) << result.err;
  const std::string only = " ([" + source_ + "].[shop] only) ";
  EXPECT_EQ(result.out, ReportText({
                            "Table: [dbo].[Customers]  (different structure)",
                            "  Column Default: [DF_Customers_IsActive]" + only,
                            "  Extended Property: [dbo].[MS_Description]" + only,
                            "  Extended Property: [dbo].[MS_Description]" + only,
                        }));
}

// The view depends on the excluded table, so it is left out of the script while the command still
// exits 0, and stderr names both the view and the table it waits for.
TEST_F(ComparisonScope, ScriptNamesWhatWaitsForAFilteredObject) {
  const auto result = Run({"script", source_, target_, "-o", script_, "--recommend-values", "--script-options",
                           testing::EveryScriptOption(), "--exclude", "table:[dbo].[OrderLines]"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(ScriptMentions("OrderLines"));
  EXPECT_NE(result.err.find("not created: View [dbo].[vOrderSummary] waits for Table [dbo].[OrderLines]\n"),
            std::string::npos)
      << result.err;
}

// Each malformed filter makes the command exit with status 2, and the message is prefixed with the
// option that carried it.
TEST_F(ComparisonScope, BadFiltersAreUsageErrors) {
  auto result = Run({"compare", source_, target_, "--include", "index:[dbo].[PK_Orders]"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--include: unknown kind \"index\""), std::string::npos) << result.err;
  result = Run({"script", source_, target_, "--exclude", "[dbo].[Orders"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--exclude: missing \"]\""), std::string::npos) << result.err;
}

// The reporting grant is compared only with --compare-permissions: a script made without the flag
// leaves it out, and verifying with the flag then reports it as not announced with status 5.
TEST_F(ComparisonScope, PermissionsAreScriptedOnlyWhenCompared) {
  // Version 2 grants select on the view to reporting; version 1 does not.
  auto result = Run({"script", source_, target_, "-o", script_, "--recommend-values"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(ScriptMentions("to [reporting]"));
  result = Run({"verify", source_, target_, script_, "--compare-permissions"});
  EXPECT_EQ(result.status, 5) << result.out;
  EXPECT_NE(result.out.find("SELECT on [dbo].[vOrderSummary] to [reporting] (source only): NOT announced"),
            std::string::npos)
      << result.out;

  // This run overwrites the sync.sql written by the first run, passing --force along with the
  // flag.
  result = Run({"script", source_, target_, "-o", script_, "--recommend-values", "--compare-permissions", "--force"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> lines = ScriptLines();
  // std::search looks for these three whole lines one after another in order, so the grant must be
  // split across lines exactly this way.
  const std::vector<std::string> grant = {"GRANT SELECT", " on [dbo].[vOrderSummary] to [reporting]", "go"};
  EXPECT_NE(std::search(lines.begin(), lines.end(), grant.begin(), grant.end()), lines.end());
  result = Run({"verify", source_, target_, script_, "--compare-permissions"});
  EXPECT_EQ(result.status, 0) << result.out;
}

TEST_F(ComparisonScope, AProfileRunsTheSameComparisonAsTheFlags) {
  const std::string profile = (dir_ / "team.dbvprofile").string();
  const std::vector<std::string> flags = {"--script-options",          testing::EveryScriptOption(), "--exclude",
                                          "table:[dbo].[LegacyNotes]", "--compare-permissions",      "--value",
                                          "dbo.Products.Price=0"};
  // `profile save` takes the profile path, both sides and the same flags that are later given
  // directly to script.
  std::vector<std::string> save = {"profile", "save", profile, source_, target_};
  save.insert(save.end(), flags.begin(), flags.end());
  auto result = Run(save);
  ASSERT_EQ(result.status, 0) << result.err;
  // The sides are stored by file name only; the later run from another working directory shows
  // they are resolved beside the profile.
  EXPECT_EQ(FileText(profile),
            "# DBVeltrix comparison profile\n"
            "\n[sides]\n"
            "source = shop-v2.sch\n"
            "target = shop-v1.sch\n"
            "\n[options]\n"
            "script = " +
                testing::EveryScriptOption() + "\n" +
                "compare-permissions = true\n"
                "\n[filters]\n"
                "exclude = table:[dbo].[LegacyNotes]\n"
                "\n[script]\n"
                "value = dbo.Products.Price=0\n");
  // The same script from the flags and from the profile, run from elsewhere.
  std::vector<std::string> byFlags = {"script", source_, target_, "-o", script_};
  byFlags.insert(byFlags.end(), flags.begin(), flags.end());
  result = Run(byFlags);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string fromFlags = FileText(script_);
  EXPECT_EQ(fromFlags.find("LegacyNotes"), std::string::npos);
  EXPECT_NE(fromFlags.find("to [reporting]"), std::string::npos);
  // The working directory is restored before the ASSERT below, so a failing run cannot leave the
  // rest of the process in the temporary directory.
  const std::string cwd = fs::current_path().string();
  fs::current_path(fs::temp_directory_path());
  result = Run({"script", "--profile", profile, "-o", script_, "--force"});
  fs::current_path(cwd);
  ASSERT_EQ(result.status, 0) << result.err;
  // The script from the profile must equal the one made from the flags byte for byte.
  EXPECT_EQ(FileText(script_), fromFlags);
  result = Run({"verify", "--profile", profile, script_});
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  // A flag on the command line takes precedence: without the filter, the
  // old table is dropped.
  result = Run({"script", "--profile", profile, "-o", script_, "--force", "--exclude", "procedure"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(FileText(script_).find("drop table [dbo].[LegacyNotes]"), std::string::npos);
}

TEST_F(ComparisonScope, AFaultyProfileNamesItsLine) {
  const std::string profile = (dir_ / "bad.dbvprofile").string();
  std::ofstream(profile) << "[sides]\nsource = shop-v2.sch\n[options]\nscript = [soScriptTabels]\n";
  // The profile gives only the source; the target comes from the command line.
  const auto result = Run({"compare", "--profile", profile, target_});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find(profile + ":4: script: unknown option soScriptTabels"), std::string::npos) << result.err;
}

TEST_F(ComparisonScope, DeclaredRenamesKeepTheRows) {
  const std::string before = (dir_ / "before.sch").string();
  dbv::testing::WriteSchemaFile(dbv::testing::ExampleBeforeRenames(), before);
  // The v1 file is the source and the before-renames schema the target, so the script turns the
  // target into v1.
  const std::string v1 = target_;
  auto result =
      Run({"script", v1, before, "-o", script_, "--script-options", testing::EveryScriptOption(), "--rename", "table",
           "[dbo].[Clients]=[dbo].[Customers]", "--rename", "column", "[dbo].[Customers].[Nm]=[Name]", "--verify"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(ScriptMentions("exec sp_rename N'[dbo].[Clients]', N'Customers'"));
  EXPECT_TRUE(ScriptMentions("exec sp_rename N'[dbo].[Customers].[Nm]', N'Name', N'COLUMN'"));
  // No table of the database is dropped (the guard drops only its own marker table).
  EXPECT_FALSE(ScriptMentions("drop table ["));
  EXPECT_NE(result.err.find("Still different after the script: 0"), std::string::npos) << result.err;
  // A table rename without the `=[owner].[new]` part is refused with status 2 and a message
  // showing the expected form.
  result = Run({"script", v1, before, "--rename", "table", "[dbo].[Clients]"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("--rename table: expected [owner].[old]=[owner].[new]"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace dbv::cli
