/*
 * Draws one side of the comparison as a hand-painted scroll area with fixed-height rows. The
 * vertical scroll bar's value is the top row, and the horizontal bar scrolls in pixels up to an
 * extent the frame sets. Rows come from the left or right side of the shared model's comparator,
 * and with no comparator the pane is empty. A byte-per-row selection vector, together with the
 * current and anchor rows, supports click, Ctrl-click, Shift-click, drag and keyboard selection,
 * and Ctrl+C copies the selected rows. Painting measures each drawn row and emits RowDrawn when a
 * row wider than any before appears.
 */
#include "differences/text_compare_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "textdiff/text_case.h"

namespace dbv::app {
namespace {

QFont RowFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The pixel size, not a point size, keeps the glyph height fixed whatever the screen resolution.
  font.setPixelSize(12);
  return font;
}

// The text of a stretch of code points, malformed bytes shown as U+FFFD.
QString Printable(std::u32string_view text) {
  std::u32string shown(text);
  for (char32_t& c : shown)
    if (dbv::IsEscapedByte(c)) c = U'\uFFFD';
  return QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size()));
}

int CodePointCount(const std::string& text) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character counts
  // once: "é!" is 3 bytes but 2 code points.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

TTextComparePane::TTextComparePane(const dbv::TTextCompareModel& model, Side side, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), side_(side) {
  setFont(RowFont());
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(1);
  // One horizontal step moves the width of one character of the fixed-pitch font.
  horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('x')));
  Reload();
}

const dbv::TComparedSide* TTextComparePane::Rows() const {
  if (!model_.Comparator) return nullptr;
  return side_ == Side::Left ? &model_.Comparator->Left : &model_.Comparator->Right;
}

