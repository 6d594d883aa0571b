// The undo script of every fixture pair's script, in both directions: run
// after the script, it takes the target back to its schema before (the undo
// script applied to the state the script leaves makes it equal to the
// target as it was), on the target's own database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "support/script_pairs.h"
#include "sync/difference_tree.h"
#include "sync/script_omissions.h"
#include "sync/value_proposals.h"
#include "verify/saved_script.h"
#include "verify_fixture.h"

namespace dbv::testing {
namespace {

struct Direction {
  const FxSchemaPair* pair;
  bool reversed;
};

std::vector<Direction> Directions() {
  std::vector<Direction> directions;
  for (const FxSchemaPair& pair : ScriptFixturePairs())
    if (pair.target)
      for (bool reversed : {false, true}) directions.push_back({&pair, reversed});
  return directions;
}

// Builds the comparator's script, proposing values where it needs them.
bool Build(TDatabaseComparator& comparator) {
  for (TSQLFile* file : comparator.FilesNeedingPaths()) file->PhysicalName = "E:\\new\\" + file->Name + ".ndf";
  comparator.BuildScript();
  if (!comparator.ScriptComplete) {
    RecommendAllValues(comparator.NewFieldList);
    comparator.BuildScript();
  }
  return comparator.ScriptComplete;
}

class UndoScript : public ::testing::TestWithParam<Direction> {};

TEST_P(UndoScript, TakesTheTargetBack) {
  const Direction& d = GetParam();
  const FxSchema first = d.pair->source();
  const FxSchema second = d.pair->target();
  const FxSchema& source = d.reversed ? second : first;
  const FxSchema& target = d.reversed ? first : second;
  ComparisonOptions options = DefaultComparisonOptions();
  for (int i = 0; i < kScriptOptionCount; ++i) options.ScriptOptions.Include(static_cast<TScriptOption>(i));

  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(source, "SRC"));
  comparator.SetTarget(ReadSchemaModel(target, "TGT"));
  comparator.SetOptions(options);
  comparator.Compare();
  ASSERT_TRUE(Build(comparator));

  std::unique_ptr<TDatabaseComparator> undo =
      UndoComparator(*comparator.Source(), *comparator.Target(), LinesText(comparator.SyncScript), options);
  ASSERT_TRUE(Build(*undo));
  const auto use = std::find_if(undo->SyncScript.begin(), undo->SyncScript.end(),
                                [](const std::string& line) { return line.starts_with("use "); });
  ASSERT_NE(use, undo->SyncScript.end());
  EXPECT_EQ(*use, "use " + target.databaseName);

  TDifferenceTree tree;
  tree.Fill(*undo);
  const TOmissions omissions = CollectOmissions(tree, *undo);
  const TVerifyReport report = VerifyScript(*undo->Source(), *undo->Target(), LinesText(undo->SyncScript),
                                            undo->Options, AnnouncedOmissions(omissions, undo->LeftOut));
  EXPECT_TRUE(report.Passed()) << ReportText(report) << LinesText(undo->SyncScript);
}

INSTANTIATE_TEST_SUITE_P(FixturePairs, UndoScript, ::testing::ValuesIn(Directions()), [](const auto& param) {
  std::string name = param.param.pair->name + (param.param.reversed ? "_reversed" : "");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace dbv::testing
