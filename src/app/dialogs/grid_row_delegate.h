#pragma once
// Cell painting and editing for the dialogs' grids: each row's text and
// background come from a function of the row and its selected state, and an
// edited cell reports every keystroke at once.

#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

namespace dbv::app {

struct TCellColours {
  QColor Text;
  QColor Background;
};

class TGridRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using Colours = std::function<TCellColours(int row, bool selected)>;
  using Edited = std::function<void(int row, const QString& text)>;

  TGridRowDelegate(Colours colours, Edited edited, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Colours colours_;
  Edited edited_;
};

}  // namespace dbv::app
