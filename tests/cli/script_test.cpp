#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/script_command.h"
#include "cli_run.h"
#include "reader/database.h"
#include "support/example_schemas.h"
#include "support/schema_fixture.h"

namespace dbv::cli {
namespace {

using testing::RunCliArgs;
namespace fs = std::filesystem;

// Every script and drop option: tables are rebuilt only when they may be dropped.
const std::string& AllScriptOptions() { return testing::EveryScriptOption(); }

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Schema files of the sample shop database, written the way a live reading
// for a schema file writes them.
class ScriptCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dbv_script_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    output_ = Path("sync.sql");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::string WriteSchema(const std::string& name, const dbv::testing::FxSchema& schema) {
    const std::string path = Path(name);
    dbv::testing::WriteSchemaFile(schema, path);
    return path;
  }

  // The sample as source; as target, the sample with the customers' names
  // `length` characters long.
  void WritePair(int length) {
    dbv::testing::FxSchema source = dbv::testing::SampleSchema("8.00.194", 80);
    dbv::testing::FxSchema target = source;
    for (auto& table : target.tables)
      if (table.name == "Customers" && table.owner == "dbo")
        for (auto& column : table.columns)
          if (column.name == "Name") column.length = length;
    source_ = WriteSchema("source.sch", source);
    target_ = WriteSchema("target.sch", target);
  }

  std::vector<std::string> ScriptLines() const {
    std::ifstream file(output_, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }

  static std::ptrdiff_t Find(const std::vector<std::string>& lines, const std::string& line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : it - lines.begin();
  }

  fs::path dir_;
  std::string source_, target_, output_;
};

TEST_F(ScriptCommand, WidenedColumnKeyStatementsInOrder) {
  WritePair(40);
  auto result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "-o", output_.c_str(), "--script-options", AllScriptOptions().c_str()});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines = ScriptLines();
  ASSERT_FALSE(lines.empty());
  const std::ptrdiff_t dropView = Find(lines, "drop view [dbo].[vCustomerOrders]");
  const std::ptrdiff_t dropKey = Find(lines, "  drop constraint [FK_Orders_Customers]");
  const std::ptrdiff_t copy = Find(lines, "into [_TmpTable_2]");
  const std::ptrdiff_t dropTable = Find(lines, "drop table [dbo].[Customers]");
  const std::ptrdiff_t createTable = Find(lines, "create table [dbo].[Customers] (");
  const std::ptrdiff_t identityOn = Find(lines, "set IDENTITY_INSERT [dbo].[Customers] ON");
  const std::ptrdiff_t copyBack = Find(lines, "insert into [dbo].[Customers] (");
  const std::ptrdiff_t identityOff = Find(lines, "set IDENTITY_INSERT [dbo].[Customers] OFF");
  const std::ptrdiff_t cleanup = Find(lines, "drop table [_TmpTable_2]");
  for (std::ptrdiff_t at : {dropView, dropKey, copy, dropTable, createTable, identityOn, copyBack, identityOff, cleanup})
    ASSERT_GE(at, 0) << result.err << Joined(lines);
  EXPECT_LT(dropView, dropTable);
  EXPECT_LT(dropKey, dropTable);
  EXPECT_LT(copy, dropTable);
  EXPECT_LT(dropTable, createTable);
  EXPECT_LT(createTable, identityOn);
  EXPECT_LT(identityOn, copyBack);
  EXPECT_LT(copyBack, identityOff);
  EXPECT_LT(identityOff, cleanup);
  // The view comes back after its table, the foreign key after the refill.
  std::ptrdiff_t createView = -1;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].starts_with("create view dbo.vCustomerOrders")) createView = static_cast<std::ptrdiff_t>(i);
  ASSERT_GE(createView, 0);
  EXPECT_LT(createTable, createView);
  std::ptrdiff_t addKey = -1;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "  constraint [FK_Orders_Customers] foreign key")
      addKey = static_cast<std::ptrdiff_t>(i);
  EXPECT_GT(addKey, copyBack);
  // Every batch ends with go followed by an empty line; the script ends with one.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "go") {
      EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1].empty()) << i;
    }
  auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return !l.empty(); });
  ASSERT_NE(last, lines.rend());
  EXPECT_EQ(*last, "go");
}

TEST_F(ScriptCommand, MissingValuesListedWithStatusThree) {
  WritePair(60);
  auto result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "-o", output_.c_str(), "--script-options", AllScriptOptions().c_str()});
  EXPECT_EQ(result.status, 3);
  EXPECT_FALSE(fs::exists(output_));
  EXPECT_NE(result.err.find("Columns need values (--value [OWNER.]TABLE.COLUMN=EXPRESSION, or --recommend-values):\n"
                            "  [dbo].[Customers].[Name]: changed column, "),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("; the value replaces every existing value\n"), std::string::npos) << result.err;
  EXPECT_TRUE(result.out.empty());

  result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "-o", output_.c_str(), "--script-options", AllScriptOptions().c_str(), "--value",
                       "[dbo].[Customers].[Name]=Left([Name], 50)"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_GE(Find(ScriptLines(), "  Left([Name], 50),"), 0);

  result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "-o", output_.c_str(), "--force", "--script-options", AllScriptOptions().c_str(), "--recommend-values"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_GE(Find(ScriptLines(), "  Convert([nvarchar](50), [Name]),"), 0);
}

