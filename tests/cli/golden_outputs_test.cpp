// The outputs of compare (the report lines and JSON) and script on the
// example pair, the sample schema in each server flavour and a small
// synthetic pair, byte for byte as recorded in golden/ (with
// DBV_RECORD_GOLDEN=1 the test writes them anew instead of comparing; a
// changed script is read by a person before it is recorded). Every script
// is also verified by applying it to the target's schema. The text format of compare on the example pair
// is checked against a text written by hand.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/script_command.h"
#include "cli_run.h"
#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"
#include "support/schema_fixture.h"
#include "support/synthetic_schema.h"

namespace dbv::cli {
namespace {

using testing::RunCliArgs;
namespace fs = std::filesystem;
using dbv::testing::FxSchema;
using dbv::testing::FxColumn;
using dbv::testing::FxForeignKey;
using dbv::testing::FxIndex;
using dbv::testing::FxTable;

const std::string& AllScriptOptions() {
  static const std::string text = [] {
    TScriptOptions all;
    for (int i = 0; i < kScriptOptionCount; ++i) all.Include(static_cast<TScriptOption>(i));
    return ToMemberList(all);
  }();
  return text;
}

fs::path GoldenDir() { return fs::path(DBV_SOURCE_DIR) / "tests" / "cli" / "golden"; }

bool Recording() {
  const char* value = std::getenv("DBV_RECORD_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The sample schema with a difference of each sort: a changed column, a
// procedure and a table on one side only, a changed rule and property.
FxSchema ChangedSample(FxSchema schema) {
  schema.databaseName = "[shop2]";
  schema.tables[2].columns[2].type = "int";
  schema.tables.pop_back();
  schema.procedures.erase(schema.procedures.begin());
  schema.rules[0].text = "create rule r_status as @s in ('A', 'B', 'C')";
  if (!schema.extendedProperties.empty()) schema.extendedProperties[0].value = "All our customers";
  return schema;
}

class GoldenOutputs : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dbv_golden_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const FxSchema& schema, const std::string& name) {
    const std::string path = (dir_ / name).string();
    dbv::testing::WriteSchemaFileOf(schema, path);
    return path;
  }
  std::string PackExample(const std::string& name) {
    std::ifstream json(fs::path(DBV_SOURCE_DIR) / "examples" / (name + ".json"), std::ios::binary);
    storage::TCustomStringsStorage store;
    storage::SchemaFromJson(nlohmann::ordered_json::parse(json), store);
    const std::string path = (dir_ / (name + ".sch")).string();
    store.SaveToFile(path);
    return path;
  }

  // Runs compare (report and JSON) and script (every option, proposed values)
  // of the pair and checks each output, with the temporary folder's path
  // replaced by <DIR>, against its recorded file. Every script verifies (it
  // makes the target equal to the source); a long one, more than a person
  // reads, is proven that way alone (`recordedScript` false).
  void Check(const std::string& name, const std::string& source, const std::string& target,
             bool recordedScript = true) {
    const std::string script = (dir_ / "sync.sql").string();
    const std::string options = AllScriptOptions();
    Expect(name + "-report.txt", RunCliArgs({"compare", source.c_str(), target.c_str(), "--format", "report"}).out);
    Expect(name + "-compare.json",
           RunCliArgs({"compare", source.c_str(), target.c_str(), "--format", "json"}).out);
    const auto result = RunCliArgs({"script", source.c_str(), target.c_str(), "--script-options", options.c_str(),
                                    "--recommend-values", "--force", "--verify", "-o", script.c_str()});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    if (recordedScript) Expect(name + "-script.sql", ReadFile(script));
  }

  void Expect(const std::string& file, std::string text) {
    const std::string dir = dir_.string();
    for (std::size_t at; (at = text.find(dir)) != std::string::npos;) text.replace(at, dir.size(), "<DIR>");
    if (Recording()) {
      std::ofstream(GoldenDir() / file, std::ios::binary) << text;
      return;
    }
    const fs::path expected = GoldenDir() / file;
    ASSERT_TRUE(fs::exists(expected)) << expected;
    EXPECT_TRUE(ReadFile(expected) == text) << file << " differs from its recorded output";
  }

  fs::path dir_;
};

TEST_F(GoldenOutputs, ExamplePair) {
  Check("examples", PackExample("shop-v2"), PackExample("shop-v1"));
}

TEST_F(GoldenOutputs, ExamplePairTextReport) {
  const std::string source = PackExample("shop-v2");
  const std::string target = PackExample("shop-v1");
  const std::string dir = dir_.string();
  const auto result = RunCliArgs({"compare", source.c_str(), target.c_str()});
  EXPECT_EQ(result.status, kExitDifferent) << result.err;
  EXPECT_EQ(result.out,
            "Source: [" + dir + "/shop-v2.sch].[shop] (ver.8.00.760)\n"
            "Target: [" + dir + "/shop-v1.sch].[shop] (ver.8.00.760)\n"
            "Compare options: [coIgnoreCase,coIgnoreWhiteSpaces,coUseDependsAlgorithm]\n"
            "Script options: [soCreateOwners,soScriptTables,soScriptViews,soScriptProcedures,soScriptRules,"
            "soScriptDefaults,soScriptUDTs,soScriptFunctions,soScriptBindRules,soScriptFKs,soScriptTriggers,"
            "soScriptColumnDefaults,soScriptCheckConstraints,soScriptIndexes]\n"
            "Encrypt options: []\n"
            "\n"
            "User Defined Type: [dbo].[amount] (source only)\n"
            "Rule: [dbo].[r_positive] (source only)\n"
            "Default: [dbo].[d_zero] (source only)\n"
            "Table: [dbo].[Customers] (different structure)\n"
            "  Column Default: [DF_Customers_IsActive] (source only)\n"
            "  Extended Property: [dbo].[MS_Description] (source only)\n"
            "Table: [dbo].[OrderLines] (source only)\n"
            "  Primary Key: [dbo].[PK_OrderLines] (source only)\n"
            "  Foreign Key: [dbo].[FK_OrderLines_Orders] (source only)\n"
            "  Foreign Key: [dbo].[FK_OrderLines_Products] (source only)\n"
            "  Check Constraint: [CK_OrderLines_Qty] (source only)\n"
            "Table: [dbo].[Orders] (equal structure)\n"
            "  Trigger: [dbo].[tr_Orders_Insert] (source only)\n"
            "Table: [dbo].[Products] (different structure)\n"
            "  Bind Rule: [dbo].[r_positive] (source only)\n"
            "  Bind Default: [dbo].[d_zero] (source only)\n"
            "Table: [dbo].[LegacyNotes] (target only)\n"
            "View: [dbo].[vOrderSummary] (different text)\n"
            "Stored Procedure: [dbo].[GetCustomerOrders] (different text)\n"
            "\n"
            "Summary:\n"
            "  User Defined Type: 1 source only\n"
            "  Rule: 1 source only\n"
            "  Default: 1 source only\n"
            "  Table: 1 source only, 1 target only, 2 different structure, 1 equal structure\n"
            "  Column Default: 1 source only\n"
            "  Extended Property: 1 source only\n"
            "  Primary Key: 1 source only\n"
            "  Foreign Key: 2 source only\n"
            "  Check Constraint: 1 source only\n"
            "  Trigger: 1 source only\n"
            "  Bind Rule: 1 source only\n"
            "  Bind Default: 1 source only\n"
            "  View: 1 different text\n"
            "  Stored Procedure: 1 different text\n");
}

TEST_F(GoldenOutputs, SampleSchemaInEachFlavour) {
  for (auto [version, level, name] : {std::tuple{"7.00.623", 70, "sql7"}, std::tuple{"8.00.194", 70, "sql2000-70"},
                                      std::tuple{"8.00.194", 80, "sql2000-80"}}) {
    const FxSchema sample = dbv::testing::SampleSchema(version, level);
    const std::string source = Write(sample, std::string(name) + "-a.sch");
    const std::string target = Write(ChangedSample(sample), std::string(name) + "-b.sch");
    Check(std::string(name) + "-forward", source, target);
    Check(std::string(name) + "-backward", target, source);
  }
}

TEST_F(GoldenOutputs, SyntheticPair) {
  const dbv::testing::SyntheticShape shape{60, 30};
  Check("synthetic", Write(dbv::testing::SyntheticSchema(shape, 2), "synthetic-2.sch"),
        Write(dbv::testing::SyntheticSchema(shape, 1), "synthetic-1.sch"), false);
}

// A synthetic pair where most tables are rebuilt and every table is
// referenced by foreign keys of other tables, some of another owner with the
// same table names, with extended properties of the tables of both owners:
// the keys referring to a rebuilt or dropped table are dropped and created
// again by the referenced table's name alone, the properties by owner too.
// The script is proven by applying it to the target's schema.
FxSchema WithSecondOwner(FxSchema schema) {
  schema.users.push_back({"sales", "", false, 0, 0, {}});
  const std::size_t count = schema.tables.size();
  for (std::size_t i = 0; i < count; i += 3) {
    FxTable copy = schema.tables[i];
    copy.owner = "sales";
    for (FxIndex& index : copy.indexes) index.name = "s" + index.name;
    for (FxColumn& column : copy.columns)
      if (!column.defaultConstraint.empty()) column.defaultConstraint = "s" + column.defaultConstraint;
    // Keys to a table of the same name under dbo and to one three further on
    // under sales (the first at the end): both refer by name to tables the other owner has as well.
    FxForeignKey& own = copy.foreignKeys.front();
    own.name = "s" + own.name;
    FxForeignKey across = own;
    across.name = own.name + "_across";
    across.refTable = schema.tables[i + 3 < count ? i + 3 : 0].name;
    across.refOwner = "sales";
    own.refTable = copy.name;
    own.refColumns = {"id"};
    copy.foreignKeys.push_back(across);
    // Properties of the table, a column and its key under each owner: those
    // of a dropped table go with it and come back with the source's.
    for (const std::string owner : {"dbo", "sales"}) {
      const std::string note = "t" + std::to_string(i) + (owner == "dbo" ? "" : "s");
      schema.extendedProperties.push_back({"MS_Description", note, "USER", owner, "TABLE", copy.name, "", "", 3});
      schema.extendedProperties.push_back(
          {"MS_Description", note + "c", "USER", owner, "TABLE", copy.name, "COLUMN", "note", 4});
    }
    schema.tables.push_back(std::move(copy));
  }
  return schema;
}

TEST_F(GoldenOutputs, SyntheticPairOfManyRebuiltTables) {
  const dbv::testing::SyntheticShape shape{120, 60};
  const std::string source = Write(WithSecondOwner(dbv::testing::SyntheticSchema(shape, 2)), "rebuilt-2.sch");
  const std::string target = Write(WithSecondOwner(dbv::testing::SyntheticSchema(shape, 1)), "rebuilt-1.sch");
  const std::string script = (dir_ / "sync.sql").string();
  const std::string options = AllScriptOptions();
  const auto result = RunCliArgs({"script", source.c_str(), target.c_str(), "--script-options", options.c_str(),
                                  "--recommend-values", "--verify", "-o", script.c_str()});
  ASSERT_EQ(result.status, kExitOk) << result.err;
  EXPECT_NE(result.err.find("Verified: the script makes the target equal to the source"), std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace dbv::cli
