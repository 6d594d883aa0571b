/*
 * Tests the side-by-side view model: the width of the line-number column, the text of a line
 * number, stepping between difference rows, and copying selected rows as text. Shown fills a
 * TTextCompareModel with two texts and runs ShowComparison, which builds the comparison that every
 * other call reads.
 */
#include "textdiff/side_by_side.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace dbv {
namespace {

using Lines = std::vector<std::string>;

Lines Numbered(int count) {
  Lines lines;
  for (int k = 0; k < count; ++k) lines.push_back("line " + std::to_string(k));
  return lines;
}

TTextCompareModel Shown(Lines left, Lines right) {
  TTextCompareModel model;
  model.LeftText = std::move(left);
  model.RightText = std::move(right);
  model.ShowComparison();
  return model;
}

TEST(SideBySide, NumberWidthGrowsWithTheRowCount) {
  const std::pair<int, int> cases[] = {{0, 2},      {9, 2},      {10, 3},     {12, 3},       {99, 3},
                                       {100, 4},    {9999, 5},   {10000, 6},  {99999, 6},    {100000, 7},
                                       {999999, 7}, {1000000, 8}, {2147483647, 11}};
  // The width is the digit count of the row count plus one for the colon, with at least 2: 99999
  // has five digits and gives 6, and 0 gives 2.
  for (auto [rows, width] : cases) EXPECT_EQ(NumberWidthForRows(rows), width) << rows;
}

TEST(SideBySide, NumberWidthCountsRowsNotOneSidesLines) {
  // The first nine lines match and three fillers follow, so there are 12 rows; two digits plus the
  // colon give width 3.
  const auto model = Shown(Numbered(9), Numbered(12));
  EXPECT_EQ(model.RowCount(), 12);
  EXPECT_EQ(model.NumberWidth, 3);
}

TEST(SideBySide, LineNumberTextIsRightAlignedWithAColon) {
  // The number is right-aligned in width minus one characters and then followed by the colon.
  EXPECT_EQ(LineNumberText(5, 3), " 5:");
  EXPECT_EQ(LineNumberText(42, 3), "42:");
  EXPECT_EQ(LineNumberText(7, 7), "     7:");
  EXPECT_EQ(LineNumberText(0, 3), "");  // filler rows
  EXPECT_EQ(LineNumberText(1234567, NumberWidthForRows(1234567)), "1234567:");
}

TEST(SideBySide, EqualTextsHaveNoDifferenceToGoTo) {
  auto model = Shown({"a", "b", "c"}, {"a", "b", "c"});
  EXPECT_EQ(model.GoToDifference(false), 0);
  EXPECT_EQ(model.GoToDifference(true), 0);
}

TEST(SideBySide, GoToDifferenceStartsBesideTheCurrentRow) {
  // Rows: 0 changed, 1 same, 2 changed, 3 same, 4 left filler, 5 same.
  auto model = Shown({"x1", "a", "x2", "b", "c"}, {"y1", "a", "y2", "b", "new", "c"});
  ASSERT_EQ(model.RowCount(), 6);
  // Each call returns the new current row; stepping back from row 0 finds nothing and stays at 0.
  EXPECT_EQ(model.GoToDifference(true), 0);  // nothing before row 0
  EXPECT_EQ(model.GoToDifference(false), 2);  // row 0 is never found going forward from it
  EXPECT_EQ(model.GoToDifference(false), 4);
  // Stepping forward past the last difference leaves the current row unchanged.
  EXPECT_EQ(model.GoToDifference(false), 4);  // no further difference: stays
  EXPECT_EQ(model.GoToDifference(true), 2);
  EXPECT_EQ(model.GoToDifference(true), 0);
  // Showing the comparison again resets the current row to 0.
  model.ShowComparison();
  EXPECT_EQ(model.CurrentRow, 0);
}

TEST(SideBySide, GoToDifferenceFollowsTheLeftKind) {
  // Row 1 holds "abc" against "xyz": no common character, so both keep kind
  // dkSame and the row is passed over; row 2 is a right-side filler.
  auto model = Shown({"a", "abc", "only left", "b"}, {"a", "xyz", "b"});
  EXPECT_EQ(model.GoToDifference(false), 2);
}

TEST(SideBySide, GoToDifferenceWithoutAComparisonDoesNothing) {
  TTextCompareModel model;
  EXPECT_EQ(model.GoToDifference(false), 0);
  EXPECT_EQ(model.RowCount(), 0);
}

TEST(SideBySide, CopyTextJoinsSelectedRowsInRowOrder) {
  const auto model = Shown({"r0", "r1", "r2", "r3", "r4", "r5"}, {"r0", "r1", "r2", "r3", "r4", "r5"});
  // Selected indexes are sorted and duplicates dropped; each row ends with CRLF, and an index past
  // the last row throws.
  EXPECT_EQ(CopyText(model.Comparator->Left, {5, 2}), "r2\r\nr5\r\n");
  EXPECT_EQ(CopyText(model.Comparator->Left, {2, 2}), "r2\r\n");
  EXPECT_EQ(CopyText(model.Comparator->Left, {}), "");
  EXPECT_THROW(CopyText(model.Comparator->Left, {6}), std::out_of_range);
}

TEST(SideBySide, CopyTextGivesFillersAsEmptyLinesWithoutLineNumbers) {
  const auto model = Shown({"a", "c"}, {"a", "b", "c"});
  // The filler opposite b is copied as an empty line.
  EXPECT_EQ(CopyText(model.Comparator->Left, {0, 1, 2}), "a\r\n\r\nc\r\n");
}

}  // namespace
}  // namespace dbv
