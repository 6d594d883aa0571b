#pragma once
// The report of a script's check: the verdict above the report's lines in a
// read-only box. Shown on demand it only closes; shown before a run that the
// check did not pass it asks whether to execute the script anyway.

#include <QDialog>

#include "session/script_check.h"

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace dbv::app {

class TFormScriptCheck : public QDialog {
  Q_OBJECT

 public:
  TFormScriptCheck(const TScriptCheck& check, bool beforeRun, QWidget* parent = nullptr);

  QLabel* Verdict() const { return verdict_; }
  QPlainTextEdit* Report() const { return report_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLabel* verdict_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace dbv::app
