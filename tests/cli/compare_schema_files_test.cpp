// `compare` on real schema files, written by reading generated schemas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli_run.h"
#include "reader/database.h"
#include "reader/storage/schema_json.h"
#include "reader/storage/string_storage.h"
#include "support/example_schemas.h"
#include "support/schema_fixture.h"
#include "support/script_pairs.h"

namespace dbv::cli {
namespace {

using dbv::testing::FxSchema;
using testing::RunCliArgs;
namespace fs = std::filesystem;

class CompareSchemaFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name carries the process id, so separate test processes do not share files;
    // all tests in one process reuse the same name, and TearDown removes the whole tree after each
    // test.
    dir_ = fs::temp_directory_path() / ("dbv_compare_files_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Writes the schema under the test's temporary directory and returns the full path, which is
  // passed straight to the CLI as a file argument.
  std::string Write(const FxSchema& schema, const std::string& name) {
    std::string path = (dir_ / name).string();
    dbv::testing::WriteSchemaFile(schema, path);
    return path;
  }
  fs::path dir_;
};

TEST_F(CompareSchemaFiles, TheSameSchemaHasNoDifferences) {
  // Runs once per server version and compatibility level, overwriting a.sch and b.sch each time,
  // so every iteration compares freshly written files.
  for (auto [version, level] : {std::pair{"8.00.194", 80}, {"7.00.623", 70}}) {
    FxSchema schema = dbv::testing::SampleSchema(version, level);
    std::string source = Write(schema, "a.sch");
    // Only the database name differs between the two files, and the run must still report no
    // differences and exit kExitOk.
    schema.databaseName = "[shop2]";
    std::string target = Write(schema, "b.sch");
    auto result = RunCliArgs({"compare", source.c_str(), target.c_str()});
    EXPECT_EQ(result.status, kExitOk) << version << "\n" << result.err;
    // The source header line puts the bracketed file path where a server name would go, followed
    // by the source database name and the version string.
    EXPECT_TRUE(result.out.starts_with("Source: [" + source + "].[shop] (ver." + version + ")\n")) << result.out;
    // The text report ends with the encrypt options line, one blank line, then "No differences" in
    // place of a body and summary.
    EXPECT_TRUE(result.out.ends_with("\nEncrypt options: []\n\nNo differences\n")) << result.out;
    // The report format says so as the text format does: the window's report lines would be none.
    EXPECT_EQ(RunCliArgs({"compare", source.c_str(), target.c_str(), "--format", "report"}).out, result.out)
        << version;
  }
}

TEST_F(CompareSchemaFiles, JsonListsExactlyTheDifferencesMade) {
  FxSchema schema = dbv::testing::SampleSchema("8.00.194", 80);
  std::string source = Write(schema, "source.sch");
  schema.databaseName = "[shop2]";
  // Each change below is expected to yield exactly one JSON line, and every other object must pair
  // as equal and drop out of the list.
  schema.tables[2].columns[2].type = "int";                 // OrderLines.Qty was smallint
  schema.procedures.erase(schema.procedures.begin());       // NumProc only in the source
  schema.rules[0].text = "create rule r_status as @s in ('A', 'B', 'C')";
  schema.extendedProperties[0].value = "All our customers";  // on the table Customers
  std::string target = Write(schema, "target.sch");

  auto result = RunCliArgs({"compare", source.c_str(), target.c_str(), "--format", "json"});
  // kExitDifferent is the status when at least one difference is found; parsing stdout as JSON
  // relies on the report going to stdout.
  ASSERT_EQ(result.status, kExitDifferent) << result.err;
  nlohmann::json json = nlohmann::json::parse(result.out);
  std::vector<std::string> lines;
  // Flattens every pair into "category: kind source target status", writing a missing side as "-",
  // and appends each child's kind and status after " / ".
  for (const auto& category : json["categories"])
    for (const auto& pair : category["pairs"]) {
      std::string line = category["name"].get<std::string>() + ": " + pair["kind"].get<std::string>() + " " +
                         (pair["source"].is_null() ? "-" : pair["source"].get<std::string>()) + " " +
                         (pair["target"].is_null() ? "-" : pair["target"].get<std::string>()) + " " +
                         pair["status"].get<std::string>();
      // value() falls back to an empty array, so pairs without a children key add nothing.
      for (const auto& child : pair.value("children", nlohmann::json::array()))
        line += " / " + child["kind"].get<std::string>() + " " + child["status"].get<std::string>();
      lines.push_back(line);
    }
  // The edited property appears twice: once as the child of the equal Customers table, and again
  // in the summary category. The order follows the JSON: Rules, Tables, Stored Procedures, then
  // the summary.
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

namespace dbv::cli {
namespace {

// The example databases: version 2 (source) against version 1 (target).
class CompareExamples : public CompareSchemaFiles {
 protected:
  // Reads an example database from the source tree's examples folder, converts its JSON into
  // string storage and saves that as a .sch file in the test directory. ordered_json keeps the
  // keys in file order while it converts.
  std::string Pack(const std::string& name) {
    std::ifstream json(fs::path(DBV_SOURCE_DIR) / "examples" / (name + ".json"), std::ios::binary);
    storage::TCustomStringsStorage store;
    storage::SchemaFromJson(nlohmann::ordered_json::parse(json), store);
    std::string path = (dir_ / (name + ".sch")).string();
    store.SaveToFile(path);
    return path;
  }
};

// One line per pair: category, kind, source and target names, status,
// difference words, and the children the same way.
void Describe(const nlohmann::json& pair, const std::string& indent, std::vector<std::string>& lines) {
  // A null side prints as "-", so a one-sided pair shows which side it lacks by the dash's
  // position.
  auto name = [](const nlohmann::json& v) { return v.is_null() ? std::string("-") : v.get<std::string>(); };
  std::string line = indent + pair["kind"].get<std::string>() + " " + name(pair["source"]) + " " +
                     name(pair["target"]) + " " + pair["status"].get<std::string>();
  // Difference words are joined with ", ". Each column entry then adds "; name:" followed by its
  // own words, giving for example "; Price: data type length precision scale".
  for (const auto& word : pair.value("differences", nlohmann::json::array())) line += ", " + word.get<std::string>();
  for (const auto& column : pair.value("columns", nlohmann::json::array())) {
    line += "; " + column["name"].get<std::string>() + ":";
    for (const auto& word : column["differences"]) line += " " + word.get<std::string>();
  }
  lines.push_back(line);
  // Recurses into the children, adding two spaces of indent per level, so nested pairs line up
  // under their parent.
  for (const auto& child : pair.value("children", nlohmann::json::array())) Describe(child, indent + "  ", lines);
}

TEST_F(CompareExamples, JsonListsTheDifferencesTheExamplesWereBuiltToHave) {
  std::string v1 = Pack("shop-v1");
  std::string v2 = Pack("shop-v2");
  // v2 is the source and v1 the target, so objects only in v2 show the target as "-", and
  // LegacyNotes, only in v1, shows the source as "-".
  auto result = RunCliArgs({"compare", v2.c_str(), v1.c_str(), "--format", "json"});
  ASSERT_EQ(result.status, kExitDifferent) << result.err;
  // Comparing a file with itself must report no differences.
  EXPECT_EQ(RunCliArgs({"compare", v1.c_str(), v1.c_str()}).status, kExitOk);
  nlohmann::json json = nlohmann::json::parse(result.out);
  std::vector<std::string> lines;
  // Each category name is its own line, with its pairs indented two spaces beneath it.
  for (const auto& category : json["categories"]) {
    lines.push_back(category["name"].get<std::string>());
    for (const auto& pair : category["pairs"]) Describe(pair, "  ", lines);
  }
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  // Every difference the examples were made with but the permission, which
  // the comparison does not pair (the script re-grants permissions itself).
  EXPECT_EQ(all,
            "User Defined Types\n"
            "  User Defined Type [dbo].[amount] - one side only\n"
            "Rules\n"
            "  Rule [dbo].[r_positive] - one side only\n"
            "Defaults\n"
            "  Default [dbo].[d_zero] - one side only\n"
            "Tables\n"
            "  Table [dbo].[Customers] [dbo].[Customers] different, structure, column defaults; "
            "Name: data type length precision; IsActive: missing\n"
            "    Column Default [DF_Customers_IsActive] - one side only\n"
            "    Extended Property [dbo].[MS_Description] - one side only\n"
            "  Table [dbo].[OrderLines] - one side only, foreign keys, indexes, check constraints or bindings\n"
            "    Primary Key [dbo].[PK_OrderLines] - one side only\n"
            "    Foreign Key [dbo].[FK_OrderLines_Orders] - one side only\n"
            "    Foreign Key [dbo].[FK_OrderLines_Products] - one side only\n"
            "    Check Constraint [CK_OrderLines_Qty] - one side only\n"
            "  Table [dbo].[Orders] [dbo].[Orders] different, triggers\n"
            "    Trigger [dbo].[tr_Orders_Insert] - one side only\n"
            "  Table [dbo].[Products] [dbo].[Products] different, structure, check constraints or bindings; "
            "Price: data type length precision scale\n"
            "    Bind Rule [dbo].[r_positive] - one side only\n"
            "    Bind Default [dbo].[d_zero] - one side only\n"
            "  Table - [dbo].[LegacyNotes] one side only, check constraints or bindings\n"
            "Views\n"
            "  View [dbo].[vOrderSummary] [dbo].[vOrderSummary] different, text\n"
            "Stored Procedures\n"
            "  Stored Procedure [dbo].[GetCustomerOrders] [dbo].[GetCustomerOrders] different\n"
            "Extended Properties (summary)\n"
            "  Extended Property [dbo].[MS_Description] - one side only\n");
}

}  // namespace
}  // namespace dbv::cli

namespace dbv::cli {
namespace {

// The pairs of the example as (kind, name) -> the pair's JSON.
std::map<std::string, nlohmann::json> ExamplePairs(const std::vector<const char*>& extra) {
  // Uses a directory prefix distinct from the fixture's, because this helper runs outside the
  // fixture and so has no SetUp or TearDown.
  const fs::path dir = fs::temp_directory_path() / ("dbv_compare_scripted_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string source = (dir / "v2.sch").string();
  const std::string target = (dir / "v1.sch").string();
  dbv::testing::WriteSchemaFile(dbv::testing::ExampleShopV2(), source);
  dbv::testing::WriteSchemaFile(dbv::testing::ExampleShopV1(), target);
  // Extra options are appended after the fixed arguments, so a test can pass, for example,
  // --script-options.
  std::vector<const char*> args = {"compare", source.c_str(), target.c_str(), "--format", "json"};
  args.insert(args.end(), extra.begin(), extra.end());
  auto result = testing::RunCliArgs(args);
  // The files are removed as soon as the run returns; the output is already held in result, so the
  // checks below do not need them.
  fs::remove_all(dir);
  EXPECT_EQ(result.status, kExitDifferent) << result.err;
  const nlohmann::json json = nlohmann::json::parse(result.out);
  // script_complete must be true for every run of this helper, whatever options are passed.
  EXPECT_EQ(json["script_complete"], true);
  std::map<std::string, nlohmann::json> pairs;
  // std::function lets the lambda call itself for the children. The key is the kind plus the
  // source name, or the target name when the source is null. A key met twice is overwritten, so
  // the pair visited last wins, for example a property listed under its object and again in the
  // summary category.
  std::function<void(const nlohmann::json&)> add = [&](const nlohmann::json& pair) {
    const nlohmann::json& name = pair["source"].is_null() ? pair["target"] : pair["source"];
    pairs[pair["kind"].get<std::string>() + " " + name.get<std::string>()] = pair;
    if (pair.contains("children"))
      for (const nlohmann::json& child : pair["children"]) add(child);
  };
  for (const nlohmann::json& category : json["categories"])
    for (const nlohmann::json& pair : category["pairs"]) add(pair);
  return pairs;
}

TEST(CompareScripted, PairsSayWhetherTheScriptTakesThemAndWhyNot) {
  std::map<std::string, nlohmann::json> pairs = ExamplePairs({});
  // The default script options lack soDropNonExistingTables, so a table whose changes would need a
  // drop is not scripted, and the reason names that option.
  EXPECT_EQ(pairs["Table [dbo].[Customers]"]["scripted"], false);
  EXPECT_EQ(pairs["Table [dbo].[Customers]"]["reason"], "drop option soDropNonExistingTables is clear");
  EXPECT_EQ(pairs["Table [dbo].[LegacyNotes]"]["reason"], "drop option soDropNonExistingTables is clear");
  EXPECT_EQ(pairs["Column Default [DF_Customers_IsActive]"]["scripted"], false);
  // The detail names the cause for a column default that is not scripted: the target table has no
  // column of that name.
  EXPECT_EQ(pairs["Column Default [DF_Customers_IsActive]"]["detail"], "[dbo].[Customers] has no column [IsActive]");
  EXPECT_EQ(pairs["View [dbo].[vOrderSummary]"]["reason"], "drop option soDropNonExistingViews is clear");
  // OrderLines exists only in the source and is scripted as a new table, so its pair carries no
  // reason.
  EXPECT_EQ(pairs["Table [dbo].[OrderLines]"]["scripted"], true);
  EXPECT_FALSE(pairs["Table [dbo].[OrderLines]"].contains("reason"));
  EXPECT_EQ(pairs["Trigger [dbo].[tr_Orders_Insert]"]["scripted"], true);
  // A table that differs only through a child gets no scripted key of its own; its trigger child
  // carries the flag instead.
  EXPECT_FALSE(pairs["Table [dbo].[Orders]"].contains("scripted"));  // only its trigger differs

  // This is the default script option list, as the text header prints it in compare_test.cpp, with
  // soDropNonExistingTables added.
  pairs = ExamplePairs({"--script-options",
                        "[soCreateOwners,soScriptTables,soScriptViews,soScriptProcedures,soScriptRules,"
                        "soScriptDefaults,soScriptUDTs,soScriptFunctions,soScriptBindRules,soScriptFKs,"
                        "soScriptTriggers,soScriptColumnDefaults,soScriptCheckConstraints,soScriptIndexes,"
                        "soDropNonExistingTables]"});
  // With the drop option set, the Customers table and its column default are both scripted.
  EXPECT_EQ(pairs["Table [dbo].[Customers]"]["scripted"], true);
  EXPECT_EQ(pairs["Column Default [DF_Customers_IsActive]"]["scripted"], true);
  // soScriptExtendedProperties is absent from both the default list and this list, so the property
  // is not scripted and the reason says the option is clear.
  EXPECT_EQ(pairs["Extended Property [dbo].[MS_Description]"]["reason"],
            "script option soScriptExtendedProperties is clear");
}

}  // namespace
}  // namespace dbv::cli

namespace dbv::cli {
namespace {

// The state the text report should give a pair, worked out from its JSON:
// its sides, its status and its difference words.
std::string StateFromJson(const nlohmann::json& pair) {
  // The side checks come first, so a one-sided pair never reaches the difference words. A null
  // target means source only; a null source means target only.
  if (pair["target"].is_null()) return "source only";
  if (pair["source"].is_null()) return "target only";
  const nlohmann::json words = pair.value("differences", nlohmann::json::array());
  auto has = [&](const char* word) { return std::find(words.begin(), words.end(), word) != words.end(); };
  const std::string kind = pair["kind"];
  // Tables and file groups take their state from the "structure" word alone. For example, Orders
  // differs only by "triggers", so it reads "equal structure". Views use the "text" word, and
  // every other kind falls back to the pair's status.
  if (kind == "Table" || kind == "File Group") return has("structure") ? "different structure" : "equal structure";
  if (kind == "View") return has("text") ? "different text" : "equal text";
  return pair["status"] == "different" ? "different text" : "equal text";
}

// Builds the "Kind: name (state)" line the text report should print for a pair, naming it by its
// source side when present, with children indented two spaces under it.
void JsonReportLines(const nlohmann::json& pair, const std::string& indent, std::vector<std::string>& lines) {
  const nlohmann::json& name = pair["source"].is_null() ? pair["target"] : pair["source"];
  lines.push_back(indent + pair["kind"].get<std::string>() + ": " + name.get<std::string>() + " (" +
                  StateFromJson(pair) + ")");
  for (const auto& child : pair.value("children", nlohmann::json::array()))
    JsonReportLines(child, indent + "  ", lines);
}

// The lines between the header and the summary of a text report.
std::vector<std::string> ReportBody(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  // The first loop skips the header up to and including its blank line. The second loop then
  // gathers the body until the blank line before "Summary:". An empty text or a missing blank line
  // just yields fewer lines.
  while (std::getline(in, line) && !line.empty()) {
  }
  while (std::getline(in, line) && !line.empty()) lines.push_back(line);
  return lines;
}

// Over every fixture pair, each line of the text report carries the state
// its JSON pair gives, children under their parent; an extended property is
// listed once, under its object or else at the top naming that object.
TEST_F(CompareSchemaFiles, TextStatesAgreeWithTheJson) {
  for (const dbv::testing::FxSchemaPair& pair : dbv::testing::ScriptFixturePairs()) {
    // Fixture pairs without a target side are skipped.
    if (!pair.target) continue;
    const std::string source = Write(pair.source(), pair.name + "-source.sch");
    const std::string target = Write(pair.target(), pair.name + "-target.sch");
    // The same compare options, coCollate plus the defaults, go to both runs so the text and JSON
    // describe one comparison.
    const char* options = "[coCollate,coIgnoreCase,coIgnoreWhiteSpaces,coUseDependsAlgorithm]";
    const auto text = RunCliArgs({"compare", source.c_str(), target.c_str(), "--compare-options", options});
    const auto json =
        RunCliArgs({"compare", source.c_str(), target.c_str(), "--compare-options", options, "--format", "json"});
    ASSERT_EQ(text.status, kExitDifferent) << pair.name << "\n" << text.err;
    std::vector<std::string> expected, properties;
    const nlohmann::json tree = nlohmann::json::parse(json.out);
    for (const auto& category : tree["categories"])
      for (const auto& item : category["pairs"])
        JsonReportLines(item, "", category["name"] == "Extended Properties (summary)" ? properties : expected);
    std::vector<std::string> body = ReportBody(text.out);
    std::size_t propertyLines = 0;
    for (auto it = body.begin(); it != body.end();) {
      // The count includes indented child property lines as well as standalone ones; only lines
      // that start with the text are removed below.
      if (it->find("Extended Property: ") != std::string::npos) ++propertyLines;
      if (!it->starts_with("Extended Property: ")) {
        ++it;
        continue;
      }
      // Drops the " on <object>" part but keeps the state, so "Extended Property: [MS_Description]
      // on [dbo] (source only)" becomes "Extended Property: [MS_Description] (source only)", which
      // must match a summary entry.
      const std::string unplaced = it->substr(0, it->find(" on ")) + it->substr(it->rfind(" ("));
      EXPECT_NE(std::find(properties.begin(), properties.end(), unplaced), properties.end())
          << pair.name << ": " << *it;
      it = body.erase(it);
    }
    EXPECT_EQ(body, expected) << pair.name << "\n" << text.out;
    // The total of nested and standalone property lines must equal the summary count, so each
    // property is printed exactly once in the text report.
    EXPECT_EQ(propertyLines, properties.size()) << pair.name << "\n" << text.out;
  }
}

}  // namespace
}  // namespace dbv::cli