void TTextComparePane::Reload() {
  // One flag per row, all cleared, sized to the new row count; the view then returns to the first
  // row.
  selected_.assign(static_cast<std::size_t>(RowCount()), 0);
  current_ = 0;
  anchor_ = 0;
  UpdateVerticalRange();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

int TTextComparePane::RowCount() const {
  const dbv::TComparedSide* rows = Rows();
  return rows ? static_cast<int>(rows->Lines.size()) : 0;
}

int TTextComparePane::TopRow() const { return verticalScrollBar()->value(); }

void TTextComparePane::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

// At least 1 even when the viewport is shorter than a row, so paging always moves.
int TTextComparePane::VisibleRows() const { return std::max(1, viewport()->height() / kRowHeight); }

int TTextComparePane::RowAt(int y) const {
  const int row = TopRow() + y / kRowHeight;
  // The y >= 0 test is needed because a small negative y would divide to 0 and wrongly hit the top
  // row; the result is -1 outside the rows.
  return y >= 0 && row < RowCount() ? row : -1;
}

QRect TTextComparePane::RowRect(int row) const {
  return {0, (row - TopRow()) * kRowHeight, viewport()->width(), kRowHeight};
}

bool TTextComparePane::IsSelected(int row) const {
  return row >= 0 && row < static_cast<int>(selected_.size()) && selected_[static_cast<std::size_t>(row)] != 0;
}

std::vector<int> TTextComparePane::SelectedRows() const {
  std::vector<int> rows;
  for (std::size_t i = 0; i < selected_.size(); ++i)
    if (selected_[i]) rows.push_back(static_cast<int>(i));
  return rows;
}

void TTextComparePane::SelectOnly(int row) {
  if (row < 0 || row >= RowCount()) return;
  std::fill(selected_.begin(), selected_.end(), 0);
  selected_[static_cast<std::size_t>(row)] = 1;
  current_ = anchor_ = row;
  EnsureVisible(row);
  viewport()->update();
}

void TTextComparePane::SelectAll() {
  std::fill(selected_.begin(), selected_.end(), 1);
  viewport()->update();
}

void TTextComparePane::CopySelection() const {
  const dbv::TComparedSide* rows = Rows();
  if (!rows) return;
  const std::string text = dbv::CopyText(*rows, SelectedRows());
  QApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TTextComparePane::WidestRowWidth() const {
  const dbv::TComparedSide* rows = Rows();
  if (!rows || rows->Lines.empty()) return 0;
  // The longest row by code point count is chosen, which suits the fixed-pitch font; its pixel
  // width is then measured with the line number prefix.
  const auto widest = std::max_element(rows->Lines.begin(), rows->Lines.end(), [](const auto& a, const auto& b) {
    return CodePointCount(a.Text) < CodePointCount(b.Text);
  });
  const std::string shown = model_.LineNumberText(widest->Difference.LineNumber) + widest->Text;
  return fontMetrics().horizontalAdvance(Printable(dbv::DecodeUtf8(shown)));
}

void TTextComparePane::SetHorizontalExtent(int pixels) {
  extent_ = pixels;
  QScrollBar* bar = horizontalScrollBar();
  // E.g. an extent of 900 in a 600-pixel viewport allows offsets 0 to 300; an extent narrower than
  // the viewport gives the range 0 to 0.
  bar->setRange(0, std::max(0, extent_ - viewport()->width()));
  bar->setPageStep(viewport()->width());
}

void TTextComparePane::UpdateVerticalRange() {
  QScrollBar* bar = verticalScrollBar();
  // E.g. 40 rows with 15 visible allow top rows 0 to 25, so the last page ends on the last row.
  bar->setRange(0, std::max(0, RowCount() - VisibleRows()));
  bar->setPageStep(VisibleRows());
}

void TTextComparePane::EnsureVisible(int row) {
  // Scrolls as little as needed: a row above the view becomes the top row, and a row below becomes
  // the bottom row, e.g. top 10, 15 visible, row 30 gives top 16.
  if (row < TopRow()) {
    SetTopRow(row);
  } else if (row >= TopRow() + VisibleRows()) {
    SetTopRow(row - VisibleRows() + 1);
  }
}

void TTextComparePane::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  // The painter is shifted by the horizontal offset, and DrawRow fills from that offset so the
  // background covers the visible part.
  painter.translate(-horizontalScrollBar()->value(), 0);
  // One extra row covers a partly visible last row, capped at the row count.
  const int last = std::min(RowCount(), TopRow() + VisibleRows() + 1);
  int widest = 0;
  for (int row = TopRow(); row < last; ++row) widest = std::max(widest, DrawRow(painter, row, (row - TopRow()) * kRowHeight));
  // Emits only for a new widest row, so the frame is not told on every paint.
  if (widest > widestDrawn_) {
    widestDrawn_ = widest;
    emit RowDrawn(widest);
  }
}

int TTextComparePane::DrawRow(QPainter& painter, int row, int y) {
  // Called only for rows below RowCount, which is nonzero only when Rows() is not null.
  const dbv::TCompareRow& line = Rows()->Lines[static_cast<std::size_t>(row)];
  const bool selected = IsSelected(row);
  const QPalette& colours = palette();
  const QColor background = colours.color(selected ? QPalette::Highlight : QPalette::Base);
  const QColor normal = colours.color(selected ? QPalette::HighlightedText : QPalette::Text);
  // Differing text is blue, or cyan on a selected row so it stays readable on the highlight.
  const QColor different = selected ? QColor(Qt::cyan) : QColor(Qt::blue);
  const int left = horizontalScrollBar()->value();
  painter.fillRect(QRect(left, y, viewport()->width(), kRowHeight), background);

  const QFontMetrics metrics = painter.fontMetrics();
  // Centres the glyphs in the row: the baseline lies (height + ascent - descent) / 2 below the
  // row's top.
  const int baseline = y + (kRowHeight + metrics.ascent() - metrics.descent()) / 2;
  const std::u32string text = dbv::DecodeUtf8(line.Text);
  const bool unmarked = dbv::IsUnmarkedChange(*model_.Comparator, static_cast<std::size_t>(row));
  // Run starts and lengths count code points of the decoded text, not bytes.
  const std::vector<dbv::TTextRun> runs = dbv::RowRuns(line.Difference, static_cast<int>(text.size()), unmarked);
  // The line number is coloured as different for every row whose kind is not dkSame, and for
  // unmarked changes.
  const bool numberDiffers = unmarked || line.Difference.Kind != dbv::TDifferenceKind::dkSame;

  int x = 0;
  const QString number = QString::fromStdString(model_.LineNumberText(line.Difference.LineNumber));
  painter.setPen(numberDiffers ? different : normal);
  painter.drawText(x, baseline, number);
  x += metrics.horizontalAdvance(number);
  for (const dbv::TTextRun& run : runs) {
    const QString piece = Printable(std::u32string_view(text).substr(static_cast<std::size_t>(run.Start),
                                                                     static_cast<std::size_t>(run.Length)));
    painter.setPen(run.Differs ? different : normal);
    painter.drawText(x, baseline, piece);
    x += metrics.horizontalAdvance(piece);
  }
  // The drawn width in unscrolled pixels, line number included.
  return x;
}

void TTextComparePane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateVerticalRange();
  // Applies the stored extent again so the horizontal range follows the new viewport width.
  SetHorizontalExtent(extent_);
}

