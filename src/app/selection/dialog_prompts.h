#pragma once
// What the selection dialog asks the user besides its own controls:
// messages, yes/no questions, file names and the options dialog. Tests
// replace it to answer instead of the user.

#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

namespace dbv::app {

class TDialogPrompts {
 public:
  TDialogPrompts() = default;
  TDialogPrompts(const TDialogPrompts&) = delete;
  TDialogPrompts& operator=(const TDialogPrompts&) = delete;
  virtual ~TDialogPrompts() = default;

  // The window the questions belong to.
  void SetParent(QWidget* parent) { parent_ = parent; }
  QWidget* Parent() const { return parent_; }

  virtual void Message(QMessageBox::Icon icon, const QString& text);
  // A question answered Yes or No; `withIcon` false shows none.
  virtual bool YesNo(const QString& question, bool withIcon = true);
  // An existing file, or empty when cancelled.
  virtual QString OpenFileName(const QString& caption, const QString& filter);
  // A file to write (the overwrite question asked), or empty when cancelled;
  // `proposed` is the name offered, `suffix` added to a name typed without one.
  virtual QString SaveFileName(const QString& caption, const QString& filter, const QString& suffix,
                               const QString& proposed = QString());
  virtual int ExecDialog(QDialog& dialog);

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace dbv::app
