/*
 * Builds the check-report dialog from a TScriptCheck. The verdict goes into a word-wrapped label,
 * and the report's lines go into a read-only, unwrapped text box in the editor font at 10 points.
 * The buttons depend on beforeRun. Before a run, Execute ends the dialog through accept and Cancel
 * through reject, so the caller can tell the answer from the dialog's result. Otherwise there is
 * only a Close button.
 */
#include "dialogs/form_script_check.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "execution/sql_highlighter.h"

namespace dbv::app {

namespace {

// Joins the lines with newlines and adds none after the last one, so an empty report leaves the
// box empty.
QString ReportText(const Lines& lines) {
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  return text.join(QLatin1Char('\n'));
}

}  // namespace

TFormScriptCheck::TFormScriptCheck(const TScriptCheck& check, bool beforeRun, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormScriptCheck"));
  setWindowTitle(tr("Check of the Script"));
  verdict_ = new QLabel(check.Verdict, this);
  verdict_->setObjectName(QStringLiteral("CheckVerdict"));
  verdict_->setWordWrap(true);
  report_ = new QPlainTextEdit(this);
  report_->setObjectName(QStringLiteral("CheckReport"));
  report_->setReadOnly(true);
  // Without wrapping, each report line stays on one row and long lines scroll sideways.
  report_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font = TSqlHighlighter::EditorFont();
  font.setPointSize(10);
  report_->setFont(font);
  report_->setPlainText(ReportText(check.Report));
  buttons_ = new QDialogButtonBox(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(verdict_);
  // Stretch factor 1 gives the report box all the extra height when the dialog is enlarged.
  layout->addWidget(report_, 1);
  if (beforeRun) {
    auto* question = new QLabel(tr("Execute the script anyway?"), this);
    question->setObjectName(QStringLiteral("CheckQuestion"));
    layout->addWidget(question);
    buttons_->addButton(tr("&Execute"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("ExecuteButton"));
    // Cancel is the default button and takes the focus, so pressing Enter rejects the dialog
    // instead of running a script that did not pass the check.
    QPushButton* cancel = buttons_->addButton(QDialogButtonBox::Cancel);
    cancel->setDefault(true);
    cancel->setFocus();
  } else {
    buttons_->addButton(QDialogButtonBox::Close);
  }
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
  resize(760, 440);
}

}  // namespace dbv::app
