#pragma once
// A grid whose cells are TGridObject items (text and sort key) or controls
// placed over them, with a heading button per column that sorts the rows by
// that column: the first click descending, each further click on the same
// heading the other way. Controls and the current row move with their rows.

#include <QStringList>
#include <QTableWidget>

namespace dbv::app {

class TStringGridObj : public QTableWidget {
  Q_OBJECT

 public:
  explicit TStringGridObj(QWidget* parent = nullptr);

  // One heading caption per column.
  void SetButtonCaptions(const QStringList& captions);
  // Frees the objects and controls of every data row.
  void ClearObjects();
  // The row of the cell whose control is `control`, or -1.
  int FindControl(const QWidget* control, int column) const;
  QWidget* ControlAt(int column, int row) const { return cellWidget(row, column); }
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
  int sortColumn_ = -1;
  bool descending_ = true;
};

}  // namespace dbv::app
