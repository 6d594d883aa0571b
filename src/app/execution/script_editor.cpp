/*
 * Adds an overwrite-mode signal to the QScintilla editor, and a helper that lets the horizontal
 * scroll width follow the text.
 */
#include "execution/script_editor.h"

namespace dbv::app {

TScriptEditor::TScriptEditor(QWidget* parent) : QsciScintilla(parent) {}

void TScriptEditor::keyPressEvent(QKeyEvent* event) {
  // The base class handles the key, so comparing the mode before and after emits only on a real
  // switch.
  const bool before = overwriteMode();
  QsciScintilla::keyPressEvent(event);
  if (overwriteMode() != before) emit OverwriteModeChanged(overwriteMode());
}

void FitScrollWidthToText(QsciScintilla& editor) {
  editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1UL);
  editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1UL);
}

}  // namespace dbv::app
