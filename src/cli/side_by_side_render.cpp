/*
 * Renders a finished text comparison as two columns on a terminal. Every row is first turned into
 * a marker and two lists of cells, each cell holding one character and whether it is highlighted.
 * The column widths are fixed only after that, because with no width limit the left column is as
 * wide as its widest row. WriteRow then cuts or pads each side, and WriteCells writes colour codes
 * only where highlighting switches.
 */
#include "cli/side_by_side_render.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "textdiff/side_by_side.h"
#include "textdiff/text_case.h"

namespace dbv::cli {
namespace {

constexpr const char* kReset = "\x1b[0m";
constexpr const char* kLeftColor = "\x1b[31m";    // red
constexpr const char* kRightColor = "\x1b[32m";   // green
constexpr const char* kMarkerColor = "\x1b[33m";  // yellow
constexpr const char* kSeparator = " | ";
constexpr char32_t kEllipsis = U'\u2026';

// One character cell on screen and whether it is drawn as a difference.
struct Cell {
  char32_t Char;
  bool Highlight;
};
using Cells = std::vector<Cell>;

// Control characters would steer the terminal, and malformed bytes cannot be
// shown: both are drawn as stand-ins of one cell.
char32_t Printable(char32_t c) {
  if (IsEscapedByte(c)) return U'\uFFFD';
  // The C0 controls, DEL and the C1 range 0x80 to 0x9F are the characters caught here.
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return U'?';
  return c;
}

Cells PlainCells(std::u32string_view text, bool highlight) {
  Cells cells;
  for (char32_t c : text) cells.push_back({Printable(c), highlight});
  return cells;
}

// Line number and text of one row side, with the differing parts marked as
// the view colours them.
Cells RowCells(const TCompareRow& row, int numberWidth, bool rowDiffers) {
  const auto& difference = row.Difference;
  const bool changed = difference.Kind == TDifferenceKind::dkChanged;
  // A whole row is highlighted when its kind is neither equal nor changed, or when it is dkSame
  // but its row still differs (see RowMarker). dkChanged rows are highlighted per character below.
  const bool whole = !changed && (difference.Kind != TDifferenceKind::dkSame || rowDiffers);
  std::string number = LineNumberText(difference.LineNumber, numberWidth);
  number.resize(static_cast<std::size_t>(numberWidth), ' ');
  // A line number of 0 is never highlighted.
  Cells cells = PlainCells(DecodeUtf8(number), (changed || whole) && difference.LineNumber != 0);
  Cells text = PlainCells(DecodeUtf8(row.Text), whole);
  if (changed) {
    for (auto& cell : text) cell.Highlight = true;
    // MatchPositions are 1-based and mark characters that match the other side; positions out of
    // range are ignored. E.g. text "abc" with positions {1, 3} leaves only "b" highlighted.
    for (int position : difference.MatchPositions) {
      if (position >= 1 && position <= static_cast<int>(text.size())) text[position - 1].Highlight = false;
    }
  }
  cells.insert(cells.end(), text.begin(), text.end());
  return cells;
}

// Cut to `width` cells (the last one an ellipsis when cut); pad to it when asked.
void Fit(Cells& cells, std::size_t width, bool pad) {
  if (cells.size() > width) {
    cells.resize(width);
    // E.g. 10 cells fitted to 4 keep three characters and an ellipsis.
    if (width > 0) cells.back() = {kEllipsis, false};
  } else if (pad) {
    cells.resize(width, Cell{U' ', false});
  }
}

void WriteCells(std::ostream& out, const Cells& cells, const char* color) {
  bool on = false;
  std::u32string run;
  for (const auto& cell : cells) {
    // With a null colour no highlight run ever starts, so plain output holds no escape codes.
    const bool want = color && cell.Highlight;
    if (want != on) {
      out << EncodeUtf8(run) << (want ? color : kReset);
      run.clear();
      on = want;
    }
    run += cell.Char;
  }
  out << EncodeUtf8(run);
  // Resets a colour still on, so it does not run into the separator or the next line.
  if (on) out << kReset;
}

void WriteMarker(std::ostream& out, char marker, bool color) {
  if (color && marker != ' ') {
    out << kMarkerColor << marker << kReset << ' ';
  } else {
    out << marker << ' ';
  }
}

struct Columns {
  std::size_t Left;
  std::size_t Right;  // 0: no limit
};

Columns ColumnWidths(const std::vector<Cells>& leftCells, int numberWidth, const SideBySideOptions& options) {
  // With no width limit nothing is cut: the left column takes the widest left row or title, so the
  // separator lines up, and the right column is unlimited.
  if (options.Width == 0) {
    std::size_t widest = DecodeUtf8(options.LeftTitle).size();
    for (const auto& cells : leftCells) widest = std::max(widest, cells.size());
    return {widest, 0};
  }
  // The fixed part is the two-character marker plus the separator, 5 columns. E.g. Width 80 with
  // numberWidth 4 leaves text 80 - 5 - 8 = 67, giving left 4 + 33 = 37 and right 4 + 34 = 38; with
  // the 5 fixed columns that makes 80.
  const int fixed = 2 + static_cast<int>(std::char_traits<char>::length(kSeparator));
  const int text = options.Width - fixed - 2 * numberWidth;
  if (text < 2) {
    throw std::invalid_argument("width " + std::to_string(options.Width) + " is too narrow: at least " +
                                std::to_string(fixed + 2 * numberWidth + 2) + " columns are needed");
  }
  return {static_cast<std::size_t>(numberWidth + text / 2), static_cast<std::size_t>(numberWidth + text - text / 2)};
}

void WriteRow(std::ostream& out, char marker, Cells left, Cells right, const Columns& columns, bool color) {
  WriteMarker(out, marker, color);
  Fit(left, columns.Left, true);
  WriteCells(out, left, color ? kLeftColor : nullptr);
  out << kSeparator;
  if (columns.Right > 0) Fit(right, columns.Right, false);
  while (!right.empty() && right.back().Char == U' ') right.pop_back();  // no trailing blanks
  WriteCells(out, right, color ? kRightColor : nullptr);
  out << '\n';
}

}  // namespace

char RowMarker(const TTextComparator& comparator, std::size_t row) {
  const auto& left = comparator.Left.Lines[row];
  const auto& right = comparator.Right.Lines[row];
  // A filler on the left means the line exists only on the right.
  if (left.Difference.Kind == TDifferenceKind::dkFiller) return '>';
  if (right.Difference.Kind == TDifferenceKind::dkFiller) return '<';
  if (left.Difference.Kind == TDifferenceKind::dkChanged) return '~';
  // Two lines without a common character keep kind dkSame; they still differ.
  const bool equal = left.Text == right.Text ||
                     RowCompareText(left.Text, comparator.IgnoreCase) == RowCompareText(right.Text, comparator.IgnoreCase);
  return equal ? ' ' : '~';
}

int WriteSideBySide(std::ostream& out, const TTextComparator& comparator, const SideBySideOptions& options) {
  const std::size_t rows = comparator.Left.Lines.size();
  const int numberWidth = NumberWidthForRows(static_cast<int>(rows));
  std::vector<char> markers;
  std::vector<Cells> leftCells;
  std::vector<Cells> rightCells;
  for (std::size_t r = 0; r < rows; ++r) {
    markers.push_back(RowMarker(comparator, r));
    const bool differs = markers.back() != ' ';
    leftCells.push_back(RowCells(comparator.Left.Lines[r], numberWidth, differs));
    rightCells.push_back(RowCells(comparator.Right.Lines[r], numberWidth, differs));
  }
  const Columns columns = ColumnWidths(leftCells, numberWidth, options);
  if (!options.LeftTitle.empty() || !options.RightTitle.empty()) {
    WriteRow(out, ' ', PlainCells(DecodeUtf8(options.LeftTitle), false), PlainCells(DecodeUtf8(options.RightTitle), false),
             columns, false);
  }
  for (std::size_t r = 0; r < rows; ++r) WriteRow(out, markers[r], leftCells[r], rightCells[r], columns, options.Color);
  // Counts the rows whose marker is not blank; the title row is not counted.
  return static_cast<int>(std::count_if(markers.begin(), markers.end(), [](char m) { return m != ' '; }));
}

}  // namespace dbv::cli
