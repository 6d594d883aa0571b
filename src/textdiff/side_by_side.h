#pragma once
// What the side-by-side comparison view does apart from drawing: runs the
// comparison of its two texts, sizes the line-number prefix, jumps between
// differing rows and produces the text copied from selected rows.

#include <memory>
#include <string>
#include <vector>

#include "textdiff/text_comparator.h"

namespace dbv {

// Width of the line-number prefix (digits and colon) for a row count: 2
// below 10 rows, 3 below 100, and so on; always room for every digit.
int NumberWidthForRows(int rowCount);

// The line number right-aligned in `numberWidth` characters with a colon
// ("5" in width 3 reads " 5:"); empty for 0 (filler rows).
std::string LineNumberText(int lineNumber, int numberWidth);

// The next (or, backward, previous) row after `currentRow` whose left side is
// not dkSame, or `currentRow` when there is none.
int FindDifferenceRow(const TComparedSide& left, int currentRow, bool backward);

// The texts of the selected rows in row order, each followed by CR LF;
// filler rows give empty lines. Throws std::out_of_range for a row that
// does not exist.
std::string CopyText(const TComparedSide& side, std::vector<int> selectedRows);

// A row whose sides both keep dkSame although their lines differ (two lines
// without a common character); the view marks it as a whole.
bool IsUnmarkedChange(const TTextComparator& comparator, std::size_t row);

// A stretch of a row side's text drawn in one colour: `Length` code points
// from the 0-based `Start`.
struct TTextRun {
  int Start = 0;
  int Length = 0;
  bool Differs = false;

  bool operator==(const TTextRun&) const = default;
};

// The stretches of a row side of `length` code points as the view colours
// them: in a changed row the characters at its match positions are plain and
// the others differ; a filler or unmatched row, or an unmarked change, differs
// as a whole; any other row is plain.
std::vector<TTextRun> RowRuns(const TTextDifference& difference, int length, bool unmarkedChange);

class TTextCompareModel {
 public:
  std::vector<std::string> LeftText;
  std::vector<std::string> RightText;
  std::unique_ptr<TTextComparator> Comparator;  // none before the first comparison
  int NumberWidth = NumberWidthForRows(0);
  int CurrentRow = 0;
  bool IgnoreCase = false;

  void SetIgnoreCase(bool value) { IgnoreCase = value; }

  // Compares LeftText with RightText in a new comparator, sizes the line
  // numbers for its rows and puts CurrentRow back to 0.
  void ShowComparison();

  // Moves CurrentRow to the next or previous differing row (it stays when
  // there is none) and returns it; the view then selects that row.
  int GoToDifference(bool backward);

  std::string LineNumberText(int lineNumber) const { return dbv::LineNumberText(lineNumber, NumberWidth); }

  int RowCount() const;
};

}  // namespace dbv
