#pragma once
// The script editor of the execution view: a QScintilla editor that also
// tells when the Insert key switched between inserting and overwriting.

#include <Qsci/qsciscintilla.h>

namespace dbv::app {

class TScriptEditor : public QsciScintilla {
  Q_OBJECT

 public:
  explicit TScriptEditor(QWidget* parent = nullptr);

 signals:
  void OverwriteModeChanged(bool overwrite);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The horizontal scroll bar follows the longest line the editor has shown,
// instead of a fixed width.
void FitScrollWidthToText(QsciScintilla& editor);

}  // namespace dbv::app
