/*
 * Draws grid cells itself and hooks up editing. colours_ is asked for each row's text and
 * background colours, given its row number and selected state. edited_ receives the row and the
 * current text on every keystroke in a line-edit editor. paint draws the background, an optional
 * icon and elided text, and bypasses the style's own item drawing.
 */
#include "dialogs/grid_row_delegate.h"

#include <QLineEdit>
#include <QPainter>

namespace dbv::app {

TGridRowDelegate::TGridRowDelegate(Colours colours, Edited edited, QObject* parent)
    : QStyledItemDelegate(parent), colours_(std::move(colours)), edited_(std::move(edited)) {}

void TGridRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  // The colours are fetched on every paint, so a changed row shows its new colours at its next
  // repaint.
  const TCellColours colours = colours_(index.row(), selected);
  painter->fillRect(option.rect, colours.Background);
  // Adds 2 pixels of padding on each side. Example: a cell from x 0 to 99 gives an inner area from
  // 2 to 97. A 16-pixel icon then fills 2 to 17, and the text starts at 21 with a width of 76.
  const QRect inner = option.rect.adjusted(2, 0, -2, 0);
  int textLeft = inner.left();
  if (!cell.icon.isNull()) {
    const QSize size = cell.decorationSize;
    const QRect box(QPoint(inner.left(), inner.center().y() - size.height() / 2), size);
    cell.icon.paint(painter, box);
    textLeft = box.right() + 4;
  }
  painter->setPen(colours.Text);
  painter->setFont(cell.font);
  const QRect textBox(textLeft, inner.top(), inner.right() - textLeft, inner.height());
  // Text wider than the box is cut and ends with an ellipsis.
  painter->drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                    cell.fontMetrics.elidedText(cell.text, Qt::ElideRight, textBox.width()));
}

QWidget* TGridRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // Only QLineEdit editors get the hook, and only when edited_ is set; any other editor is
  // returned unchanged.
  if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && edited_) {
    const int row = index.row();
    // The row is captured when the editor is created. textEdited fires only for user input, not
    // for text set from code.
    connect(line, &QLineEdit::textEdited, this, [this, row](const QString& text) { edited_(row, text); });
  }
  return editor;
}

}  // namespace dbv::app
