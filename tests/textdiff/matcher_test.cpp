/*
 * Checks that one TLineMatcher and one TCharMatcher, asked from many random starting points in any
 * order, answer each query as a fresh matcher or the reference search does, despite the state they
 * keep between queries.
 */
#include <gtest/gtest.h>

#include <random>

#include "reference_text_comparator.h"
#include "text_pair_generator.h"
#include "textdiff/char_matcher.h"
#include "textdiff/line_matcher.h"
#include "textdiff/text_case.h"

namespace dbv {
namespace {

// The matchers remember what their scans skipped; asked in any order they
// must still answer as a matcher asked once.
TEST(Matchers, AnswerTheSameInAnyOrderOfStarts) {
  // A fixed seed makes the random starts repeat from run to run.
  std::mt19937 rng(7);
  for (std::uint64_t seed = 0; seed < 30; ++seed) {
    const auto pair = testing::GenerateTextPair(seed);
    TLineMatcher reused(pair.Left, pair.Right, pair.IgnoreCase);
    const auto x = DecodeUtf8(testing::RandomLine(seed, 200, 6));
    const auto y = DecodeUtf8(testing::RandomLine(seed + 99, 200, 6));
    TCharMatcher reusedChars(x, y);
    for (int k = 0; k < 40; ++k) {
      // Starts range from 0 to the size inclusive, so a start past the last line is asked too.
      const int i0 = static_cast<int>(rng() % (pair.Left.size() + 1));
      const int j0 = static_cast<int>(rng() % (pair.Right.size() + 1));
      // A new matcher is built for every query, so anything the reused one remembers from earlier
      // queries must not change its answer.
      EXPECT_EQ(reused.FindNextMatch(i0, j0), TLineMatcher(pair.Left, pair.Right, pair.IgnoreCase).FindNextMatch(i0, j0))
          << "seed " << seed << " at " << i0 << ", " << j0;
      // Character starts are 1-based and range from 1 to 201.
      const int s0 = static_cast<int>(rng() % 201) + 1;
      const int t0 = static_cast<int>(rng() % 201) + 1;
      EXPECT_EQ(reusedChars.FindNextCharMatch(s0, t0), reference::FindNextCharMatch(x, y, s0, t0))
          << "seed " << seed << " at " << s0 << ", " << t0;
    }
  }
}

}  // namespace
}  // namespace dbv
