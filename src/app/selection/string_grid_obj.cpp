#include "selection/string_grid_obj.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace dbv::app {

TStringGridObj::TStringGridObj(QWidget* parent) : QTableWidget(parent) {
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
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 12);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TStringGridObj::HeadingClicked);
}

void TStringGridObj::SetButtonCaptions(const QStringList& captions) {
  if (columnCount() < captions.size()) setColumnCount(static_cast<int>(captions.size()));
  setHorizontalHeaderLabels(captions);
}

void TStringGridObj::ClearObjects() { setRowCount(0); }

int TStringGridObj::FindControl(const QWidget* control, int column) const {
  for (int row = 0; row < rowCount(); ++row) {
    if (cellWidget(row, column) == control) return row;
  }
  return -1;
}

void TStringGridObj::HeadingClicked(int column) {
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
  if (sortColumn_ < 0) return;
  sortItems(sortColumn_, descending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
  // The header draws an ascending indicator as an arrow pointing down; the
  // arrow is to point down while the largest key comes first.
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(sortColumn_, descending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  viewport()->update();
}

void TStringGridObj::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && currentRow() >= 0) {
    emit DeleteRequested(currentRow());
    return;
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace dbv::app
