/*
 * Checks the compare command's text, report and JSON output, and its error exits, on models built
 * in memory. The fixture swaps the global CompareSchemaLoader for a lambda that ignores file
 * contents and builds each side with a SideBuilder, choosing the side by comparing the path with
 * source_. TearDown restores the saved loader and deletes the placeholder files. Each test
 * installs a builder with Use, runs the CLI through RunCliArgs, and compares the exit status and
 * output exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "cli/compare_command.h"
#include "cli_run.h"
#include "support/compare_fixture.h"

namespace dbv::cli {
namespace {

using dbv::testing::ComparePair;
using dbv::testing::TestDatabase;
using testing::RunCliArgs;
namespace fs = std::filesystem;

// Builds one side's model the way a schema file would give it.
using SideBuilder = void (*)(TCustomSQLDatabase& db, bool isSource);

// Server names SRC and TGT, compatibility level 80 and version 8.00.194 are set before the builder
// runs. kHeader's "SRC.src" and "TGT.tgt" lines rely on these values and on the names Use passes
// in.
std::unique_ptr<TCustomSQLDatabase> NewSide(const std::string& name, SideBuilder build, bool isSource) {
  auto db = std::make_unique<TestDatabase>(isSource ? "SRC" : "TGT", name);
  db->CompatibilityLevelValue = 80;
  db->Server.Version.Text = "8.00.194";
  // dbo is made the current user with db_owner and sysadmin. DescribedUser later hangs a property
  // on this user.
  db->CurrentUser = dbv::testing::ModelPair::AddUser(*db, "dbo", {TDbRole::db_owner}, {TServerRole::sysadmin});
  build(*db, isSource);
  return db;
}

// Two schema files whose models the test loader builds, and the loader's
// replacement undone afterwards.
class CompareCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The loader is saved before any test replaces it, so TearDown can put it back for the tests
    // that follow.
    saved_ = CompareSchemaLoader();
    dir_ = fs::temp_directory_path() / ("dbv_compare_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    source_ = (dir_ / "source.sch").string();
    target_ = (dir_ / "target.sch").string();
    // The files hold one character each only so they exist on disk; the test loader never reads
    // them.
    std::ofstream(source_) << "s";
    std::ofstream(target_) << "t";
  }
  void TearDown() override {
    CompareSchemaLoader() = saved_;
    fs::remove_all(dir_);
  }
  void Use(SideBuilder build) {
    // The side is chosen by exact path equality with source_, and any other path is built as the
    // target. Use must run before RunCliArgs, or the saved loader is still in place.
    CompareSchemaLoader() = [this, build](const std::string& path, TSQLMessageReceiver&) {
      return NewSide(path == source_ ? "src" : "tgt", build, path == source_);
    };
  }

  SchemaLoader saved_;
  fs::path dir_;
  std::string source_, target_;
};

void Procedures(TCustomSQLDatabase& db, bool isSource) {
  // The two texts differ only in case. The default options include coIgnoreCase, so the pair is
  // equal; with only coIgnoreWhiteSpaces it differs.
  ComparePair::AddScripted<TSQLStoredProcedure>(db, db.StoredProcedures, "p", {isSource ? "select 1" : "SELECT 1"});
}

void Tables(TCustomSQLDatabase& db, bool isSource) {
  TSQLTable* t = ComparePair::AddTable(db, "Orders");
  ComparePair::AddColumn(*t, "id");
  // note is varchar 20 in the source and 10 in the target, and old exists only in the target.
  // JSONHoldsTheTree expects these as the column differences "length" and "missing".
  ComparePair::AddColumn(*t, "note", "varchar", isSource ? 20 : 10);
  if (!isSource) ComparePair::AddColumn(*t, "old");
  // Only the index's fill factor differs (90 against 80), which the report shows as "different
  // text".
  ComparePair::AddChild<TSQLIndex>(*t, t->Indexes, "ix", {})->FillFactor = isSource ? 90 : 80;
  if (isSource) ComparePair::AddTable(db, "NewTable");
}

// Objects of several kinds: a rule changed, a default only in the source, a
// table equal but for its extended property, a table with an index and a
// function only in the target.
void Kinds(TCustomSQLDatabase& db, bool isSource) {
  ComparePair::AddScripted<TRule>(db, db.Rules, "r",
                                  {isSource ? "create rule r as @v > 0" : "create rule r as @v > 1"});
  if (isSource) ComparePair::AddScripted<TDefault>(db, db.Defaults, "d", {"create default d as 1"});
  TSQLTable* t = ComparePair::AddTable(db, "T");
  ComparePair::AddColumn(*t, "id");
  ComparePair::AddProperty(*t, "MS_Description", isSource ? "new words" : "old words");
  if (!isSource) {
    TSQLTable* gone = ComparePair::AddTable(db, "Gone");
    ComparePair::AddColumn(*gone, "id");
    ComparePair::AddChild<TSQLIndex>(*gone, gone->Indexes, "ix_gone", {});
    ComparePair::AddScripted<TFunction>(db, db.Functions, "f",
                                        {"create function f() returns int as begin return 1 end"});
  }
}

// A procedure equal on both sides whose description only the source has.
void DescribedProcedure(TCustomSQLDatabase& db, bool isSource) {
  auto* procedure = ComparePair::AddScripted<TSQLStoredProcedure>(db, db.StoredProcedures, "p", {"select 1"});
  if (isSource) ComparePair::AddProperty(*procedure, "MS_Description", "the one procedure");
}

// A description of the user dbo that only the source has: the tree has no
// node for a user.
void DescribedUser(TCustomSQLDatabase& db, bool isSource) {
  // The property hangs on the current user, which has no node in the tree. The text report
  // therefore prints it alone and names its object with " on ".
  if (isSource) ComparePair::AddProperty(*db.CurrentUser, "MS_Description", "the owner");
}

// The header of the text format for the two test sides with default options.
const std::string kHeader =
    "Source: SRC.src (ver.8.00.194)\n"
    "Target: TGT.tgt (ver.8.00.194)\n"
    "Compare options: [coIgnoreCase,coIgnoreWhiteSpaces,coUseDependsAlgorithm]\n"
    "Script options: [soCreateOwners,soScriptTables,soScriptViews,soScriptProcedures,soScriptRules,soScriptDefaults,"
    "soScriptUDTs,soScriptFunctions,soScriptBindRules,soScriptFKs,soScriptTriggers,soScriptColumnDefaults,"
    "soScriptCheckConstraints,soScriptIndexes]\n"
    "Encrypt options: []\n"
    "\n";

TEST_F(CompareCommand, TextAndReportFormats) {
  // Each case gives its builder, the extra arguments, the exit status and the exact stdout. Where
  // only the compare options change, the expected text reuses kHeader from "Script options"
  // onward.
  struct Case {
    const char* name;
    SideBuilder build;
    std::vector<const char*> extra;
    int status;
    std::string out;
  } cases[] = {
      {"equal pair", Procedures, {}, kExitOk, kHeader + "No differences\n"},
      // No report lines: the report format says so as the text format does.
      {"equal pair, report", Procedures, {"--format", "report"}, kExitOk, kHeader + "No differences\n"},
      {"options make a procedure differ",
       Procedures,
       {"--compare-options", "[coIgnoreWhiteSpaces]"},
       kExitDifferent,
       "Source: SRC.src (ver.8.00.194)\n"
       "Target: TGT.tgt (ver.8.00.194)\n"
       "Compare options: [coIgnoreWhiteSpaces]\n" +
           kHeader.substr(kHeader.find("Script options")) +
           "Stored Procedure: [dbo].[p] (different text)\n"
           "\n"
           "Summary:\n"
           "  Stored Procedure: 1 different text\n"},
      {"options make a procedure differ, report",
       Procedures,
       {"--compare-options", "[coIgnoreWhiteSpaces]", "--format", "report"},
       kExitDifferent,
       "Stored Procedure: [dbo].[p]  \n"},
      {"tables",
       Tables,
       {},
       kExitDifferent,
       kHeader + "Table: [dbo].[Orders] (different structure)\n"
                 "  Index: [dbo].[ix] (different text)\n"
                 "Table: [dbo].[NewTable] (source only)\n"
                 "\n"
                 "Summary:\n"
                 "  Table: 1 source only, 1 different structure\n"
                 "  Index: 1 different text\n"},
      {"tables, report",
       Tables,
       {"--format", "report"},
       kExitDifferent,
       "Table: [dbo].[Orders]  (different structure)\n"
       "  Index: [dbo].[ix]  \n"
       "Table: [dbo].[NewTable] (SRC.src only) \n"},
      {"kinds",
       Kinds,
       {},
       kExitDifferent,
       kHeader + "Rule: [dbo].[r] (different text)\n"
                 "Default: [dbo].[d] (source only)\n"
                 "Table: [dbo].[T] (equal structure)\n"
                 "  Extended Property: [dbo].[MS_Description] (different text)\n"
                 "Table: [dbo].[Gone] (target only)\n"
                 "  Index: [dbo].[ix_gone] (target only)\n"
                 "Function: [dbo].[f] (target only)\n"
                 "\n"
                 "Summary:\n"
                 "  Rule: 1 different text\n"
                 "  Default: 1 source only\n"
                 "  Table: 1 target only, 1 equal structure\n"
                 "  Extended Property: 1 different text\n"
                 "  Index: 1 target only\n"
                 "  Function: 1 target only\n"},
      {"an equal procedure is listed for its property",
       DescribedProcedure,
       {},
       kExitDifferent,
       kHeader +
           "Stored Procedure: [dbo].[p] (equal text)\n"
           "  Extended Property: [dbo].[MS_Description] (source only)\n"
           "\n"
           "Summary:\n"
           "  Stored Procedure: 1 equal text\n"
           "  Extended Property: 1 source only\n"},
      {"a property whose object has no line stands alone, naming its object",
       DescribedUser,
       {},
       kExitDifferent,
       kHeader +
           "Extended Property: [MS_Description] on [dbo] (source only)\n"
           "\n"
           "Summary:\n"
           "  Extended Property: 1 source only\n"},
      {"kinds, report: defaults indented, the summary category repeats the property",
       Kinds,
       {"--format", "report"},
       kExitDifferent,
       "Rule: [dbo].[r]  \n"
       "  Default: [dbo].[d] (SRC.src only) \n"
       "Table: [dbo].[T]  (equal structure)\n"
       "  Extended Property: [dbo].[MS_Description]  \n"
       "Table: [dbo].[Gone] (TGT.tgt only) \n"
       "  Index: [dbo].[ix_gone] (TGT.tgt only) \n"
       "Function: [dbo].[f] (TGT.tgt only) \n"
       "  Extended Property: [dbo].[MS_Description]  \n"},
  };
  // Use runs for every case, so each case's builder replaces the previous one before the run.
  for (const Case& c : cases) {
    Use(c.build);
    std::vector<const char*> args = {"compare", source_.c_str(), target_.c_str()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto result = RunCliArgs(args);
    EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.err;
    EXPECT_EQ(result.out, c.out) << c.name;
  }
}

TEST_F(CompareCommand, JsonHoldsTheTree) {
  Use(Tables);
  fs::path out = dir_ / "out.json";
  // With -o the JSON goes to the named file and stdout stays empty.
  auto result = RunCliArgs({"compare", source_.c_str(), target_.c_str(), "--format", "json", "-o", out.c_str()});
  ASSERT_EQ(result.status, kExitDifferent) << result.err;
  EXPECT_EQ(result.out, "");
  nlohmann::json json = nlohmann::json::parse(std::ifstream(out));
  EXPECT_EQ(json["different"], true);
  EXPECT_EQ(json["source"]["database"], "src");
  EXPECT_EQ(json["options"]["compare"], "[coIgnoreCase,coIgnoreWhiteSpaces,coUseDependsAlgorithm]");
  // Tables is the first category, and the summary category still follows it at index 1 even though
  // no properties exist.
  const nlohmann::json& tables = json["categories"][0];
  EXPECT_EQ(tables["name"], "Tables");
  ASSERT_EQ(tables["pairs"].size(), 2u);
  const nlohmann::json& orders = tables["pairs"][0];
  EXPECT_EQ(orders["kind"], "Table");
  EXPECT_EQ(orders["source"], "[dbo].[Orders]");
  EXPECT_EQ(orders["target"], "[dbo].[Orders]");
  EXPECT_EQ(orders["status"], "different");
  // The index differs, so "indexes" joins "structure". Each column entry records the side that has
  // it: note from the source, old from the target.
  EXPECT_EQ(orders["differences"], (nlohmann::json{"structure", "indexes"}));
  EXPECT_EQ(orders["columns"],
            nlohmann::json::parse(R"([{"name":"note","side":"source","differences":["length"]},
                                      {"name":"old","side":"target","differences":["missing"]}])"));
  EXPECT_EQ(orders["children"][0]["kind"], "Index");
  EXPECT_EQ(orders["children"][0]["status"], "different");
  const nlohmann::json& added = tables["pairs"][1];
  EXPECT_EQ(added["target"], nullptr);
  EXPECT_EQ(added["status"], "one side only");
  // The source-only NewTable still carries the word "check constraints or bindings".
  EXPECT_EQ(added["differences"], (nlohmann::json{"check constraints or bindings"}));
  EXPECT_EQ(json["categories"][1]["name"], "Extended Properties (summary)");
}

TEST_F(CompareCommand, ErrorsExitTwoWithAMessage) {
  Use(Procedures);
  std::string missing = (dir_ / "missing.sch").string();
  // Its parent directories do not exist, so opening the output file fails and the system error
  // text ends the message.
  std::string unwritable = (dir_ / "no" / "such" / "dir" / "out.txt").string();
  struct Case {
    std::vector<const char*> args;
    std::string message;
  } cases[] = {
      {{"compare", source_.c_str(), missing.c_str()}, "target: no such file: "},
      {{"compare", source_.c_str(), target_.c_str(), "--compare-options", "[coIgnoreCase,coNoSuch]"},
       "unknown compare option \"coNoSuch\""},
      {{"compare", source_.c_str(), target_.c_str(), "--encrypt-options", "[eoTables]"}, "unknown encrypt option"},
      {{"compare", source_.c_str(), target_.c_str(), "--format", "xml"}, "format"},
      {{"compare", source_.c_str(), target_.c_str(), "-o", unwritable.c_str()}, "cannot write " + unwritable + ": No such file or directory"},
      {{"compare", source_.c_str()}, "TARGET"},
  };
  // Each case must exit with kExitError, and its message is matched as a substring of stderr. For
  // example, "TARGET" is expected when only one file is given.
  for (const Case& c : cases) {
    auto result = RunCliArgs(c.args);
    EXPECT_EQ(result.status, kExitError) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace dbv::cli
