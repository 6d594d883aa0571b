// The indexed comparator against the step-by-step reference on generated
// texts. The normal run uses fixed seeds; the DISABLED_ soak tests take a
// random seed (or DBV_TEXTDIFF_SEED) and DBV_TEXTDIFF_CASES cases, see
// scripts/textdiff-soak.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "reference_text_comparator.h"
#include "text_pair_generator.h"
#include "textdiff/char_matcher.h"
#include "textdiff/text_case.h"
#include "textdiff/text_comparator.h"

namespace dbv {
namespace {

using testing::GenerateTextPair;
using testing::RandomLine;

// Compares one generated pair both ways; returns false (with a failure that
// names the seed) when the results differ.
bool ComparatorAgreesWithReference(std::uint64_t seed) {
  const auto pair = GenerateTextPair(seed);
  TTextComparator comparator;
  comparator.SetIgnoreCase(pair.IgnoreCase);
  comparator.Left.Source = pair.Left;
  comparator.Right.Source = pair.Right;
  comparator.Compare();
  const auto expected = reference::Compare(pair.Left, pair.Right, pair.IgnoreCase);

  const bool same = comparator.Left.Source == expected.LeftSource && comparator.Right.Source == expected.RightSource &&
                    comparator.Matches == expected.Matches && comparator.Left.Lines == expected.LeftRows &&
                    comparator.Right.Lines == expected.RightRows;
  EXPECT_TRUE(same) << "text pair of seed " << seed << " compares differently:\n" << Describe(pair);
  return same;
}

// Matches the characters of two random texts both ways.
bool CharacterMatchAgreesWithReference(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  const int alphabet = std::uniform_int_distribution<int>(1, 12)(rng);
  const auto x = DecodeUtf8(RandomLine(rng(), std::uniform_int_distribution<int>(0, 1500)(rng), alphabet));
  const auto y = DecodeUtf8(RandomLine(rng(), std::uniform_int_distribution<int>(0, 1500)(rng), alphabet));
  const bool same = CommonCharacterPositions(x, y) == reference::CommonCharacters(x, y);
  EXPECT_TRUE(same) << "character texts of seed " << seed << " match differently";
  return same;
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return (value && *value) ? std::strtoull(value, nullptr, 10) : fallback;
}

template <typename Check>
void RunCases(Check check, std::uint64_t firstSeed, std::uint64_t cases) {
  int failures = 0;
  for (std::uint64_t k = 0; k < cases && failures < 3; ++k) {
    if (!check(firstSeed + k)) ++failures;
  }
}

TEST(TextComparatorDifferential, FixedSeedsMatchTheReference) { RunCases(ComparatorAgreesWithReference, 1000, 400); }

TEST(TextComparatorDifferential, LongLineCharacterMatchingMatchesTheReference) {
  RunCases(CharacterMatchAgreesWithReference, 5000, 40);
}

std::uint64_t SoakSeed() {
  const std::uint64_t seed = EnvNumber("DBV_TEXTDIFF_SEED", std::random_device{}());
  std::cout << "DBV_TEXTDIFF_SEED=" << seed << '\n';
  return seed;
}

TEST(TextComparatorDifferential, DISABLED_SoakRandomSeeds) {
  RunCases(ComparatorAgreesWithReference, SoakSeed(), EnvNumber("DBV_TEXTDIFF_CASES", 20000));
}

TEST(TextComparatorDifferential, DISABLED_SoakLongLineCharacterMatching) {
  RunCases(CharacterMatchAgreesWithReference, SoakSeed(), EnvNumber("DBV_TEXTDIFF_CASES", 20000) / 10);
}

}  // namespace
}  // namespace dbv
