#pragma once
// A grid over a table model whose cells may carry controls placed over them,
// with a heading button per column that sorts the rows by that column: the
// first click descending, each further click on the same heading the other
// way. The model sorts its rows; controls and the current row move with them.

#include <QTableView>

namespace dbv::app {

class TStringGridObj : public QTableView {
  Q_OBJECT

 public:
  explicit TStringGridObj(QWidget* parent = nullptr);

  int RowCount() const;
  int CurrentRow() const { return currentIndex().row(); }
  void SetCurrentCell(int row, int column);
  QString CellText(int row, int column) const;
  QRect CellRect(int row, int column) const;
  // The row of the cell whose control is `control`, or -1.
  int FindControl(const QWidget* control, int column) const;
  QWidget* ControlAt(int column, int row) const;
  void SetControl(int column, int row, QWidget* control);
  // A heading click: the column becomes the sort column (descending) or,
  // when it is already, the direction turns round; then the rows are sorted.
  void HeadingClicked(int column);
  void SortGrid();
  int SortColumn() const { return sortColumn_; }
  bool Descending() const { return descending_; }

 signals:
  // Del on a data row.
  void DeleteRequested(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QModelIndex Cell(int row, int column) const;

  int sortColumn_ = -1;
  bool descending_ = true;
};

}  // namespace dbv::app
