#include "textdiff/side_by_side.h"

#include <algorithm>
#include <stdexcept>

namespace dbv {

int NumberWidthForRows(int rowCount) {
  int digits = 1;
  for (int n = rowCount; n >= 10; n /= 10) ++digits;
  return digits + 1;  // and the colon
}

std::string LineNumberText(int lineNumber, int numberWidth) {
  if (lineNumber == 0) return {};
  std::string text = std::to_string(lineNumber) + ":";
  if (static_cast<int>(text.size()) < numberWidth) text.insert(0, numberWidth - text.size(), ' ');
  return text;
}

int FindDifferenceRow(const TComparedSide& left, int currentRow, bool backward) {
  const int step = backward ? -1 : 1;
  for (int row = currentRow + step; row >= 0 && row < static_cast<int>(left.Lines.size()); row += step) {
    if (left.Lines[row].Difference.Kind != TDifferenceKind::dkSame) return row;
  }
  return currentRow;
}

std::string CopyText(const TComparedSide& side, std::vector<int> selectedRows) {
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

void TTextCompareModel::ShowComparison() {
  Comparator = std::make_unique<TTextComparator>();
  Comparator->SetIgnoreCase(IgnoreCase);
  Comparator->Left.Source = LeftText;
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
