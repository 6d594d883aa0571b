/*
 * Compare runs its steps in a fixed order. It expands tabs in both Sources, then matches lines,
 * then gives both sides rows in which filler rows pad each stretch to equal length. Last, it
 * compares each pair of rows character by character.
 */
#include "textdiff/text_comparator.h"

#include <algorithm>

#include "textdiff/char_matcher.h"
#include "textdiff/line_matcher.h"
#include "textdiff/text_case.h"

namespace dbv {

void ExpandTabs(std::vector<std::string>& lines) {
  for (auto& line : lines) {
    if (line.find('\t') == std::string::npos) continue;
    std::string expanded;
    expanded.reserve(line.size() + 8);
    for (char c : line) {
      if (c == '\t') {
        // Four blanks, whatever column the tab stands in.
        expanded += "    ";
      } else {
        expanded += c;
      }
    }
    line = std::move(expanded);
  }
}

std::u32string RowCompareText(const std::string& text, bool ignoreCase) {
  std::u32string decoded = DecodeUtf8(text);
  // Lower-casing comes first, then trailing blanks (only ' ') are dropped, so a line of blanks
  // only becomes empty.
  if (ignoreCase) {
    for (char32_t& c : decoded) c = SimpleLowerCase(c);
  }
  while (!decoded.empty() && IsBlank(decoded.back())) decoded.pop_back();
  return decoded;
}

void TTextComparator::Compare() {
  ExpandTabs(Left.Source);
  ExpandTabs(Right.Source);
  MatchLines();
  BuildRows();
  CompareRows();
}

void TTextComparator::MatchLines() { Matches = TLineMatcher(Left.Source, Right.Source, IgnoreCase).MatchAll(); }

void TTextComparator::BuildRows() {
  Left.Lines.clear();
  Right.Lines.clear();
  int p = 0;
  int q = 0;
  for (const auto& match : Matches) {
    // Each match starts a stretch: the lines between the previous match and this one share rows
    // with it, and the matched pair opens the next stretch. Matches {(0,0),(3,2)} give rows for
    // left 0..2 beside right 0..1 and one filler, then left 3 beside right 2.
    EmitStretch(p, match.LeftIndex - p, q, match.RightIndex - q);
    p = match.LeftIndex;
    q = match.RightIndex;
  }
  EmitStretch(p, static_cast<int>(Left.Source.size()) - p, q, static_cast<int>(Right.Source.size()) - q);
}

void TTextComparator::EmitStretch(int leftFirst, int leftCount, int rightFirst, int rightCount) {
  const int rows = std::max(leftCount, rightCount);
  const auto emit = [rows](TComparedSide& side, int first, int count) {
    for (int k = 0; k < count; ++k) {
      side.Lines.push_back({side.Source[first + k], {first + k + 1, {}, TDifferenceKind::dkSame}});
    }
    // Filler rows pad the shorter side, so both sides gain the same number of rows.
    for (int k = count; k < rows; ++k) side.Lines.push_back({{}, {0, {}, TDifferenceKind::dkFiller}});
  };
  emit(Left, leftFirst, leftCount);
  emit(Right, rightFirst, rightCount);
}

void TTextComparator::CompareRows() {
  for (std::size_t r = 0; r < Left.Lines.size(); ++r) CompareRow(Left.Lines[r], Right.Lines[r]);
}

void TTextComparator::CompareRow(TCompareRow& left, TCompareRow& right) const {
  if (left.Text == right.Text) return;  // equal texts stay equal after normalising
  const std::u32string x = RowCompareText(left.Text, IgnoreCase);
  const std::u32string y = RowCompareText(right.Text, IgnoreCase);
  // Equal after decoding, case folding and trimming trailing blanks, so the row stays dkSame; a
  // blank-only line beside a filler ends here.
  if (x == y) return;
  auto [leftPositions, rightPositions] = CommonCharacterPositions(x, y);
  // With no character in common, a line beside a filler becomes dkUnmatched, while two real lines
  // both stay dkSame.
  if (!leftPositions.empty()) {
    left.Difference.MatchPositions = std::move(leftPositions);
    right.Difference.MatchPositions = std::move(rightPositions);
    left.Difference.Kind = TDifferenceKind::dkChanged;
    right.Difference.Kind = TDifferenceKind::dkChanged;
  } else if (left.Difference.Kind == TDifferenceKind::dkFiller) {
    right.Difference.Kind = TDifferenceKind::dkUnmatched;
  } else if (right.Difference.Kind == TDifferenceKind::dkFiller) {
    left.Difference.Kind = TDifferenceKind::dkUnmatched;
  }
}

}  // namespace dbv
