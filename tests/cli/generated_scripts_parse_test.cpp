// The synchronisation scripts the command line builds for the test schemas,
// written to files and parsed batch by batch by an independent T-SQL grammar
// (tools/tsql-check, a node script): the example pair, whole databases of
// every fixture flavour, table rebuilds, a changed user type, a changed
// collation and full-text changes, with the default options and with every
// script option on. A batch the checker cannot parse fails the test.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tsql_check.h"
#include "support/example_schemas.h"
#include "support/schema_fixture.h"
#include "support/script_pairs.h"

namespace dbv::cli {
namespace {

using dbv::testing::FxSchema;
using dbv::testing::Sample2000;
using dbv::testing::WithAmountPrecision;
using dbv::testing::WithCollation;
using dbv::testing::WithFullTextOnCode;
using dbv::testing::WithNameLength;
using dbv::testing::WithoutFullText;
using testing::CheckResult;
using testing::EveryScriptOption;
using testing::RunCliArgs;
namespace fs = std::filesystem;

// Runs the external checker on one script file. Status 0 means every batch parsed, 1 means a batch
// failed, as the self-test expects, and 2 means the checker could not run.
CheckResult Check(const fs::path& file) { return testing::CheckScriptFile(file); }

// One script: the source and the target (none: an empty database) and the
// extra arguments of the script command.
struct ScriptCase {
  std::string name;
  // Source and target are factories, called only when the script is built, so each case gets fresh
  // schemas. An empty target scripts the source against an empty database through --empty-target.
  std::function<FxSchema()> source;
  std::function<FxSchema()> target;
  std::vector<std::string> arguments;
};

FxSchema Sample(const std::string& version, int level) { return dbv::testing::SampleSchema(version, level); }

// Pairs of --file-path options given to every whole-database flavour case.
const std::vector<std::string> kFilePaths = {"--file-path", "shop_data2=e:\\data\\shop2.ndf", "--file-path",
                                             "shop_data=e:\\data\\shop.mdf"};

std::vector<ScriptCase> Cases() {
  using Args = std::vector<std::string>;
  // every turns on all script options at once. with appends b to a copy of a, so every and
  // recommend stay unchanged for later cases.
  const Args every = {"--script-options", EveryScriptOption()};
  const Args recommend = {"--recommend-values"};
  auto with = [](Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<ScriptCase> cases = {
      {"example-pair", dbv::testing::ExampleShopV2, dbv::testing::ExampleShopV1, recommend},
      {"example-pair-every-option", dbv::testing::ExampleShopV2, dbv::testing::ExampleShopV1, with(every, recommend)},
      {"example-v1-whole", dbv::testing::ExampleShopV1, nullptr, every},
      {"example-v2-whole", dbv::testing::ExampleShopV2, nullptr, every},
      {"rebuild-widened", [] { return Sample2000(); }, [] { return WithNameLength(40); }, every},
      {"rebuild-narrowed", [] { return Sample2000(); }, [] { return WithNameLength(60); }, with(every, recommend)},
      {"user-type-changed", [] { return Sample2000(); }, [] { return WithAmountPrecision(10); },
       with(every, recommend)},
      {"collation-changed", [] { return Sample2000(); }, [] { return WithCollation("Latin1_General_CI_AS"); },
       with(every, {"--compare-options", "[coCollate,coIgnoreCase,coIgnoreWhiteSpaces,coUseDependsAlgorithm]"})},
      {"full-text-added", [] { return Sample2000(); }, WithoutFullText, every},
      {"full-text-column-changed", [] { return Sample2000(); }, WithFullTextOnCode, every},
      {"permissions-compared",
       [] { return dbv::testing::ExampleWithPermissions(true); },
       [] { return dbv::testing::ExampleWithPermissions(false); },
       {"--compare-permissions"}},
      {"renamed-table-and-column", dbv::testing::ExampleShopV1, dbv::testing::ExampleBeforeRenames,
       with(every, {"--rename", "table", "[dbo].[Clients]=[dbo].[Customers]", "--rename", "column",
                    "[dbo].[Customers].[Nm]=[Name]"})},
      {"example-pair-filtered", dbv::testing::ExampleShopV2, dbv::testing::ExampleShopV1,
       with(recommend, {"--exclude", "table:[dbo].[OrderLines]", "--include", "table", "--include", "view",
                        "--compare-permissions"})},
  };
  struct Flavour {
    const char* name;
    const char* version;
    int level;
  };
  // Three server flavours, each given as a version string and a level. Each flavour gives two
  // whole-database cases, both with the file paths: one with every option and one with the default
  // options.
  for (const Flavour& f : {Flavour{"sql7", "7.00.623", 70}, Flavour{"sql2000-level70", "8.00.194", 70},
                           Flavour{"sql2000-level80", "8.00.194", 80}}) {
    // f is copied into the lambda because the lambda runs later, during the test, long after the
    // loop and Cases have returned.
    auto source = [f] { return Sample(f.version, f.level); };
    cases.push_back({std::string("whole-") + f.name, source, nullptr, with(kFilePaths, every)});
    cases.push_back({std::string("whole-") + f.name + "-default-options", source, nullptr, kFilePaths});
  }
  return cases;
}

class GeneratedScripts : public ::testing::TestWithParam<ScriptCase> {
 protected:
  // The folder comes from the macro DBV_GENERATED_SCRIPTS_DIR. Each built script stays there after
  // the test, and only the per-case schema folder is removed.
  static fs::path Folder() { return fs::path(DBV_GENERATED_SCRIPTS_DIR); }

  // Builds the case's script into FOLDER/NAME.sql and returns its path.
  fs::path BuildScript(const ScriptCase& c) {
    // Per-case folder for the schema files. It is cleared before use and removed once the command
    // has run.
    const fs::path folder = Folder() / c.name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string source = (folder / "source.sch").string();
    dbv::testing::WriteSchemaFile(c.source(), source);
    const fs::path script = Folder() / (c.name + ".sql");
    std::vector<std::string> args = {"script", source};
    // With a target schema the command compares two files. Without one, --empty-target stands in
    // for the target.
    if (c.target) {
      args.push_back((folder / "target.sch").string());
      dbv::testing::WriteSchemaFile(c.target(), args.back());
    } else {
      args.emplace_back("--empty-target");
    }
    // --force lets the output replace the script of an earlier run.
    args.insert(args.end(), {"-o", script.string(), "--force"});  // the last run's script is replaced
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    std::vector<const char*> argv;
    // The pointers point into args, which must stay alive and unchanged until RunCliArgs returns.
    for (const std::string& a : args) argv.push_back(a.c_str());
    const auto result = RunCliArgs(argv);
    // EXPECT rather than ASSERT, so the path is still returned. The caller then asserts that the
    // file exists.
    EXPECT_EQ(result.status, 0) << result.err;
    fs::remove_all(folder);
    return script;
  }
};

// Makes gtest print a failing parameter by its case name rather than as the raw bytes of the
// struct.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

TEST_P(GeneratedScripts, EveryBatchParses) {
  const fs::path script = BuildScript(GetParam());
  ASSERT_TRUE(fs::exists(script));
  const CheckResult check = Check(script);
  // Status 2 means the checker itself could not run. The test fails with a setup hint instead of
  // reporting parse errors.
  ASSERT_NE(check.status, 2) << "the checker could not run (scripts/setup installs node and npm):\n" << check.output;
  EXPECT_EQ(check.status, 0) << script.string() << ":\n" << check.output;
}

TEST(GeneratedScriptsChecker, RejectsABatchThatDoesNotParse) {
  // A self-test of the checker: a file of two batches, one of which must be rejected, proves that
  // the checker can fail a script at all.
  const fs::path file = fs::path(DBV_GENERATED_SCRIPTS_DIR) / "checker-self-test.sql";
  fs::create_directories(file.parent_path());
  {
    // Binary mode writes the CRLF line endings unchanged.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("create table [t] (a int)\r\ngo\r\n\r\nexec sp_bindefault [dbo].[df_x], phone_t\r\ngo\r\n\r\n", out);
    std::fclose(out);
  }
  const CheckResult check = Check(file);
  EXPECT_EQ(check.status, 1) << check.output;
  EXPECT_NE(check.output.find("2 batches, 1 failed"), std::string::npos) << check.output;
}

// gtest allows only letters, digits and underscores in parameter names, so the dashes are removed:
// "example-pair" becomes "examplepair".
INSTANTIATE_TEST_SUITE_P(Scripts, GeneratedScripts, ::testing::ValuesIn(Cases()), [](const auto& param) {
  std::string name = param.param.name;
  std::erase(name, '-');
  return name;
});

}  // namespace
}  // namespace dbv::cli
