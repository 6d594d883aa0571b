#include "execution/frame_sql_step_by_step.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "exec/batch_scanner.h"
#include "execution/sql_highlighter.h"

namespace dbv::app {

TFrameSQLStepByStep::TFrameSQLStepByStep(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ExecutionView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  target_ = new QLabel(this);
  target_->setContentsMargins(4, 2, 4, 0);
  layout->addWidget(target_);
  editor_ = new QsciScintilla(this);
  editor_->setObjectName(QStringLiteral("ScriptEditor"));
  editor_->setUtf8(true);
  editor_->setEolMode(QsciScintilla::EolWindows);
  highlighter_ = new TSqlHighlighter(editor_);
  editor_->setLexer(highlighter_);
  editor_->setMarginType(0, QsciScintilla::NumberMargin);
  editor_->setMarginLineNumbers(0, true);
  editor_->setMarginWidth(0, QStringLiteral("000000"));
  editor_->setCaretLineVisible(true);
  editor_->setCaretLineBackgroundColor(QColor(0xF0, 0xF4, 0xFF));
  editor_->setTabWidth(4);
  layout->addWidget(editor_, 1);
  connect(editor_, &QsciScintilla::modificationChanged, this, &TFrameSQLStepByStep::ModifiedChanged);
  SetCaption(tr("Script"));
}

void TFrameSQLStepByStep::SetCaption(const QString& caption) { target_->setText(caption); }

void TFrameSQLStepByStep::SetTargetConnection(TDbConnection* connection) { targetConnection_ = connection; }

void TFrameSQLStepByStep::SetButtons(QAction* buildScript, QAction* execute) {
  buildScript_ = buildScript;
  execute_ = execute;
}

void TFrameSQLStepByStep::Reset() {}

void TFrameSQLStepByStep::ClearText() {
  editor_->clear();
  document_.SetText({});
}

void TFrameSQLStepByStep::SetText(const dbv::Lines& lines) {
  editor_->setText(QString::fromStdString(LinesText(lines)));
}

dbv::Lines TFrameSQLStepByStep::TextLines() const {
  return LinesFromText(editor_->text().toStdString());
}

void TFrameSQLStepByStep::TextChanged() {
  document_.SetText(editor_->text().toStdString());
  ScanScript(document_);
}

void TFrameSQLStepByStep::RunAll() {
  emit Message(tr("Running the script batch by batch is not available in this version. "
                  "Save the script (Ctrl+S) and run it with dbveltrix-cli execute."));
}

bool TFrameSQLStepByStep::Modified() const { return editor_->isModified(); }

void TFrameSQLStepByStep::SetModified(bool modified) { editor_->setModified(modified); }

void TFrameSQLStepByStep::SetEditorEnabled(bool enabled) { editor_->setEnabled(enabled); }

void TFrameSQLStepByStep::FocusEditor() { editor_->setFocus(); }

void TFrameSQLStepByStep::SetEditorFont(const QFont& font) {
  highlighter_->setFont(font);
  editor_->setMarginsFont(font);
  editor_->recolor();
}

QFont TFrameSQLStepByStep::EditorFont() const { return highlighter_->font(TSqlHighlighter::Default); }

void TFrameSQLStepByStep::ReleaseKeys(const QList<QKeySequence>& keys) {
  for (QsciCommand* command : editor_->standardCommands()->commands()) {
    for (const QKeySequence& key : keys) {
      if (key.isEmpty()) continue;
      const int combined = key[0].toCombined();
      if (command->key() == combined) command->setKey(0);
      if (command->alternateKey() == combined) command->setAlternateKey(0);
    }
  }
}

bool TFrameSQLStepByStep::KeyHandler(QKeyEvent* event) {
  (void)event;
  return false;
}

}  // namespace dbv::app
