/*
 * Shows warnings as SQL text in a read-only QScintilla editor. WarningsText turns each warning
 * into a comment line holding its caption, followed by its own lines. SetWarnings replaces the
 * editor's whole text with that string, so it can be called again with a new list. The constructor
 * sets up the SQL lexer with bold keywords, hides the margins, and adds an OK button that accepts
 * the dialog.
 */
#include "dialogs/form_show_warnings.h"

#include <Qsci/qsciscintilla.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "execution/script_editor.h"
#include "execution/sql_highlighter.h"

namespace dbv::app {

std::string WarningsText(const std::vector<TWarning>& warnings) {
  std::string text;
  for (const TWarning& warning : warnings) {
    text += "/* " + warning.Caption + " */\n";
    for (const std::string& line : warning.Text) text += line + "\n";
  }
  return text;
}

TFormShowWarnings::TFormShowWarnings(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormShowWarnings"));
  setWindowTitle(tr("Warnings"));
  auto* label = new QLabel(tr("The script holds statements to look at before running it:"), this);
  editor_ = new QsciScintilla(this);
  editor_->setObjectName(QStringLiteral("WarningsEditor"));
  editor_->setUtf8(true);
  auto* highlighter = new TSqlHighlighter(editor_);
  QFont font = TSqlHighlighter::EditorFont();
  font.setPointSize(11);
  highlighter->setFont(font);
  QFont bold = font;
  bold.setBold(true);
  highlighter->setFont(bold, TSqlHighlighter::Keyword);
  editor_->setLexer(highlighter);
  // Setting the first three margins to width 0 leaves only the text visible in the editor.
  for (int margin = 0; margin < 3; ++margin) editor_->setMarginWidth(margin, 0);
  editor_->setReadOnly(true);
  FitScrollWidthToText(*editor_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(editor_, 1);
  layout->addWidget(buttons);
  resize(720, 420);
}

void TFormShowWarnings::SetWarnings(const std::vector<TWarning>& warnings) {
  editor_->setText(QString::fromStdString(WarningsText(warnings)));
}

}  // namespace dbv::app
