/*
 * Shows each prompt as a Qt dialog that belongs to the window set with SetParent, titled with
 * WindowCaption(). Message and YesNo use message boxes, and YesNo makes No the default button, so
 * pressing Enter declines. The file prompts use file dialogs and answer an empty string when the
 * user cancels, which is the one result callers have to test for.
 */
#include "selection/dialog_prompts.h"

#include <QDialog>
#include <QFileDialog>

#include "shell/version_text.h"

namespace dbv::app {

void TDialogPrompts::Message(QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, WindowCaption(), text, QMessageBox::Ok, parent_);
  box.exec();
}

bool TDialogPrompts::YesNo(const QString& question, bool withIcon) {
  QMessageBox box(withIcon ? QMessageBox::Question : QMessageBox::NoIcon, WindowCaption(), question,
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QString TDialogPrompts::OpenFileName(const QString& caption, const QString& filter) {
  return QFileDialog::getOpenFileName(parent_, caption, QString(), filter);
}

QString TDialogPrompts::SaveFileName(const QString& caption, const QString& filter, const QString& suffix,
                                     const QString& proposed) {
  QFileDialog dialog(parent_, caption, QString(), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  if (!proposed.isEmpty()) dialog.selectFile(proposed);
  // An accepted dialog with no file selected is treated like a cancel, so callers only ever see a
  // path or an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

int TDialogPrompts::ExecDialog(QDialog& dialog) { return dialog.exec(); }

}  // namespace dbv::app
