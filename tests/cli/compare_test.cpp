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

std::unique_ptr<TCustomSQLDatabase> NewSide(const std::string& name, SideBuilder build, bool isSource) {
  auto db = std::make_unique<TestDatabase>(isSource ? "SRC" : "TGT", name);
  db->CompatibilityLevelValue = 80;
  db->Server.Version.Text = "8.00.194";
  db->CurrentUser = dbv::testing::ModelPair::AddUser(*db, "dbo", {TDbRole::db_owner}, {TServerRole::sysadmin});
  build(*db, isSource);
  return db;
}

// Two schema files whose models the test loader builds, and the loader's
// replacement undone afterwards.
class CompareCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CompareSchemaLoader();
    dir_ = fs::temp_directory_path() / ("dbv_compare_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    source_ = (dir_ / "source.sch").string();
    target_ = (dir_ / "target.sch").string();
    std::ofstream(source_) << "s";
    std::ofstream(target_) << "t";
  }
  void TearDown() override {
    CompareSchemaLoader() = saved_;
    fs::remove_all(dir_);
  }
  void Use(SideBuilder build) {
    CompareSchemaLoader() = [this, build](const std::string& path, TSQLMessageReceiver&) {
      return NewSide(path == source_ ? "src" : "tgt", build, path == source_);
    };
  }

  SchemaLoader saved_;
  fs::path dir_;
  std::string source_, target_;
};

void Procedures(TCustomSQLDatabase& db, bool isSource) {
  ComparePair::AddScripted<TSQLStoredProcedure>(db, db.StoredProcedures, "p", {isSource ? "select 1" : "SELECT 1"});
}

void Tables(TCustomSQLDatabase& db, bool isSource) {
  TSQLTable* t = ComparePair::AddTable(db, "Orders");
  ComparePair::AddColumn(*t, "id");
  ComparePair::AddColumn(*t, "note", "varchar", isSource ? 20 : 10);
  if (!isSource) ComparePair::AddColumn(*t, "old");
  ComparePair::AddChild<TSQLIndex>(*t, t->Indexes, "ix", {})->FillFactor = isSource ? 90 : 80;
  if (isSource) ComparePair::AddTable(db, "NewTable");
}

TEST_F(CompareCommand, EqualSchemasExitZeroWithAnEmptyReport) {
  Use(Procedures);
  auto result = RunCliArgs({"compare", source_.c_str(), target_.c_str()});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(result.out, "");
}

TEST_F(CompareCommand, OptionsChangeTheOutcome) {
  Use(Procedures);
  auto result = RunCliArgs({"compare", source_.c_str(), target_.c_str(), "--compare-options", "[coIgnoreWhiteSpaces]"});
  EXPECT_EQ(result.status, kExitDifferent) << result.err;
  EXPECT_EQ(result.out, "Stored Procedure: [dbo].[p]  \n");
}

TEST_F(CompareCommand, TextReport) {
  Use(Tables);
  auto result = RunCliArgs({"compare", source_.c_str(), target_.c_str()});
  EXPECT_EQ(result.status, kExitDifferent) << result.err;
  EXPECT_EQ(result.out,
            "Table: [dbo].[Orders]  (different structure)\n"
            "  Index: [dbo].[ix]  \n"
            "Table: [dbo].[NewTable] (SRC.src only) \n");
}

TEST_F(CompareCommand, JsonHoldsTheTree) {
  Use(Tables);
  fs::path out = dir_ / "out.json";
  auto result = RunCliArgs({"compare", source_.c_str(), target_.c_str(), "--format", "json", "-o", out.c_str()});
  ASSERT_EQ(result.status, kExitDifferent) << result.err;
  EXPECT_EQ(result.out, "");
  nlohmann::json json = nlohmann::json::parse(std::ifstream(out));
  EXPECT_EQ(json["different"], true);
  EXPECT_EQ(json["source"]["database"], "src");
  EXPECT_EQ(json["options"]["compare"], "[coIgnoreCase,coIgnoreWhiteSpaces,coUseDependsAlgorithm]");
  const nlohmann::json& tables = json["categories"][0];
  EXPECT_EQ(tables["name"], "Tables");
  ASSERT_EQ(tables["pairs"].size(), 2u);
  const nlohmann::json& orders = tables["pairs"][0];
  EXPECT_EQ(orders["kind"], "Table");
  EXPECT_EQ(orders["source"], "[dbo].[Orders]");
  EXPECT_EQ(orders["target"], "[dbo].[Orders]");
  EXPECT_EQ(orders["status"], "different");
  EXPECT_EQ(orders["differences"], (nlohmann::json{"structure", "indexes"}));
  EXPECT_EQ(orders["columns"],
            nlohmann::json::parse(R"([{"name":"note","side":"source","differences":["length"]},
                                      {"name":"old","side":"target","differences":["missing"]}])"));
  EXPECT_EQ(orders["children"][0]["kind"], "Index");
  EXPECT_EQ(orders["children"][0]["status"], "different");
  const nlohmann::json& added = tables["pairs"][1];
  EXPECT_EQ(added["target"], nullptr);
  EXPECT_EQ(added["status"], "one side only");
  EXPECT_EQ(added["differences"], (nlohmann::json{"check constraints or bindings"}));
  EXPECT_EQ(json["categories"][1]["name"], "Extended Properties (summary)");
}

TEST_F(CompareCommand, ErrorsExitTwoWithAMessage) {
  Use(Procedures);
  std::string missing = (dir_ / "missing.sch").string();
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
  for (const Case& c : cases) {
    auto result = RunCliArgs(c.args);
    EXPECT_EQ(result.status, kExitError) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace dbv::cli
