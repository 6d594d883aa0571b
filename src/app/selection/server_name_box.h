#pragma once
// The server name box: an editable combo box whose list is filled each time
// it drops down.

#include <QComboBox>

namespace dbv::app {

class TServerNameBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TServerNameBox(QWidget* parent = nullptr);
  void showPopup() override;

 signals:
  void PopupAboutToShow();
};

}  // namespace dbv::app