TEST_F(ScriptCommand, UncheckedTableIsNotRebuilt) {
  WritePair(40);
  auto result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "-o", output_.c_str(), "--script-options", AllScriptOptions().c_str(), "--uncheck",
                            "Table:[dbo].[Customers]"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Find(ScriptLines(), "drop table [dbo].[Customers]"), -1);
  result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "--uncheck", "Table:[dbo].[Nothing]"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("no object Table:[dbo].[Nothing]"), std::string::npos) << result.err;
}

TEST_F(ScriptCommand, EmptyTargetKeepsTheSourceLevel) {
  source_ = WriteSchema("source.sch", dbv::testing::SampleSchema("8.00.194", 80));
  auto result = RunCliArgs({"script", source_.c_str(), "--empty-target", "-o", output_.c_str(), "--script-options", AllScriptOptions().c_str(), "--file-path",
                            "shop_data2=e:\\data\\shop2.ndf", "--file-path", "shop_data=e:\\data\\shop.mdf"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines = ScriptLines();
  EXPECT_GE(Find(lines, "create table [dbo].[Customers] ("), 0);
  // Level 80 kinds stay in: functions, and the owner argument of user types.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.starts_with("create function dbo.fnTotal"); }));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.starts_with("exec sp_addtype @typename = phone") && l.ends_with(", @owner = 'dbo'");
  }));
}

TEST_F(ScriptCommand, ExampleDatabases) {
  source_ = WriteSchema("shop-v2.sch", dbv::testing::ExampleShopV2());
  target_ = WriteSchema("shop-v1.sch", dbv::testing::ExampleShopV1());
  auto result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "-o", output_.c_str(), "--script-options",
                            AllScriptOptions().c_str()});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err,
            "Columns need values (--value [OWNER.]TABLE.COLUMN=EXPRESSION, or --recommend-values):\n"
            "  [dbo].[Products].[Price]: changed column, [money] not null -> [decimal](10, 2) not null; "
            "the value replaces every existing value\n");
  result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "-o", output_.c_str(), "--script-options",
                       AllScriptOptions().c_str(), "--recommend-values"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::string> lines = ScriptLines();
  const std::ptrdiff_t from = Find(lines, "from [dbo].[Products]");
  ASSERT_GT(from, 0) << Joined(lines);
  const std::string into = lines[static_cast<std::size_t>(from) - 1];
  ASSERT_TRUE(into.starts_with("into [_TmpTable_")) << into;
  const std::string temp = into.substr(5);
  const std::ptrdiff_t drop = Find(lines, "drop table [dbo].[Products]");
  const std::ptrdiff_t create = Find(lines, "create table [dbo].[Products] (");
  const std::ptrdiff_t back = Find(lines, "insert into [dbo].[Products] (");
  const std::ptrdiff_t value = Find(lines, "  Convert([decimal](10, 2), [Price]),");
  const std::ptrdiff_t cleanup = Find(lines, "drop table " + temp);
  const std::ptrdiff_t commit = Find(lines, "while (@@trancount > 0) commit");
  for (std::ptrdiff_t at : {drop, create, back, value, cleanup, commit}) ASSERT_GE(at, 0) << Joined(lines);
  EXPECT_LT(from, drop);
  EXPECT_LT(drop, create);
  EXPECT_LT(create, back);
  EXPECT_LT(back, value);
  EXPECT_LT(value, cleanup);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "go") {
      EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1].empty()) << i;
    }
  auto last = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return !l.empty(); });
  ASSERT_NE(last, lines.rend());
  EXPECT_EQ(*last, "go");
}

