// `compare` on real schema files, written by reading generated schemas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "reader/database.h"
#include "support/schema_fixture.h"

namespace dbv::cli {
namespace {

using dbv::testing::FxSchema;
using testing::RunCliArgs;
namespace fs = std::filesystem;

// Reads `schema` from a fake server into a schema file.
void WriteSchemaFile(const FxSchema& schema, const std::string& path) {
  dbv::testing::FakeConnection connection;
  dbv::testing::ServeSchema(connection, schema);
  TSQLDatabase db("SERVER1", &connection, schema.databaseName);
  db.SetReadMode(rmServerToFile);
  db.SetSchemaFileName(path);
  db.ReadSchema();
}

class CompareSchemaFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dbv_compare_files_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const FxSchema& schema, const std::string& name) {
    std::string path = (dir_ / name).string();
    WriteSchemaFile(schema, path);
    return path;
  }
  fs::path dir_;
};

TEST_F(CompareSchemaFiles, TheSameSchemaHasNoDifferences) {
  for (auto [version, level] : {std::pair{"8.00.194", 80}, {"7.00.623", 70}}) {
    FxSchema schema = dbv::testing::SampleSchema(version, level);
    std::string source = Write(schema, "a.sch");
    schema.databaseName = "[shop2]";
    std::string target = Write(schema, "b.sch");
    auto result = RunCliArgs({"compare", source.c_str(), target.c_str()});
    EXPECT_EQ(result.status, kExitOk) << version << "\n" << result.err;
    EXPECT_EQ(result.out, "") << version;
  }
}

TEST_F(CompareSchemaFiles, JsonListsExactlyTheDifferencesMade) {
  FxSchema schema = dbv::testing::SampleSchema("8.00.194", 80);
  std::string source = Write(schema, "source.sch");
  schema.databaseName = "[shop2]";
  schema.tables[2].columns[2].type = "int";                 // OrderLines.Qty was smallint
  schema.procedures.erase(schema.procedures.begin());       // NumProc only in the source
  schema.rules[0].text = "create rule r_status as @s in ('A', 'B', 'C')";
  schema.extendedProperties[0].value = "All our customers";  // on the table Customers
  std::string target = Write(schema, "target.sch");

  auto result = RunCliArgs({"compare", source.c_str(), target.c_str(), "--format", "json"});
  ASSERT_EQ(result.status, kExitDifferent) << result.err;
  nlohmann::json json = nlohmann::json::parse(result.out);
  std::vector<std::string> lines;
  for (const auto& category : json["categories"])
    for (const auto& pair : category["pairs"]) {
      std::string line = category["name"].get<std::string>() + ": " + pair["kind"].get<std::string>() + " " +
                         (pair["source"].is_null() ? "-" : pair["source"].get<std::string>()) + " " +
                         (pair["target"].is_null() ? "-" : pair["target"].get<std::string>()) + " " +
                         pair["status"].get<std::string>();
      for (const auto& child : pair.value("children", nlohmann::json::array()))
        line += " / " + child["kind"].get<std::string>() + " " + child["status"].get<std::string>();
      lines.push_back(line);
    }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Rules: Rule [dbo].[r_status] [dbo].[r_status] different",
                       "Tables: Table [dbo].[Customers] [dbo].[Customers] equal / Extended Property different",
                       "Tables: Table [dbo].[OrderLines] [dbo].[OrderLines] different",
                       "Stored Procedures: Stored Procedure [dbo].[NumProc] - one side only",
                       "Extended Properties (summary): Extended Property [dbo].[MS_Description] "
                       "[dbo].[MS_Description] different",
                   }));
}

}  // namespace
}  // namespace dbv::cli
