#pragma once
// Find and replace over the script editor: a modeless dialog that stays on
// top, made once by the main window and shown again in find mode (0) or
// replace mode (1). Its two tabs follow the mode; OK searches or replaces
// with the flags of its options and hides the dialog. The three radio pairs
// are kept in the settings.

#include <QDialog>

#include <memory>

#include "execution/editor_search.h"

class QCheckBox;
class QMessageBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;
class QTabWidget;
class QsciScintilla;

namespace dbv::app {

class TUserPrompts;

class TFormFind : public QDialog {
  Q_OBJECT

 public:
  enum Mode { mFind = 0, mReplace = 1 };

  TFormFind(QsciScintilla* editor, QWidget* parent = nullptr);
  ~TFormFind() override;

  // Where the dialog's questions and messages are shown (not owned); by
  // default message boxes.
  void SetPrompts(TUserPrompts* prompts);
  // Shows the dialog in that mode, the find text selected.
  void Open(Mode mode);
  Mode CurrentMode() const;
  void SetMode(Mode mode);
  // The search flags the options set (TSearchFlag bits).
  unsigned Flags() const;
  // Searches or replaces as OK does, without hiding the dialog. A read-only
  // editor (a script that runs) is not replaced in: the dialog says so.
  TSearchOutcome Perform();
  // The find-next button: find mode, from the caret, search.
  TSearchOutcome FindNext();

  void LoadSettings(QSettings& settings);
  void SaveSettings(QSettings& settings) const;

  QLineEdit* FindText() const { return findText_; }
  QLineEdit* ReplaceText() const { return replaceText_; }
  QCheckBox* MatchCase() const { return matchCase_; }
  QCheckBox* WholeWord() const { return wholeWord_; }
  QCheckBox* RegularExpression() const { return regularExpression_; }
  QCheckBox* ReplaceAll() const { return replaceAll_; }
  QCheckBox* PromptOnReplace() const { return prompt_; }
  QRadioButton* Backward() const { return backward_; }
  QRadioButton* Forward() const { return forward_; }
  QRadioButton* EntireScope() const { return entireScope_; }
  QRadioButton* FromCaret() const { return fromCaret_; }
  QRadioButton* SelectedOnly() const { return selectedOnly_; }
  QRadioButton* Global() const { return global_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* FindNextButton() const { return findNext_; }

  void accept() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  TReplaceAnswer AskReplace();
  void Report(const TSearchOutcome& outcome);
  int ShowBox(QMessageBox& box);

  QsciScintilla* editor_;
  TUserPrompts* prompts_ = nullptr;
  std::unique_ptr<TUserPrompts> ownPrompts_;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* findText_ = nullptr;
  QLineEdit* replaceText_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QCheckBox* regularExpression_ = nullptr;
  QCheckBox* replaceAll_ = nullptr;
  QCheckBox* prompt_ = nullptr;
  QRadioButton* forward_ = nullptr;
  QRadioButton* backward_ = nullptr;
  QRadioButton* fromCaret_ = nullptr;
  QRadioButton* entireScope_ = nullptr;
  QRadioButton* global_ = nullptr;
  QRadioButton* selectedOnly_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* findNext_ = nullptr;
};

}  // namespace dbv::app
