#pragma once
// The execution view: the script editor that shows a built script (or any
// script the user types or edits) and, later, runs it against the target
// batch by batch. This frame holds the editor with its SQL colouring and the
// surface the main window's workflow uses.

#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QWidget>

#include "exec/script_document.h"
#include "model/text.h"

class QAction;
class QKeyEvent;
class QLabel;
class QsciScintilla;

namespace dbv {
class TDbConnection;
}

namespace dbv::app {

class TSqlHighlighter;

class TFrameSQLStepByStep : public QWidget {
  Q_OBJECT

 public:
  explicit TFrameSQLStepByStep(QWidget* parent = nullptr);

  // The line above the editor that says what the script is for.
  void SetCaption(const QString& caption);
  // The connection the script runs on (not owned).
  void SetTargetConnection(TDbConnection* connection);
  TDbConnection* TargetConnection() const { return targetConnection_; }
  // The window's build-script and execute commands, which the view's own
  // controls trigger and follow.
  void SetButtons(QAction* buildScript, QAction* execute);
  // Forgets any run in progress and its position in the script.
  virtual void Reset();

  void ClearText();
  void SetText(const dbv::Lines& lines);
  // The script as it stands in the editor, manual changes included.
  dbv::Lines TextLines() const;
  // Tells the view that its text was replaced, so that it finds its batches again.
  virtual void TextChanged();
  // Runs the whole script against the target connection.
  virtual void RunAll();

  bool Modified() const;
  void SetModified(bool modified);
  void SetEditorEnabled(bool enabled);
  void FocusEditor();
  void SetEditorFont(const QFont& font);
  QFont EditorFont() const;

  // Handles the view's own keys (run and breakpoint keys); true when the key
  // was used. The main window passes every key press here first.
  virtual bool KeyHandler(QKeyEvent* event);

  // The editor's own bindings of these keys go, so that the window's
  // commands keep their shortcuts while the editor has the focus.
  void ReleaseKeys(const QList<QKeySequence>& keys);

  QsciScintilla* Editor() const { return editor_; }
  // The script as last scanned into batches.
  const dbv::TScriptDocument& Document() const { return document_; }

 signals:
  // The view asks the window to save the script (its own save control).
  void SaveRequested();
  // The editor's modified flag changed.
  void ModifiedChanged(bool modified);
  // Something the user should read (running is not available, ...).
  void Message(const QString& text);

 private:
  QsciScintilla* editor_ = nullptr;
  TSqlHighlighter* highlighter_ = nullptr;
  QLabel* target_ = nullptr;
  TDbConnection* targetConnection_ = nullptr;
  QAction* buildScript_ = nullptr;
  QAction* execute_ = nullptr;
  dbv::TScriptDocument document_;
};

}  // namespace dbv::app
