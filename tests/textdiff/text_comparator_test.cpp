/*
 * Tests TTextComparator from start to end: which lines pair up as matches, how rows are laid out
 * with fillers, and the kind and character positions marked on each row. Compared sets the case
 * mode and both sources and runs Compare. Rows reduces a side to text, line number and kind, so
 * that whole sides can be checked with ElementsAre.
 */
#include "textdiff/text_comparator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dbv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;
using K = TDifferenceKind;

TTextComparator Compared(Lines left, Lines right, bool ignoreCase = false) {
  TTextComparator comparator;
  comparator.SetIgnoreCase(ignoreCase);
  comparator.Left.Source = std::move(left);
  comparator.Right.Source = std::move(right);
  comparator.Compare();
  return comparator;
}

// A row side as (text, line number, kind) for readable expectations.
struct RowView {
  std::string Text;
  int LineNumber;
  K Kind;
  bool operator==(const RowView&) const = default;
};
// gtest finds this function by name and uses it to print RowView values in failure messages.
void PrintTo(const RowView& row, std::ostream* os) {
  *os << "{\"" << row.Text << "\", " << row.LineNumber << ", " << static_cast<int>(row.Kind) << "}";
}

std::vector<RowView> Rows(const TComparedSide& side) {
  std::vector<RowView> rows;
  for (const auto& line : side.Lines) rows.push_back({line.Text, line.Difference.LineNumber, line.Difference.Kind});
  return rows;
}

std::vector<TLinePair> Pairs(std::initializer_list<std::pair<int, int>> pairs) {
  std::vector<TLinePair> out;
  for (auto [i, j] : pairs) out.push_back({i, j});
  return out;
}

Lines Numbered(const std::string& prefix, int count) {
  Lines lines;
  for (int k = 0; k < count; ++k) lines.push_back(prefix + std::to_string(k));
  return lines;
}

