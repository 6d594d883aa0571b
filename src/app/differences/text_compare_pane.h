#pragma once
// One side of the side-by-side view: the rows of that side of a text
// comparison, drawn as a list of fixed-height rows with line numbers and the
// differing characters coloured. Only the rows in sight are painted, so the
// length of the texts does not matter. Rows are selected with the mouse as
// in an extended list (click, Ctrl+click, Shift+click, drag); Ctrl+C copies
// the selected rows' texts and Ctrl+A selects every row.

#include <QAbstractScrollArea>

#include <vector>

#include "textdiff/side_by_side.h"

namespace dbv::app {

class TTextComparePane : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 16;

  enum class Side { Left, Right };

  TTextComparePane(const dbv::TTextCompareModel& model, Side side, QWidget* parent = nullptr);

  // Takes the rows of the model's last comparison: nothing selected, the
  // first row at the top.
  void Reload();

  int RowCount() const;
  int TopRow() const;
  void SetTopRow(int row);
  int VisibleRows() const;
  // The row at a viewport y, or -1 below the last row.
  int RowAt(int y) const;
  QRect RowRect(int row) const;

  int CurrentRow() const { return current_; }
  bool IsSelected(int row) const;
  std::vector<int> SelectedRows() const;
  // Selects that row alone and scrolls it into sight.
  void SelectOnly(int row);
  void SelectAll();
  // The selected rows' texts, each followed by CR LF, to the clipboard.
  void CopySelection() const;

  // Width in pixels of the widest row (line number and text) of this side.
  int WidestRowWidth() const;
  // The horizontal extent, in pixels, that the scroll bar covers.
  void SetHorizontalExtent(int pixels);

 signals:
  // A row wider than every row drawn so far was drawn.
  void RowDrawn(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const dbv::TComparedSide* Rows() const;
  // Draws one row; returns its width.
  int DrawRow(QPainter& painter, int row, int y);
  void UpdateVerticalRange();
  void SelectRange(int from, int to, bool keepOthers);
  void MoveCurrent(int row, bool extend);
  void EnsureVisible(int row);

  const dbv::TTextCompareModel& model_;
  Side side_;
  std::vector<char> selected_;  // one flag per row
  int current_ = 0;
  int anchor_ = 0;
  int extent_ = 0;
  int widestDrawn_ = 0;
};

}  // namespace dbv::app
