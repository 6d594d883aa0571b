#pragma once
// Everything the program asks the user or shows in a box of its own:
// messages, yes/no questions, file names, modal dialogs and the desktop's
// browser. One object of this kind is handed to the window, its workflow,
// its views and its dialogs; tests hand in one that answers instead of the
// user.

#include <QMessageBox>
#include <QString>

class QDialog;
class QUrl;
class QWidget;

namespace dbv::app {

class TUserPrompts {
 public:
  TUserPrompts() = default;
  TUserPrompts(const TUserPrompts&) = delete;
  TUserPrompts& operator=(const TUserPrompts&) = delete;
  virtual ~TUserPrompts() = default;

  // The window the boxes belong to when no modal dialog is open (a box asked
  // for while one is open belongs to that dialog).
  void SetParent(QWidget* parent) { parent_ = parent; }
  QWidget* Parent() const;

  virtual void Message(QMessageBox::Icon icon, const QString& text);
  // A question answered Yes or No (No is the default); `withIcon` false shows none.
  virtual bool YesNo(const QString& question, bool withIcon = true);
  // An existing file, or empty when cancelled.
  virtual QString OpenFileName(const QString& caption, const QString& filter);
  // A file to write (the overwrite question asked), or empty when cancelled;
  // `proposed` is the name offered, `suffix` added to a name typed without one.
  virtual QString SaveFileName(const QString& caption, const QString& filter, const QString& suffix,
                               const QString& proposed = QString());
  // Shows a modal dialog; its result.
  virtual int ExecDialog(QDialog& dialog);
  // Opens the address in the desktop's browser (or the program it names).
  virtual bool OpenUrl(const QUrl& url);

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace dbv::app