TEST(TextComparator, IdenticalTextsPairEveryLineWithItsTwin) {
  const Lines text = {"create view v as", "", "select a", "  from t", "", "go"};
  const auto c = Compared(text, text);
  EXPECT_EQ(c.Matches, Pairs({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
  ASSERT_EQ(c.Left.Lines.size(), text.size());
  for (std::size_t r = 0; r < text.size(); ++r) {
    for (const auto* side : {&c.Left, &c.Right}) {
      // Every row is dkSame with no match positions, numbered one past its index.
      EXPECT_EQ(side->Lines[r], (TCompareRow{text[r], {static_cast<int>(r) + 1, {}, K::dkSame}})) << r;
    }
  }
}

// With nothing to match, each right line gets a filler opposite it and becomes dkUnmatched.
TEST(TextComparator, EmptyLeftGivesFillersAgainstUnmatchedLines) {
  const auto c = Compared({}, {"a", "b", "c"});
  EXPECT_THAT(c.Matches, IsEmpty());
  EXPECT_THAT(Rows(c.Left), ElementsAre(RowView{"", 0, K::dkFiller}, RowView{"", 0, K::dkFiller},
                                        RowView{"", 0, K::dkFiller}));
  EXPECT_THAT(Rows(c.Right), ElementsAre(RowView{"a", 1, K::dkUnmatched}, RowView{"b", 2, K::dkUnmatched},
                                         RowView{"c", 3, K::dkUnmatched}));
}

TEST(TextComparator, BothEmptyGiveNoRows) {
  const auto c = Compared({}, {});
  EXPECT_THAT(c.Left.Lines, IsEmpty());
  EXPECT_THAT(c.Right.Lines, IsEmpty());
}

TEST(TextComparator, InsertedLineGetsAFillerOppositeIt) {
  const auto c = Compared({"a", "b", "c"}, {"a", "x", "b", "c"});
  // The x line has no twin, so the second and third pairs shift by one on the right.
  EXPECT_EQ(c.Matches, Pairs({{0, 0}, {1, 2}, {2, 3}}));
  EXPECT_THAT(Rows(c.Left), ElementsAre(RowView{"a", 1, K::dkSame}, RowView{"", 0, K::dkFiller},
                                        RowView{"b", 2, K::dkSame}, RowView{"c", 3, K::dkSame}));
  EXPECT_THAT(Rows(c.Right), ElementsAre(RowView{"a", 1, K::dkSame}, RowView{"x", 2, K::dkUnmatched},
                                         RowView{"b", 3, K::dkSame}, RowView{"c", 4, K::dkSame}));
}

// l1 shares a character with r1 and l2 with r2, so both are dkChanged. The left filler comes after
// l2, which puts r3 opposite it as dkUnmatched.
TEST(TextComparator, StretchesPadTheShorterSideAfterItsOwnLines) {
  // Between the anchors "a" and "z": two lines on the left, three on the right.
  const auto c = Compared({"a", "l1", "l2", "z"}, {"a", "r1", "r2", "r3", "z"});
  EXPECT_EQ(c.Matches, Pairs({{0, 0}, {3, 4}}));
  EXPECT_THAT(Rows(c.Left), ElementsAre(RowView{"a", 1, K::dkSame}, RowView{"l1", 2, K::dkChanged},
                                        RowView{"l2", 3, K::dkChanged}, RowView{"", 0, K::dkFiller},
                                        RowView{"z", 4, K::dkSame}));
  EXPECT_EQ(c.Right.Lines[3].Difference.Kind, K::dkUnmatched);
}

TEST(TextComparator, OneChangedLetterListsEveryOtherPosition) {
  const auto c = Compared({"select a from t"}, {"select b from t"});
  ASSERT_EQ(c.Left.Lines.size(), 1u);
  // Position 8, the changed letter, is the only one left out on both sides.
  const TArrayOfInt expected = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15};
  for (const auto* side : {&c.Left, &c.Right}) {
    EXPECT_EQ(side->Lines[0].Difference.Kind, K::dkChanged);
    EXPECT_EQ(side->Lines[0].Difference.MatchPositions, expected);
  }
}

TEST(TextComparator, CharacterPositionsCountCodePointsAndPreferNonBlanks) {
  // "é" is two bytes but one position; the blank after "ab" is not taken
  // while the letters can still be paired.
  const auto c = Compared({"é ab"}, {"éab x"});
  // After (1,1), the left-first scan from (2,2) pairs the left blank with the right blank at
  // (2,4), and the right-first scan pairs 'a' at (3,2). Only the first is a blank, so (3,2) wins,
  // and (4,3) follows.
  EXPECT_EQ(c.Left.Lines[0].Difference.MatchPositions, (TArrayOfInt{1, 3, 4}));
  EXPECT_EQ(c.Right.Lines[0].Difference.MatchPositions, (TArrayOfInt{1, 2, 3}));
}

struct AnchorCase {
  const char* name;
  Lines left;
  Lines right;
  TLinePairs matches;
};

TEST(TextComparator, AnchorChoice) {
  const Lines gap = Numbered("gap", 99);
  Lines farLeft = {""};
  farLeft.insert(farLeft.end(), gap.begin(), gap.end());
  // farBeyond adds one more line, which puts a at index 101, outside the window; the right-first
  // scan then reaches only the blank pair as well.
  Lines farBeyond = farLeft;
  farLeft.push_back("a");  // index 100
  farBeyond.insert(farBeyond.end(), {"gap", "a"});  // index 101
  // In the both-blank case, the left-first scan gives (0,1) at distance 1 and the right-first scan
  // gives (2,0) at distance 2. In the both-non-blank case, they give (0,1) and (3,0). Neither case
  // has a later pair.
  const AnchorCase cases[] = {
      // The left-first scan offers the blank pair (0, 1) at distance 1, the
      // right-first scan the non-blank pair (100, 0) at distance 100.
      {"blank gives way to a non-blank at the window's edge", farLeft, {"a", ""}, Pairs({{100, 0}})},
      {"beyond the window the blank pair is taken", farBeyond, {"a", ""}, Pairs({{0, 1}})},
      {"both blank: nearer wins", {"", "z", "  "}, {"  ", ""}, Pairs({{0, 1}})},
      {"both non-blank: nearer wins", {"a", "x", "y", "b"}, {"b", "a"}, Pairs({{0, 1}})},
      {"equal distance: the right-first candidate wins", {"a", "b"}, {"b", "a"}, Pairs({{1, 0}})},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Compared(test.left, test.right).Matches, test.matches) << test.name;
  }
}

TEST(TextComparator, LinesFurtherApartThanTheWindowNeverMatch) {
  for (const int distance : {100, 101, 150}) {
    Lines left = {"target"};
    Lines right = Numbered("r", distance);
    right.push_back("target");
    const auto c = Compared(left, right);
    const bool matched = !c.Matches.empty();
    // target sits at index 0 on the left and at index distance on the right, so it matches only
    // within the window.
    EXPECT_EQ(matched, distance <= kLineMatchWindow) << distance;
  }
}

TEST(TextComparator, TheWindowUsesAbsoluteIndexes) {
  // After the first 150 lines pair up, "t" sits at 150 on the left and 300
  // on the right: 150 apart, although both follow the last match directly.
  Lines left = Numbered("common", 150);
  Lines right = left;
  left.push_back("t");
  const Lines extra = Numbered("x", 150);
  right.insert(right.end(), extra.begin(), extra.end());
  right.push_back("t");
  const auto c = Compared(left, right);
  // t sits at 150 and 300, outside the window, so only the 150 common lines match.
  EXPECT_EQ(c.Matches.size(), 150u);
  // The last stretch holds 1 left line against 151 right lines, so 150 + 151 rows.
  EXPECT_EQ(c.Left.Lines.size(), 301u);
}

TEST(TextComparator, IgnoreCaseMatchesLinesAndComparesRowsEqual) {
  const auto c = Compared({"SELECT", "x"}, {"select", "x"}, true);
  EXPECT_EQ(c.Matches, Pairs({{0, 0}, {1, 1}}));
  EXPECT_EQ(c.Left.Lines[0].Difference.Kind, K::dkSame);
  EXPECT_EQ(c.Right.Lines[0].Difference.Kind, K::dkSame);

  const auto exact = Compared({"SELECT", "x"}, {"select", "x"});
  // Matched exactly, SELECT and select differ, so only x pairs up.
  EXPECT_EQ(exact.Matches, Pairs({{1, 1}}));
}

TEST(TextComparator, IgnoreCaseMatchesAsciiLinesOnlyButComparesRowsByUnicodeCase) {
  const auto c = Compared({"Über"}, {"über"}, true);
  EXPECT_THAT(c.Matches, IsEmpty());  // lines lower-case A-Z only
  EXPECT_EQ(c.Left.Lines[0].Difference.Kind, K::dkSame);  // rows fold Ü to ü
  EXPECT_EQ(c.Right.Lines[0].Difference.Kind, K::dkSame);
}

TEST(TextComparator, LinesWithoutACommonCharacterKeepKindSame) {
  // Neither row has a filler opposite and they share no character, so both keep the kind they were
  // laid out with.
  const auto c = Compared({"abc"}, {"xyz"});
  EXPECT_THAT(Rows(c.Left), ElementsAre(RowView{"abc", 1, K::dkSame}));
  EXPECT_THAT(Rows(c.Right), ElementsAre(RowView{"xyz", 1, K::dkSame}));
}

TEST(TextComparator, TrailingBlanksPreventALineMatchButNotAnEqualRow) {
  const auto c = Compared({"go "}, {"go"});
  // The trailing blank keeps the lines from matching, but the rows drop trailing blanks and
  // compare equal.
  EXPECT_THAT(c.Matches, IsEmpty());
  EXPECT_EQ(c.Left.Lines[0].Difference, (TTextDifference{1, {}, K::dkSame}));
  EXPECT_EQ(c.Right.Lines[0].Difference, (TTextDifference{1, {}, K::dkSame}));
}

TEST(TextComparator, FillerOppositeABlankLineComparesEqual) {
  // The blank line trims to empty and the filler is empty, so the row compares equal and keeps
  // dkSame.
  const auto c = Compared({"a", "  ", "b"}, {"a", "b"});
  EXPECT_THAT(Rows(c.Left), ElementsAre(RowView{"a", 1, K::dkSame}, RowView{"  ", 2, K::dkSame},
                                        RowView{"b", 3, K::dkSame}));
  EXPECT_EQ(c.Right.Lines[1].Difference.Kind, K::dkFiller);
}

TEST(TextComparator, TabsExpandToFourBlanksBeforeMatching) {
  const auto c = Compared({"\tx\t"}, {"    x    "});
  EXPECT_EQ(c.Matches, Pairs({{0, 0}}));
  // Source is replaced by the expanded text, so row text and line matching both see blanks.
  EXPECT_EQ(c.Left.Source, (Lines{"    x    "}));
  EXPECT_EQ(c.Left.Lines[0].Text, "    x    ");
}

TEST(TextComparator, MalformedUtf8ComparesByteForByte) {
  const auto c = Compared({"a\xff" "b"}, {"a\xfe" "b"});
  EXPECT_EQ(c.Left.Lines[0].Difference.Kind, K::dkChanged);
  // The two stray bytes decode to different escaped values, so only positions 1 and 3 match.
  EXPECT_EQ(c.Left.Lines[0].Difference.MatchPositions, (TArrayOfInt{1, 3}));
}

TEST(TextComparator, CompareCanRunAgain) {
  auto c = Compared({"a", "b"}, {"a", "c"});
  c.Left.Source = {"q"};
  c.Right.Source = {"q"};
  // Compare recomputes matches and rows from the new sources, with nothing left of the earlier
  // rows.
  c.Compare();
  EXPECT_EQ(c.Matches, Pairs({{0, 0}}));
  EXPECT_THAT(Rows(c.Left), ElementsAre(RowView{"q", 1, K::dkSame}));
}

}  // namespace
}  // namespace dbv
