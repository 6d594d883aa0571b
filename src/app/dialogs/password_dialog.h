#pragma once
// Asks for the password of a login on a server; the text is never shown.

#include <QDialog>

class QLineEdit;

namespace dbv::app {

class TPasswordDialog : public QDialog {
  Q_OBJECT

 public:
  // `login` names the user and the server ("sa@dbhost").
  explicit TPasswordDialog(const QString& login, QWidget* parent = nullptr);
  QString Password() const;
  QLineEdit* Field() const { return field_; }

 private:
  QLineEdit* field_ = nullptr;
};

}  // namespace dbv::app
