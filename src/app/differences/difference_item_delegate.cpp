/*
 * Paints the difference tree's cells. The label column goes to the base delegate with the focus
 * flag cleared. Object columns are drawn by PaintObjectCell from the model's background, display
 * and foreground roles. An exception thrown while painting one cell is swallowed, so the other
 * cells still get painted.
 */
#include "differences/difference_item_delegate.h"

#include <QPainter>

#include "differences/difference_colours.h"
#include "differences/difference_tree_model.h"

namespace dbv::app {

void TDifferenceItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  if (index.column() == TDifferenceTreeModel::LabelColumn) {
    QStyleOptionViewItem label = option;
    // Clearing State_HasFocus keeps the style from drawing a focus frame around the label.
    label.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, label, index);
    return;
  }
  // A painting error in one cell must not stop the rest of the tree.
  try {
    PaintObjectCell(painter, option, index);
  } catch (const std::exception&) {
  }
}

void TDifferenceItemDelegate::PaintObjectCell(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) {
  const QRect cell = option.rect;
  // save and restore keep the pen, font and clip changes below from carrying over to the next cell
  // painted.
  painter->save();
  const QVariant background = index.data(Qt::BackgroundRole);
  if (background.isValid()) painter->fillRect(cell, background.value<QColor>());
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty()) {
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->setFont(option.font);
    // Clipping keeps a long name inside its own cell instead of running into the next column.
    painter->setClipRect(cell);
    painter->drawText(cell, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter), text);
    painter->setClipping(false);
  }
  // The left-edge line is drawn only for cells that have a background. It reaches one pixel above
  // and below the cell, so the lines of neighbouring rows join up.
  if (background.isValid()) {
    painter->setPen(ScrollBarColour());
    painter->drawLine(cell.left(), cell.top() - 1, cell.left(), cell.bottom() + 1);
  }
  painter->restore();
}

}  // namespace dbv::app
