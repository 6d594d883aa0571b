#include <gtest/gtest.h>

#include <filesystem>

#include "cli_run.h"
#include "reader/database.h"
#include "support/schema_fixture.h"

namespace dbv {
namespace {

namespace fs = std::filesystem;

TEST(InventoryCommand, ListsObjectsWithParentsAndCountsAndShowsSteps) {
  const fs::path dir = fs::temp_directory_path() / "dbv-cli-inventory";
  fs::create_directories(dir);
  const std::string file = (dir / "sample.sch").string();
  testing::FakeConnection connection;
  testing::FxSchema schema = testing::SampleSchema("8.00.194", 80);
  testing::ServeSchema(connection, schema);
  TSQLDatabase live("S", &connection, schema.databaseName);
  live.SetReadMode(rmServerToFile);
  live.SetSchemaFileName(file);
  live.ReadSchema();

  auto result = cli::testing::RunCliArgs({"inventory", file.c_str()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Database [shop] (SQL Server 8.00.194, level 80)"), std::string::npos);
  EXPECT_NE(result.out.find("Table\t[bob].[Customers]\n"), std::string::npos);
  EXPECT_NE(result.out.find("Primary Key\t[dbo].[PK_Customers]\tin [dbo].[Customers]\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("User\t[ann]\n"), std::string::npos);
  EXPECT_NE(result.out.find("  Table: 4\n"), std::string::npos);
  EXPECT_NE(result.out.find("  Function: 3\n"), std::string::npos);
  EXPECT_NE(result.out.find("  Total: " + std::to_string(live.Objects.size()) + "\n"), std::string::npos);
  EXPECT_NE(result.err.find("] Uncompressing\n"), std::string::npos);
  EXPECT_NE(result.err.find("] Server Info\n"), std::string::npos);
  EXPECT_NE(result.err.find("/29] Determining dependencies\n"), std::string::npos);

  auto missing = cli::testing::RunCliArgs({"inventory", (dir / "none.sch").string().c_str()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("File doesn't exists: "), std::string::npos);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dbv
