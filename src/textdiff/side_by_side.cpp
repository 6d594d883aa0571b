/*
 * Holds the view's non-drawing logic: free helpers for line numbers, difference navigation,
 * copying and colour runs, and TTextCompareModel, which owns a comparator and the view state
 * derived from it. ShowComparison must run before the model's row queries mean anything; until
 * then RowCount is 0 and GoToDifference leaves CurrentRow as it is.
 */
#include "textdiff/side_by_side.h"

#include <algorithm>
#include <stdexcept>

namespace dbv {

int NumberWidthForRows(int rowCount) {
  int digits = 1;
  // For 123 rows the loop sees 123, 12 and 1, giving 3 digits and 4 with the colon; zero or
  // negative counts give 2.
  for (int n = rowCount; n >= 10; n /= 10) ++digits;
  return digits + 1;  // and the colon
}

std::string LineNumberText(int lineNumber, int numberWidth) {
  if (lineNumber == 0) return {};
  std::string text = std::to_string(lineNumber) + ":";
  // A text longer than the width is kept whole, not cut.
  if (static_cast<int>(text.size()) < numberWidth) text.insert(0, numberWidth - text.size(), ' ');
  return text;
}

int FindDifferenceRow(const TComparedSide& left, int currentRow, bool backward) {
  const int step = backward ? -1 : 1;
  // The scan starts one step off, so the current row is never returned. Only the left side is
  // read; a row that is unmatched on the right has a left filler, which is not dkSame.
  for (int row = currentRow + step; row >= 0 && row < static_cast<int>(left.Lines.size()); row += step) {
    if (left.Lines[row].Difference.Kind != TDifferenceKind::dkSame) return row;
  }
  return currentRow;
}

std::string CopyText(const TComparedSide& side, std::vector<int> selectedRows) {
  // Rows are sorted and made unique, so the selection order and repeated rows do not change the
  // result.
  std::sort(selectedRows.begin(), selectedRows.end());
  selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
  std::string text;
  for (int row : selectedRows) {
    if (row < 0 || row >= static_cast<int>(side.Lines.size())) {
      throw std::out_of_range("CopyText: row " + std::to_string(row) + " does not exist (" +
                              std::to_string(side.Lines.size()) + " rows)");
    }
    text += side.Lines[row].Text;
    text += "\r\n";
  }
  return text;
}

bool IsUnmarkedChange(const TTextComparator& comparator, std::size_t row) {
  const TCompareRow& left = comparator.Left.Lines.at(row);
  const TCompareRow& right = comparator.Right.Lines.at(row);
  if (left.Difference.Kind != TDifferenceKind::dkSame || right.Difference.Kind != TDifferenceKind::dkSame) return false;
  // Only rows that CompareRow left at dkSame count, and only if their bytes differ and still
  // differ after normalising; trailing blanks alone do not count.
  if (left.Text == right.Text) return false;
  return RowCompareText(left.Text, comparator.IgnoreCase) != RowCompareText(right.Text, comparator.IgnoreCase);
}

std::vector<TTextRun> RowRuns(const TTextDifference& difference, int length, bool unmarkedChange) {
  if (length <= 0) return {};
  if (difference.Kind != TDifferenceKind::dkChanged) {
    const bool differs = difference.Kind != TDifferenceKind::dkSame || unmarkedChange;
    return {{0, length, differs}};
  }
  // Positions outside 1..length are ignored; length 5 with positions {1,2,5} gives the runs
  // (0,2,plain), (2,2,differs) and (4,1,plain).
  std::vector<bool> plain(static_cast<std::size_t>(length), false);
  for (int position : difference.MatchPositions)
    if (position >= 1 && position <= length) plain[static_cast<std::size_t>(position - 1)] = true;
  std::vector<TTextRun> runs;
  for (int i = 0; i < length; ++i) {
    const bool differs = !plain[static_cast<std::size_t>(i)];
    if (runs.empty() || runs.back().Differs != differs) runs.push_back({i, 0, differs});
    ++runs.back().Length;
  }
  return runs;
}

void TTextCompareModel::ShowComparison() {
  Comparator = std::make_unique<TTextComparator>();
  Comparator->SetIgnoreCase(IgnoreCase);
  Comparator->Left.Source = LeftText;
  // The Source vectors are copies, so the tab expansion in Compare leaves LeftText and RightText
  // as they are.
  Comparator->Right.Source = RightText;
  Comparator->Compare();
  NumberWidth = NumberWidthForRows(RowCount());
  CurrentRow = 0;
}

int TTextCompareModel::GoToDifference(bool backward) {
  if (Comparator) CurrentRow = FindDifferenceRow(Comparator->Left, CurrentRow, backward);
  return CurrentRow;
}

int TTextCompareModel::RowCount() const {
  if (!Comparator) return 0;
  return static_cast<int>(std::max(Comparator->Left.Lines.size(), Comparator->Right.Lines.size()));
}

}  // namespace dbv
