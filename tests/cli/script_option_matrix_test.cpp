// Every fixture pair scripted with the default options and with each of the
// 29 script options and the 10 compare options toggled alone: no script adds
// a key, index, default, check, foreign key, trigger, binding, full-text
// column or column property to a table, column, view, rule, default or type
// the script does not create or keep (followed by an independent reading of
// the script from the target's schema), and every batch of every distinct
// script parses (tools/tsql-check, once per pair over the distinct scripts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "model/options.h"
#include "support/child_statement_check.h"
#include "support/script_pairs.h"
#include "tsql_check.h"

namespace dbv::cli {
namespace {

namespace fs = std::filesystem;
using dbv::testing::FxSchemaPair;
using testing::RunCliArgs;

// One option setting: its name and the arguments that give it.
struct OptionVariant {
  std::string name;
  std::vector<std::string> arguments;
};

std::vector<OptionVariant> SingleOptionChanges() {
  std::vector<OptionVariant> variants = {{"defaults", {}}};
  for (int i = 0; i < kScriptOptionCount; ++i) {
    const auto option = static_cast<TScriptOption>(i);
    TScriptOptions set = DefaultScriptOptions();
    set.Contains(option) ? set.Exclude(option) : set.Include(option);
    variants.push_back({std::string(MemberName(option)), {"--script-options", ToMemberList(set)}});
  }
  for (int i = 0; i < kCompareOptionCount; ++i) {
    const auto option = static_cast<TCompareOption>(i);
    TCompareOptions set = DefaultCompareOptions();
    set.Contains(option) ? set.Exclude(option) : set.Include(option);
    variants.push_back({std::string(MemberName(option)), {"--compare-options", ToMemberList(set)}});
  }
  return variants;
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class GeneratedScriptsUnderEachOption : public ::testing::TestWithParam<FxSchemaPair> {};

TEST_P(GeneratedScriptsUnderEachOption, AddNoChildToWhatTheyDoNotCreate) {
  const FxSchemaPair& pair = GetParam();
  const fs::path folder = fs::path(DBV_GENERATED_SCRIPTS_DIR) / ("option-matrix-" + pair.name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string source = (folder / "source.sch").string();
  const std::string target = (folder / "target.sch").string();
  const dbv::testing::FxSchema targetSchema = pair.target();
  dbv::testing::WriteSchemaFile(pair.source(), source);
  dbv::testing::WriteSchemaFile(targetSchema, target);

  std::set<std::string> distinct;
  const fs::path output = folder / "sync.sql";
  for (const OptionVariant& variant : SingleOptionChanges()) {
    fs::remove(output);
    std::vector<std::string> args = {"script", source, target, "-o", output.string(), "--recommend-values"};
    args.insert(args.end(), variant.arguments.begin(), variant.arguments.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const auto result = RunCliArgs(argv);
    ASSERT_EQ(result.status, 0) << variant.name << ":\n" << result.err;
    const std::string script = ReadText(output);
    for (const std::string& problem : dbv::testing::OrphanChildStatements(&targetSchema, script))
      ADD_FAILURE() << pair.name << " with " << variant.name << ": " << problem;
    distinct.insert(script);
  }

  const fs::path all = fs::path(DBV_GENERATED_SCRIPTS_DIR) / ("option-matrix-" + pair.name + ".sql");
  {
    std::ofstream file(all, std::ios::binary | std::ios::trunc);
    for (const std::string& script : distinct) file << script;
  }
  fs::remove_all(folder);
  const testing::CheckResult check = testing::CheckScriptFile(all);
  ASSERT_NE(check.status, 2) << "the checker could not run:\n" << check.output;
  EXPECT_EQ(check.status, 0) << all.string() << ":\n" << check.output;
}

INSTANTIATE_TEST_SUITE_P(Pairs, GeneratedScriptsUnderEachOption,
                         ::testing::ValuesIn(dbv::testing::ScriptFixturePairs()), [](const auto& param) {
                           std::string name = param.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace dbv::cli
