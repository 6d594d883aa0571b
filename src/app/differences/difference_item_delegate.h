#pragma once
// Paints the rows of the difference tree: the label column as an ordinary
// tree item (its text invisible when the model says so), and each object
// column as a cell filled by tick state, with the object's qualified name in
// its status colour and a line on the cell's left edge.

#include <QStyledItemDelegate>

namespace dbv::app {

class TDifferenceItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  static void PaintObjectCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
};

}  // namespace dbv::app
