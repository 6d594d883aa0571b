#pragma once
// What the program asks the user, answered by the test instead: every
// message and question is kept, questions get `answer`, file names come from
// the lists (or the one fixed name), dialogs go to `onDialog`, addresses to
// open are kept.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>

#include "shell/user_prompts.h"

namespace dbv::app::test {

class TTestPrompts : public TUserPrompts {
 public:
  void Message(QMessageBox::Icon icon, const QString& text) override;
  bool YesNo(const QString& question, bool withIcon) override;
  QString OpenFileName(const QString& caption, const QString& filter) override;
  QString SaveFileName(const QString& caption, const QString& filter, const QString& suffix,
                       const QString& proposed) override;
  int ExecDialog(QDialog& dialog) override;
  bool OpenUrl(const QUrl& url) override;

  QStringList messages;
  QStringList questions;
  bool answer = false;
  std::deque<QString> openFiles;  // answers in order; empty: cancelled
  std::deque<QString> saveFiles;  // answers in order; once empty, saveFileName
  QString saveFileName;
  QStringList proposedNames;
  // Runs instead of showing a modal dialog; Rejected when unset.
  std::function<int(QDialog&)> onDialog;
  // What the program asked the desktop to open, in order.
  QList<QUrl> openedUrls;
};

}  // namespace dbv::app::test
