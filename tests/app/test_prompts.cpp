/*
 * Answers each prompt the program would show from fields the test sets beforehand, and records
 * what was asked so the test can check it afterwards. Messages, questions, proposed save names and
 * opened URLs are appended in call order. File names come off the front of their queues, dialogs
 * go to `onDialog`, and every URL counts as opened.
 */
#include "test_prompts.h"

namespace dbv::app::test {

namespace {

// Takes the front answer and removes it, so each queued name answers exactly one call; an empty
// queue gives an empty QString.
QString Next(std::deque<QString>& answers) {
  if (answers.empty()) return {};
  QString next = answers.front();
  answers.pop_front();
  return next;
}

}  // namespace

void TTestPrompts::Message(QMessageBox::Icon, const QString& text) { messages << text; }

bool TTestPrompts::YesNo(const QString& question, bool) {
  questions << question;
  return answer;
}

QString TTestPrompts::OpenFileName(const QString&, const QString&) { return Next(openFiles); }

QString TTestPrompts::SaveFileName(const QString&, const QString&, const QString&, const QString& proposed) {
  proposedNames << proposed;
  // The queue is used first; once it is empty, every later save gets the one fixed name.
  return saveFiles.empty() ? saveFileName : Next(saveFiles);
}

int TTestPrompts::ExecDialog(QDialog& dialog) { return onDialog ? onDialog(dialog) : QDialog::Rejected; }

bool TTestPrompts::OpenUrl(const QUrl& url) {
  openedUrls << url;
  return true;
}

}  // namespace dbv::app::test
