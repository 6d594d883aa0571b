#pragma once
// The warnings of the last build: every warning's caption as a comment line
// and its text below it, in the order the warnings arose, in a read-only SQL
// editor.

#include <QDialog>

#include <string>
#include <vector>

#include "sync/database_comparator.h"

class QsciScintilla;

namespace dbv::app {

// The editor's text: "/* caption */" and the warning's lines, per warning.
std::string WarningsText(const std::vector<TWarning>& warnings);

class TFormShowWarnings : public QDialog {
  Q_OBJECT

 public:
  explicit TFormShowWarnings(QWidget* parent = nullptr);

  void SetWarnings(const std::vector<TWarning>& warnings);
  QsciScintilla* Editor() const { return editor_; }

 private:
  QsciScintilla* editor_ = nullptr;
};

}  // namespace dbv::app
