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
  testing::WriteSchemaFile(testing::SampleSchema("8.00.194", 80), file, "S");

  auto result = cli::testing::RunCliArgs({"inventory", file.c_str(), "--progress"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Database [shop] (SQL Server 8.00.194, level 80)"), std::string::npos);
  EXPECT_NE(result.out.find("Table\t[bob].[Customers]\n"), std::string::npos);
  EXPECT_NE(result.out.find("Primary Key\t[dbo].[PK_Customers]\tin [dbo].[Customers]\n"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("User\t[ann]\n"), std::string::npos);
  EXPECT_NE(result.out.find("  Table: 4\n"), std::string::npos);
  EXPECT_NE(result.out.find("  Function: 3\n"), std::string::npos);
  // Counted by hand from the sample: collation 1, file groups 2, files 2,
  // catalogs 2, users 3, tables 4, full-text column 1, foreign keys 2, view 1
  // (not the INFORMATION_SCHEMA one), procedures 2, triggers 2, indexes and
  // keys 5, rules 2, rule bindings 4 (the phone column's comes from its type),
  // functions 3, check constraint 1 (not the function's), types 2, defaults
  // 2, default bindings 2, permissions 4, extended properties 4 (not the one
  // on a missing table), column default 1.
  EXPECT_NE(result.out.find("  Total: 52\n"), std::string::npos) << result.out;
  EXPECT_NE(result.err.find("] Uncompressing\n"), std::string::npos);
  EXPECT_NE(result.err.find("] Server Info\n"), std::string::npos);
  EXPECT_NE(result.err.find("/29] Determining dependencies\n"), std::string::npos);

  auto missing = cli::testing::RunCliArgs({"inventory", (dir / "none.sch").string().c_str()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "dbveltrix-cli inventory: no such file: " + (dir / "none.sch").string() + "\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dbv
