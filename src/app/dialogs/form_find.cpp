/*
 * Builds and runs the find-and-replace dialog over a QsciScintilla editor. The constructor lays
 * out the text field, the find and replace tabs, the option boxes and three radio pairs, and
 * Flags() turns their states into TSearchFlag bits. OK, Find Next and Perform all lead to one
 * TEditorSearch run, which calls back into AskReplace for each prompted replacement; Report then
 * shows a not-found or replaced-count message. Every message box goes through ShowBox and so
 * through the current TUserPrompts, which the dialog owns by default and a caller may swap with
 * SetPrompts. Only the three radio pairs are saved to and loaded from settings.
 */
#include "dialogs/form_find.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/user_prompts.h"

namespace dbv::app {

namespace {

// Prefix of every settings key this dialog writes, so a stored key reads for example
// FormFind/Backward.
const QString kSettingsSection = QStringLiteral("FormFind/");

// A group of two radio buttons, the first one on.
QGroupBox* RadioPair(const QString& title, QRadioButton*& first, const QString& firstText, QRadioButton*& second,
                     const QString& secondText, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  first = new QRadioButton(firstText, box);
  second = new QRadioButton(secondText, box);
  // Checking the first button gives each pair a defined state before LoadSettings; both buttons
  // share the box as parent, so Qt's auto-exclusivity keeps only one of them on.
  first->setChecked(true);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(first);
  layout->addWidget(second);
  return box;
}

}  // namespace

// WindowStaysOnTopHint keeps the modeless dialog above its parent window while the editor stays
// usable.
TFormFind::TFormFind(QsciScintilla* editor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), editor_(editor) {
  setObjectName(QStringLiteral("FormFind"));
  setWindowTitle(tr("Find and Replace"));
  setModal(false);
  // The dialog starts with prompts it owns; prompts_ is the pointer actually used, and ownPrompts_
  // keeps the default alive if SetPrompts later points prompts_ elsewhere.
  ownPrompts_ = std::make_unique<TUserPrompts>();
  prompts_ = ownPrompts_.get();

  findText_ = new QLineEdit(this);
  auto* textRow = new QFormLayout;
  textRow->addRow(tr("&Text to find:"), findText_);

  // Tab index 0 is the find page and 1 the replace page; CurrentMode and SetMode depend on this
  // order.
  tabs_ = new QTabWidget(this);
  auto* findPage = new QWidget(tabs_);
  regularExpression_ = new QCheckBox(tr("Regular e&xpression"), findPage);
  auto* findLayout = new QVBoxLayout(findPage);
  findLayout->addWidget(regularExpression_);
  findLayout->addStretch(1);
  auto* replacePage = new QWidget(tabs_);
  replaceText_ = new QLineEdit(replacePage);
  replaceAll_ = new QCheckBox(tr("Replace &all"), replacePage);
  prompt_ = new QCheckBox(tr("&Prompt on replace"), replacePage);
  // Prompting is on by default, so a replace asks about each occurrence unless the box is cleared.
  prompt_->setChecked(true);
  auto* replaceLayout = new QFormLayout(replacePage);
  replaceLayout->addRow(tr("Replace &with:"), replaceText_);
  replaceLayout->addRow(replaceAll_);
  replaceLayout->addRow(prompt_);
  tabs_->addTab(findPage, tr("Find"));
  tabs_->addTab(replacePage, tr("Replace"));

  auto* options = new QGroupBox(tr("Options"), this);
  matchCase_ = new QCheckBox(tr("&Match case"), options);
  wholeWord_ = new QCheckBox(tr("&Whole words only"), options);
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(matchCase_);
  optionsLayout->addWidget(wholeWord_);
  auto* direction = RadioPair(tr("Direction"), forward_, tr("For&ward"), backward_, tr("&Backward"), this);
  auto* scope = RadioPair(tr("Origin"), fromCaret_, tr("From &caret"), entireScope_, tr("&Entire scope"), this);
  auto* origin = RadioPair(tr("Scope"), global_, tr("&Global"), selectedOnly_, tr("&Selected text"), this);
  auto* grid = new QHBoxLayout;
  grid->addWidget(options);
  grid->addWidget(direction);
  grid->addWidget(scope);
  grid->addWidget(origin);

  // OK runs the search through accept(); Cancel only hides the dialog, so its texts and options
  // are still there at the next Open.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  // ActionRole means the button does not close the dialog; its click goes only to FindNext.
  findNext_ = buttons->addButton(tr("Find &Next"), QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormFind::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  connect(findNext_, &QPushButton::clicked, this, &TFormFind::FindNext);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(textRow);
  layout->addWidget(tabs_);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // the dialog cannot be resized
}

TFormFind::~TFormFind() = default;

// Passing nullptr falls back to the dialog's own prompts, so prompts_ never ends up null.
void TFormFind::SetPrompts(TUserPrompts* prompts) { prompts_ = prompts != nullptr ? prompts : ownPrompts_.get(); }

TFormFind::Mode TFormFind::CurrentMode() const { return tabs_->currentIndex() == 1 ? mReplace : mFind; }

void TFormFind::SetMode(Mode mode) { tabs_->setCurrentIndex(mode == mReplace ? 1 : 0); }

// The editor's selection seeds the find text only when the field is empty, so an earlier search
// term survives reopening; raise and activateWindow bring an already visible dialog to the front.
void TFormFind::Open(Mode mode) {
  SetMode(mode);
  if (findText_->text().isEmpty() && editor_ != nullptr && editor_->hasSelectedText())
    findText_->setText(editor_->selectedText());
  show();
  raise();
  activateWindow();
  findText_->selectAll();
  findText_->setFocus();
}

// Only the second button of each radio pair adds a bit, so forward, from caret and global mean the
// bit is absent. Replace bits are added only in replace mode: Replace all ticked while the find
// tab is shown gives no sfReplaceAll.
unsigned TFormFind::Flags() const {
  unsigned flags = 0;
  if (matchCase_->isChecked()) flags |= sfMatchCase;
  if (wholeWord_->isChecked()) flags |= sfWholeWord;
  if (backward_->isChecked()) flags |= sfBackward;
  if (entireScope_->isChecked()) flags |= sfEntireScope;
  if (selectedOnly_->isChecked()) flags |= sfSelectedOnly;
  if (CurrentMode() == mReplace) {
    flags |= sfReplace;
    if (replaceAll_->isChecked()) flags |= sfReplaceAll;
    if (prompt_->isChecked()) flags |= sfPromptOnReplace;
  }
  return flags;
}

// OK replaces, Ignore skips, the YesToAll button (relabelled All) gives All, and Cancel or any
// other result, such as closing the box, stops.
TReplaceAnswer TFormFind::AskReplace() {
  QMessageBox box(QMessageBox::Question, windowTitle(),
                  tr("Replace this occurrence of '%1'?").arg(findText_->text()),
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Ignore | QMessageBox::YesToAll, this);
  box.button(QMessageBox::YesToAll)->setText(tr("All"));
  switch (ShowBox(box)) {
    case QMessageBox::Ok: return TReplaceAnswer::Replace;
    case QMessageBox::Ignore: return TReplaceAnswer::Skip;
    case QMessageBox::YesToAll: return TReplaceAnswer::All;
    default: return TReplaceAnswer::Stop;
  }
}

// The not-found message comes first; the count message appears only when the current flags include
// replace-all and something was replaced. Any other outcome, such as a successful plain find,
// shows no message.
void TFormFind::Report(const TSearchOutcome& outcome) {
  QString text;
  if (outcome.Found == 0)
    text = tr("Search text '%1' not found.").arg(findText_->text());
  else if ((Flags() & sfReplaceAll) != 0 && outcome.Replaced > 0)
    text = tr("%n occurrence(s) replaced.", nullptr, outcome.Replaced);
  if (text.isEmpty()) return;
  QMessageBox box(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
  ShowBox(box);
}

int TFormFind::ShowBox(QMessageBox& box) { return prompts_->ExecDialog(box); }

// Without an editor an empty outcome is returned. A replace into a read-only editor is refused
// before any search is made, and a message says so.
TSearchOutcome TFormFind::Perform() {
  if (editor_ == nullptr) return {};
  if ((Flags() & sfReplace) != 0 && editor_->isReadOnly()) {
    QMessageBox box(QMessageBox::Information, windowTitle(),
                    tr("The script is running: the editor is read-only and nothing is replaced."), QMessageBox::Ok,
                    this);
    ShowBox(box);
    return {};
  }
  // A fresh TEditorSearch is built over the editor on each run; the lambda lets it ask about each
  // replacement when prompting is on.
  TEditorSearch search(*editor_);
  const TSearchOutcome outcome = search.Run(findText_->text(), replaceText_->text(), Flags(),
                                            regularExpression_->isChecked(), [this] { return AskReplace(); });
  Report(outcome);
  return outcome;
}

// Forcing find mode and the from-caret origin keeps the replace bits and sfEntireScope out of the
// flags; the tab and radio change remain visible afterwards.
TSearchOutcome TFormFind::FindNext() {
  SetMode(mFind);
  fromCaret_->setChecked(true);
  return Perform();
}

// Searches and then hides; QDialog::accept is not called, so the dialog only disappears and can be
// shown again.
void TFormFind::accept() {
  Perform();
  hide();
}

// Each time the dialog becomes the active window again, the find text is selected so that typing
// replaces it.
void TFormFind::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) findText_->selectAll();
}

// Only a stored true changes a pair: it checks the second button, and auto-exclusivity unchecks
// the first. A missing or false key leaves the current choice as it is.
void TFormFind::LoadSettings(QSettings& settings) {
  const auto load = [&](const char* key, QRadioButton* second) {
    if (settings.value(kSettingsSection + QLatin1String(key), false).toBool()) second->setChecked(true);
  };
  load("Backward", backward_);
  load("EntireScope", entireScope_);
  load("SelectedOnly", selectedOnly_);
}

// Only the second button of each pair is stored; false means the first one.
void TFormFind::SaveSettings(QSettings& settings) const {
  settings.setValue(kSettingsSection + QLatin1String("Backward"), backward_->isChecked());
  settings.setValue(kSettingsSection + QLatin1String("EntireScope"), entireScope_->isChecked());
  settings.setValue(kSettingsSection + QLatin1String("SelectedOnly"), selectedOnly_->isChecked());
}

}  // namespace dbv::app
