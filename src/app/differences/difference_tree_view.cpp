#include "differences/difference_tree_view.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "differences/difference_colours.h"
#include "sync/difference_tree.h"

namespace dbv::app {
namespace {

// The x at which a press finds the row under the pointer: inside the label
// column whatever the node's depth.
constexpr int kRowProbeX = 20;

// The same event without modifier keys, so that the base view selects the
// row instead of toggling or extending its selection.
QMouseEvent Unmodified(const QMouseEvent& event) {
  return QMouseEvent(event.type(), event.position(), event.scenePosition(), event.globalPosition(), event.button(),
                     event.buttons(), Qt::NoModifier, event.pointingDevice());
}

}  // namespace

TDifferenceTreeView::TDifferenceTreeView(QWidget* parent) : QTreeView(parent) {
  setUniformRowHeights(true);
  setIndentation(19);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTextElideMode(Qt::ElideNone);
  setHeaderHidden(true);
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  header()->setSectionsClickable(false);
  header()->setSectionResizeMode(QHeaderView::Fixed);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TDifferenceTreeView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex row = indexAt(QPoint(kRowProbeX, event->position().toPoint().y()));
  if (row.isValid()) setCurrentIndex(row.siblingAtColumn(0));
  QMouseEvent plain = Unmodified(*event);
  QTreeView::mousePressEvent(&plain);
}

void TDifferenceTreeView::mouseReleaseEvent(QMouseEvent* event) {
  QMouseEvent plain = Unmodified(*event);
  QTreeView::mouseReleaseEvent(&plain);
  emit MouseReleased(event->modifiers());
}

void TDifferenceTreeView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  emit ViewportResized();
}

void TDifferenceTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  QTreeView::drawRow(painter, option, index);
  if (!selectionModel() || !selectionModel()->isRowSelected(index.row(), index.parent())) return;
  const QRect row = option.rect;
  painter->save();
  painter->setPen(ScrollBarColour());
  painter->drawLine(0, row.top(), viewport()->width(), row.top());
  painter->drawLine(0, row.bottom(), viewport()->width(), row.bottom());
  // Close the label's highlight at its ends, as the focus frame would.
  const QRect label = visualRect(index.siblingAtColumn(0));
  painter->setPen(palette().color(QPalette::Base));
  painter->drawLine(label.left(), row.top() + 1, label.left(), row.bottom() - 1);
  if (label.right() <= kLabelColumnWidth - 1)
    painter->drawLine(label.right() - 1, row.top() + 1, label.right() - 1, row.bottom() - 1);
  painter->restore();
}

}  // namespace dbv::app
