#pragma once
// The tree view of the differences: a press anywhere on a row selects that
// row (modifier keys never clear the selection, they steer the ticks), the
// selected row is marked by lines along its top and bottom, and releases and
// resizes are reported to the frame.

#include <QTreeView>

namespace dbv::app {

// The width of the tree's label column, pixels.
inline constexpr int kLabelColumnWidth = 190;
// The width of each object column in a tree of the given width: the two
// share what the label leaves, each at least 50 pixels.
constexpr int ObjectColumnWidth(int treeWidth) {
  const int half = (treeWidth - kLabelColumnWidth) / 2;
  return half > 50 ? half : 50;
}

class TDifferenceTreeView : public QTreeView {
  Q_OBJECT

 public:
  explicit TDifferenceTreeView(QWidget* parent = nullptr);

 signals:
  // A mouse button went up over the view, with these modifier keys held.
  void MouseReleased(Qt::KeyboardModifiers modifiers);
  void ViewportResized();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace dbv::app
