// How the side-by-side view colours a row: which stretches of its text are
// drawn in the difference colours.
#include <gtest/gtest.h>

#include "textdiff/side_by_side.h"

namespace dbv {
namespace {

// The comparison the view shows for the two texts.
TTextComparator Compared(std::vector<std::string> left, std::vector<std::string> right, bool ignoreCase = false) {
  TTextCompareModel view;
  view.SetIgnoreCase(ignoreCase);
  view.LeftText = std::move(left);
  view.RightText = std::move(right);
  view.ShowComparison();
  return std::move(*view.Comparator);
}

TEST(SideBySideRuns, ChangedRowDiffersOnlyWhereTheLinesDiffer) {
  const auto c = Compared({"select a from t"}, {"select b from t"});
  ASSERT_EQ(c.Left.Lines.size(), 1u);
  const std::vector<TTextRun> expected = {{0, 7, false}, {7, 1, true}, {8, 7, false}};
  EXPECT_EQ(RowRuns(c.Left.Lines[0].Difference, 15, false), expected);
  EXPECT_EQ(RowRuns(c.Right.Lines[0].Difference, 15, false), expected);
  EXPECT_FALSE(IsUnmarkedChange(c, 0));
}

TEST(SideBySideRuns, FillerAndUnmatchedRowsDifferAsAWhole) {
  const auto c = Compared({"a", "only left", "b"}, {"a", "b"});
  ASSERT_EQ(c.Right.Lines[1].Difference.Kind, TDifferenceKind::dkFiller);
  EXPECT_EQ(RowRuns(c.Left.Lines[1].Difference, 9, false), (std::vector<TTextRun>{{0, 9, true}}));
  EXPECT_TRUE(RowRuns(c.Right.Lines[1].Difference, 0, false).empty());
  EXPECT_EQ(RowRuns(c.Left.Lines[0].Difference, 1, false), (std::vector<TTextRun>{{0, 1, false}}));
}

TEST(SideBySideRuns, LinesWithoutACommonCharacterAreAnUnmarkedChange) {
  struct Case {
    const char* left;
    const char* right;
    bool ignoreCase;
    bool unmarked;
  } cases[] = {
      {"abc", "xyz", false, true},
      {"SELECT", "select", false, true},   // no common character when case counts
      {"SELECT", "select", true, false},   // equal when case is ignored
      {"go ", "go", false, false},         // trailing blanks do not count
      {"same", "same", false, false},
  };
  for (const Case& k : cases) {
    const auto c = Compared({k.left}, {k.right}, k.ignoreCase);
    ASSERT_EQ(c.Left.Lines.size(), 1u) << k.left;
    EXPECT_EQ(IsUnmarkedChange(c, 0), k.unmarked) << k.left << " / " << k.right;
    const int length = static_cast<int>(std::string(k.left).size());
    EXPECT_EQ(RowRuns(c.Left.Lines[0].Difference, length, IsUnmarkedChange(c, 0)),
              (std::vector<TTextRun>{{0, length, k.unmarked}}))
        << k.left;
  }
}

}  // namespace
}  // namespace dbv