// The example pair, Products with a new NOT NULL column Rank in the source:
// what the list of columns needing values says, what --recommend-values
// chose, and which columns --value takes.
TEST_F(ScriptCommand, ColumnValues) {
  dbv::testing::FxSchema v2 = dbv::testing::ExampleShopV2();
  for (auto& table : v2.tables)
    if (table.name == "Products") table.columns.push_back({.name = "Rank", .type = "int", .nullable = false});
  source_ = WriteSchema("shop-v2.sch", v2);
  target_ = WriteSchema("shop-v1.sch", dbv::testing::ExampleShopV1());
  const std::string every = AllScriptOptions();
  const std::string needed =
      "Columns need values (--value [OWNER.]TABLE.COLUMN=EXPRESSION, or --recommend-values):\n"
      "  [dbo].[Products].[Price]: changed column, [money] not null -> [decimal](10, 2) not null; "
      "the value replaces every existing value\n"
      "  [dbo].[Products].[Rank]: new column, [int] not null; the value fills the column in every existing row\n";
  const std::string copied =
      " takes no value: its values are copied as they are (it is neither new nor changed in a way that needs a value)";
  struct Case {
    const char* name;
    std::vector<const char*> args;
    int status;
    std::string err;  // the whole of stderr (unless empty), or with `errPart` a part of it
    bool errPart;
    const char* scriptLine;  // a line the script holds (starts with)
  } cases[] = {
      {"no values", {}, kExitMissingValues, needed, false, nullptr},
      {"one of two values",
       {"--value", "Products.Price=Round([Price], 2)"},
       kExitMissingValues,
       "Columns need values (--value [OWNER.]TABLE.COLUMN=EXPRESSION, or --recommend-values):\n"
       "  [dbo].[Products].[Rank]: new column, [int] not null; the value fills the column in every existing row\n",
       false,
       nullptr},
      {"both values",
       {"--value", "Products.Price=Round([Price], 2)", "--value", "[dbo].[Products].[Rank]=7"},
       kExitOk,
       "",
       false,
       "  Round([Price], 2),"},  // stderr: what the script leaves out
      {"proposals",
       {"--recommend-values"},
       kExitOk,
       "Values proposed (--recommend-values):\n"
       "  [dbo].[Products].[Price] = Convert([decimal](10, 2), [Price])\n"
       "    (values with more than 8 digits before the decimal point fail; decimals beyond 2 places are rounded)\n"
       "  [dbo].[Products].[Rank] = Convert(int, 0)\n",
       true,
       "  Convert(int, 0)"},
      {"a proposal for the column without a value only",
       {"--recommend-values", "--value", "Products.Rank=7"},
       kExitOk,
       "Values proposed (--recommend-values):\n"
       "  [dbo].[Products].[Price] = Convert([decimal](10, 2), [Price])\n",
       true,
       "  Convert([decimal](10, 2), [Price]),"},
      {"a new column that needs no value takes one",
       {"--recommend-values", "--value", "Customers.IsActive=0"},
       kExitOk,
       "",
       true,
       nullptr},
      {"an unchanged column of a rebuilt table",
       {"--recommend-values", "--value", "Customers.Email=null"},
       kExitError,
       "dbveltrix-cli script: --value: [dbo].[Customers].[Email]" + copied,
       true,
       nullptr},
      {"a changed column copied as it is",
       {"--recommend-values", "--value", "Customers.Name=Upper([Name])"},
       kExitError,
       "--value: [dbo].[Customers].[Name]" + copied,
       true,
       nullptr},
      {"a column of a table the script does not rebuild",
       {"--recommend-values", "--value", "Orders.CustomerID=1"},
       kExitError,
       "--value: [dbo].[Orders].[CustomerID] takes no value: its table [dbo].[Orders] does not differ in structure "
       "and is not rebuilt",
       true,
       nullptr},
      {"one column given twice",
       {"--recommend-values", "--value", "Products.Price=1", "--value", "dbo.Products.Price=2"},
       kExitError,
       "dbveltrix-cli script: --value: [dbo].[Products].[Price] is given a value twice\n",
       false,
       nullptr},
  };
  for (const Case& c : cases) {
    fs::remove(output_);
    std::vector<const char*> args = {"script",        source_.c_str(),    target_.c_str(), "-o",
                                     output_.c_str(), "--script-options", every.c_str()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto result = RunCliArgs(args);
    EXPECT_EQ(result.status, c.status) << c.name << "\n" << result.err;
    if (c.errPart) {
      EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << "\n" << result.err;
    } else if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err) << c.name;
    }
    if (c.status == kExitOk) {
      EXPECT_EQ(result.err.find("need values"), std::string::npos) << c.name << result.err;
    }
    EXPECT_EQ(fs::exists(output_), c.status == kExitOk) << c.name;
    if (c.scriptLine) {
      const std::vector<std::string> lines = ScriptLines();
      EXPECT_TRUE(
          std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(c.scriptLine); }))
          << c.name << "\n"
          << Joined(lines);
    }
  }
  // With the default options nothing is rebuilt, so no column takes a value.
  auto result = RunCliArgs({"script", source_.c_str(), target_.c_str(), "--value", "Products.Price=0"});
  EXPECT_EQ(result.status, kExitError) << result.err;
  EXPECT_EQ(result.err,
            "dbveltrix-cli script: --value: [dbo].[Products].[Price] takes no value: its table [dbo].[Products] is not "
            "rebuilt: drop option soDropNonExistingTables is clear\n");
}

TEST(ObjectReference, Forms) {
  TObjectReference a = ParseObjectReference("Table:[dbo].[Order]]s]");
  EXPECT_EQ(a.Kind, "Table");
  EXPECT_EQ(a.Owner, "dbo");
  EXPECT_EQ(a.Name, "Order]s");
  TObjectReference b = ParseObjectReference("Stored Procedure:sales.GetAll");
  EXPECT_EQ(b.Kind, "Stored Procedure");
  EXPECT_EQ(b.Owner, "sales");
  EXPECT_EQ(b.Name, "GetAll");
  EXPECT_THROW(ParseObjectReference("[dbo].[T]"), std::runtime_error);
  EXPECT_THROW(ParseObjectReference("Table:"), std::runtime_error);
}

}  // namespace
}  // namespace dbv::cli
