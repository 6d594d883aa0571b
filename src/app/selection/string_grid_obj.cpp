/*
 * A read-only table view over any item model that selects one whole row at a time, carries
 * controls placed over cells and sorts from its headings. HeadingClicked keeps the sort column and
 * direction, and SortGrid asks the model to sort and then shows the indicator. The model keeps its
 * persistent indexes up to date, which is how cell controls and the current row follow their rows.
 * Del on a current row is only reported as DeleteRequested and is not handled here.
 */
#include "selection/string_grid_obj.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace dbv::app {

TStringGridObj::TStringGridObj(QWidget* parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Long texts (a schema file's path) keep their start and their end.
  setWordWrap(false);
  setTextElideMode(Qt::ElideMiddle);
  verticalHeader()->hide();
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSortIndicatorShown(false);
  // Row height follows the font: 12 pixels more than one line of text.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 12);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TStringGridObj::HeadingClicked);
}

QModelIndex TStringGridObj::Cell(int row, int column) const {
  // Without a model every cell is an invalid index, so lookups give empty text, a null control and
  // an empty rectangle.
  return model() != nullptr ? model()->index(row, column) : QModelIndex();
}

int TStringGridObj::RowCount() const { return model() != nullptr ? model()->rowCount() : 0; }

void TStringGridObj::SetCurrentCell(int row, int column) { setCurrentIndex(Cell(row, column)); }

QString TStringGridObj::CellText(int row, int column) const { return Cell(row, column).data().toString(); }

QRect TStringGridObj::CellRect(int row, int column) const { return visualRect(Cell(row, column)); }

int TStringGridObj::FindControl(const QWidget* control, int column) const {
  for (int row = 0; row < RowCount(); ++row) {
    // A linear scan down one column; cells without a control give null and never match.
    if (ControlAt(column, row) == control) return row;
  }
  return -1;
}

QWidget* TStringGridObj::ControlAt(int column, int row) const {
  const QModelIndex cell = Cell(row, column);
  return cell.isValid() ? indexWidget(cell) : nullptr;
}

void TStringGridObj::SetControl(int column, int row, QWidget* control) { setIndexWidget(Cell(row, column), control); }

void TStringGridObj::HeadingClicked(int column) {
  // Example: clicks on column 2, then 2 again, then 3 sort by column 2 descending, then ascending,
  // then by column 3 descending.
  if (column == sortColumn_) {
    descending_ = !descending_;
  } else {
    sortColumn_ = column;
    descending_ = true;
  }
  SortGrid();
}

void TStringGridObj::SortGrid() {
  // The current row and the cell controls follow their rows.
  if (sortColumn_ < 0 || model() == nullptr) return;
  model()->sort(sortColumn_, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
  // The header draws an ascending indicator as an arrow pointing down; the
  // arrow is to point down while the largest key comes first.
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(sortColumn_, descending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  viewport()->update();
}

void TStringGridObj::keyPressEvent(QKeyEvent* event) {
  // CurrentRow is -1 when there is no current cell; Del then goes to the view like any other key.
  if (event->key() == Qt::Key_Delete && CurrentRow() >= 0) {
    emit DeleteRequested(CurrentRow());
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace dbv::app