void TTextComparePane::SelectRange(int from, int to, bool keepOthers) {
  if (!keepOthers) std::fill(selected_.begin(), selected_.end(), 0);
  // Covers both ends whichever order they come in, e.g. anchor 7 and row 3 select rows 3 to 7.
  for (int row = std::min(from, to); row <= std::max(from, to); ++row) selected_[static_cast<std::size_t>(row)] = 1;
}

void TTextComparePane::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const int row = RowAt(event->position().toPoint().y());
  if (row < 0) return;
  const Qt::KeyboardModifiers keys = event->modifiers();
  // Shift selects from the anchor and keeps the other rows when Ctrl is also held; Ctrl alone
  // toggles one row and moves the anchor; a plain click selects only that row.
  if (keys & Qt::ShiftModifier) {
    SelectRange(anchor_, row, (keys & Qt::ControlModifier) != 0);
  } else if (keys & Qt::ControlModifier) {
    selected_[static_cast<std::size_t>(row)] ^= 1;
    anchor_ = row;
  } else {
    SelectRange(row, row, false);
    anchor_ = row;
  }
  current_ = row;
  viewport()->update();
}

void TTextComparePane::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || RowCount() == 0) return;
  const int y = event->position().toPoint().y();
  // Dragging past either edge clamps to the first or last row and scrolls that row into view.
  const int row = std::clamp(TopRow() + y / kRowHeight, 0, RowCount() - 1);
  if (y < 0 || y >= viewport()->height()) EnsureVisible(row);
  SelectRange(anchor_, row, false);
  current_ = row;
  viewport()->update();
}

void TTextComparePane::MoveCurrent(int row, bool extend) {
  if (RowCount() == 0) return;
  // Clamped, so Up on row 0 or PageDown near the end stays inside the rows.
  row = std::clamp(row, 0, RowCount() - 1);
  if (extend) {
    SelectRange(anchor_, row, false);
  } else {
    SelectRange(row, row, false);
    anchor_ = row;
  }
  current_ = row;
  EnsureVisible(row);
  viewport()->update();
}

void TTextComparePane::keyPressEvent(QKeyEvent* event) {
  const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  // Ctrl+C and Ctrl+A are handled before the navigation keys.
  if (control && event->key() == Qt::Key_C) return CopySelection();
  if (control && event->key() == Qt::Key_A) return SelectAll();
  switch (event->key()) {
    case Qt::Key_Up: return MoveCurrent(current_ - 1, shift);
    case Qt::Key_Down: return MoveCurrent(current_ + 1, shift);
    case Qt::Key_PageUp: return MoveCurrent(current_ - VisibleRows(), shift);
    case Qt::Key_PageDown: return MoveCurrent(current_ + VisibleRows(), shift);
    case Qt::Key_Home: return MoveCurrent(0, shift);
    case Qt::Key_End: return MoveCurrent(RowCount() - 1, shift);
    // Any other key goes to the scroll area's own handling.
    default: QAbstractScrollArea::keyPressEvent(event);
  }
}

}  // namespace dbv::app
