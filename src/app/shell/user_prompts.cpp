/*
 * Default answers for the user: each prompt builds a Qt box or file dialog, captioned with the
 * window caption and parented as Parent() decides, and shows it through ExecDialog. A subclass can
 * therefore answer every prompt by overriding ExecDialog alone, or override each prompt.
 */
#include "shell/user_prompts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QUrl>

#include "shell/version_text.h"

namespace dbv::app {

QWidget* TUserPrompts::Parent() const {
  // A box asked for while a modal dialog is open is parented to that dialog, so it stacks above
  // it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return parent_;
}

void TUserPrompts::Message(QMessageBox::Icon icon, const QString& text) {
  // Windows line ends in the text become plain newlines.
  QMessageBox box(icon, WindowCaption(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                  QMessageBox::Ok, Parent());
  ExecDialog(box);
}

bool TUserPrompts::YesNo(const QString& question, bool withIcon) {
  QMessageBox box(withIcon ? QMessageBox::Question : QMessageBox::NoIcon, WindowCaption(), question,
                  QMessageBox::Yes | QMessageBox::No, Parent());
  // No is the default, so pressing Enter answers No.
  box.setDefaultButton(QMessageBox::No);
  return ExecDialog(box) == QMessageBox::Yes;
}

QString TUserPrompts::OpenFileName(const QString& caption, const QString& filter) {
  QFileDialog dialog(Parent(), caption, QString(), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Empty both when the dialog is cancelled and when it is accepted with no file selected.
  if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString TUserPrompts::SaveFileName(const QString& caption, const QString& filter, const QString& suffix,
                                   const QString& proposed) {
  QFileDialog dialog(Parent(), caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  // A name typed without extension takes the one of the chosen filter ("(*.html)").
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
    const qsizetype dot = chosen.lastIndexOf(QStringLiteral("*."));
    if (dot >= 0) dialog.setDefaultSuffix(chosen.mid(dot + 2).section(QLatin1Char(')'), 0, 0));
  });
  if (ExecDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

int TUserPrompts::ExecDialog(QDialog& dialog) { return dialog.exec(); }

// The desktop service's result: false when it could not open the address.
bool TUserPrompts::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace dbv::app
