/*
 * Builds a form with a caption naming the login, a line edit in password echo mode, and OK and
 * Cancel buttons wired to accept and reject. Password reads the field's current text.
 */
#include "dialogs/password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace dbv::app {

TPasswordDialog::TPasswordDialog(const QString& login, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Password"));
  auto* layout = new QFormLayout(this);
  field_ = new QLineEdit(this);
  field_->setEchoMode(QLineEdit::Password);
  layout->addRow(new QLabel(tr("Password for %1:").arg(login), this));
  layout->addRow(field_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addRow(buttons);
}

// Returns the field's text whether the dialog was accepted or cancelled.
QString TPasswordDialog::Password() const { return field_->text(); }

}  // namespace dbv::app
