// Every synchronisation script the fixture pairs give, applied to the
// target's schema as the server would apply it and compared with the source:
// only what the build announced as left out still differs, the server
// refuses nothing, and no row or value is lost that the source still has.
// Each pair runs in both directions under the default options, every script
// option, every script option toggled alone and every compare option
// toggled alone. Under the default options and every script option the
// script is also verified as saved, with its guard: the same result, and
// nothing of the guard outside what is simulated.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/script_pairs.h"
#include "verify_fixture.h"

namespace dbv::testing {
namespace {

struct Variant {
  std::string name;
  ComparisonOptions options;
  bool guarded = false;
};

std::vector<Variant> Variants() {
  std::vector<Variant> variants = {{"defaults", DefaultComparisonOptions(), true}};
  ComparisonOptions all = DefaultComparisonOptions();
  for (int i = 0; i < kScriptOptionCount; ++i) all.ScriptOptions.Include(static_cast<TScriptOption>(i));
  variants.push_back({"all script options", all, true});
  for (int i = 0; i < kScriptOptionCount; ++i) {
    const auto option = static_cast<TScriptOption>(i);
    ComparisonOptions toggled = DefaultComparisonOptions();
    toggled.ScriptOptions.Contains(option) ? toggled.ScriptOptions.Exclude(option) : toggled.ScriptOptions.Include(option);
    variants.push_back({"toggled " + std::string(MemberName(option)), toggled});
  }
  for (int i = 0; i < kCompareOptionCount; ++i) {
    const auto option = static_cast<TCompareOption>(i);
    ComparisonOptions toggled = all;
    toggled.CompareOptions.Contains(option) ? toggled.CompareOptions.Exclude(option)
                                            : toggled.CompareOptions.Include(option);
    variants.push_back({"all script options, toggled " + std::string(MemberName(option)), toggled});
  }
  return variants;
}

struct Direction {
  const FxSchemaPair* pair;
  bool reversed;
};

std::vector<Direction> Directions() {
  std::vector<Direction> directions;
  for (const FxSchemaPair& pair : ScriptFixturePairs())
    for (bool reversed : {false, true}) directions.push_back({&pair, reversed});
  return directions;
}

class ScriptRoundTrip : public ::testing::TestWithParam<Direction> {};

TEST_P(ScriptRoundTrip, LeavesOnlyAnnouncedDifferencesAndKeepsTheRows) {
  const Direction& d = GetParam();
  const FxSchema first = d.pair->source();
  const FxSchema second = d.pair->target();
  const FxSchema& source = d.reversed ? second : first;
  const FxSchema& target = d.reversed ? first : second;
  int built = 0;
  for (const Variant& variant : Variants()) {
    SCOPED_TRACE(variant.name);
    const VerifiedScript run = BuildAndVerify(source, &target, variant.options, variant.guarded);
    if (!run.built) continue;
    ++built;
    EXPECT_TRUE(run.report.Passed()) << ReportText(run);
    if (!variant.guarded) continue;
    EXPECT_TRUE(run.guardedReport.Passed()) << ReportText(run.guardedReport);
    EXPECT_EQ(run.guardedReport.Applied.NotSimulated.size(), run.report.Applied.NotSimulated.size())
        << ReportText(run.guardedReport);
    EXPECT_EQ(run.guardedReport.Applied.Data.size(), run.report.Applied.Data.size()) << ReportText(run.guardedReport);
  }
  EXPECT_GT(built, 0);
}

INSTANTIATE_TEST_SUITE_P(FixturePairs, ScriptRoundTrip, ::testing::ValuesIn(Directions()), [](const auto& param) {
  std::string name = param.param.pair->name + (param.param.reversed ? "_reversed" : "");
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

// A whole database scripted against an empty one.
TEST(ScriptRoundTripOnEmptyTarget, CreatesEverything) {
  for (const FxSchemaPair& pair : ScriptFixturePairs()) {
    SCOPED_TRACE(pair.name);
    ComparisonOptions all = DefaultComparisonOptions();
    for (int i = 0; i < kScriptOptionCount; ++i) all.ScriptOptions.Include(static_cast<TScriptOption>(i));
    const VerifiedScript run = BuildAndVerify(pair.source(), nullptr, all, true);
    ASSERT_TRUE(run.built);
    EXPECT_TRUE(run.report.Passed()) << ReportText(run);
    EXPECT_TRUE(run.report.Applied.Data.empty()) << ReportText(run);
    EXPECT_TRUE(run.guardedReport.Passed()) << ReportText(run.guardedReport);
    EXPECT_TRUE(run.guardedReport.Applied.NotSimulated.empty()) << ReportText(run.guardedReport);
  }
}

}  // namespace
}  // namespace dbv::testing
