#pragma once
// Line-by-line alignment of two texts for side-by-side display. Matching
// lines are found by a greedy, windowed search, both texts are laid out in
// rows so that matched lines share a row (the shorter side of each stretch
// padded with filler rows), and for each row whose lines differ the
// characters the two lines have in common are listed.

#include <cstdint>
#include <string>
#include <vector>

namespace dbv {

enum class TDifferenceKind : std::uint8_t {
  dkSame = 0,       // equal after normalisation, or not compared further
  dkChanged = 1,    // both lines exist, differ, and share characters
  dkFiller = 2,     // this side has no line in this row
  dkUnmatched = 3,  // this side has a line, the other side a filler
};

using TArrayOfInt = std::vector<std::int32_t>;

// The difference data of one row on one side.
struct TTextDifference {
  std::int32_t LineNumber = 0;  // 1-based line of the side's source; 0 for a filler
  // 1-based code point positions of the characters shared with the other
  // side's line, increasing; empty unless Kind is dkChanged.
  TArrayOfInt MatchPositions;
  TDifferenceKind Kind = TDifferenceKind::dkSame;

  bool operator==(const TTextDifference&) const = default;
};

// One output row of one side: the line text and its difference data.
struct TCompareRow {
  std::string Text;
  TTextDifference Difference;

  bool operator==(const TCompareRow&) const = default;
};

struct TComparedSide {
  std::vector<TCompareRow> Lines;    // output rows
  std::vector<std::string> Source;   // input text, one UTF-8 string per line
};

// 0-based indexes of a pair of matching lines in the left and right Source.
struct TLinePair {
  int LeftIndex = 0;
  int RightIndex = 0;

  bool operator==(const TLinePair&) const = default;
};
using TLinePairs = std::vector<TLinePair>;

// Two lines further apart than this (in absolute 0-based indexes) never match.
inline constexpr int kLineMatchWindow = 100;

class TTextComparator {
 public:
  TComparedSide Left;   // the source object's text
  TComparedSide Right;  // the target object's text
  bool IgnoreCase = false;
  TLinePairs Matches;   // matched line pairs of the last Compare, increasing on both sides

  void SetIgnoreCase(bool value) { IgnoreCase = value; }

  // Expands tabs in both Sources, matches lines, builds the rows of both
  // sides (always the same number) and compares the rows.
  void Compare();

 private:
  void MatchLines();
  void BuildRows();
  void EmitStretch(int leftFirst, int leftCount, int rightFirst, int rightCount);
  void CompareRows();
  void CompareRow(TCompareRow& left, TCompareRow& right) const;
};

// Every tab replaced by four blanks.
void ExpandTabs(std::vector<std::string>& lines);

// The text of a row as rows are compared: decoded, lower-cased when case is
// ignored, trailing blanks removed.
std::u32string RowCompareText(const std::string& text, bool ignoreCase);

}  // namespace dbv
