// The script dialogs in the window: a rebuild that needs a column value
// stops the build, the new-fields dialog proposes and takes a value, and the
// next build uses it; the file-names dialog likewise for a new file of a
// compared filegroup; find and replace over the script editor; the objects
// left uncreated.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <string>
#include <vector>

#include "app/app_test.h"
#include "dialogs/form_file_names.h"
#include "dialogs/form_find.h"
#include "dialogs/form_new_fields.h"
#include "dialogs/form_not_created_objects.h"
#include "dialogs/form_options.h"
#include "differences_fixture.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "test_prompts.h"
#include "model/database_objects.h"
#include "model/programmable.h"
#include "model/table.h"

namespace {

using dbv::app::TCommand;
using dbv::app::TFormFileNames;
using dbv::app::TFormFind;
using dbv::app::TFormNewFields;
using dbv::app::TWindowState;
using dbv::app::test::TTestMainForm;

std::vector<std::unique_ptr<dbv::TDbConnection>> LiveSides(const dbv::testing::FxSchema& source,
                                                           const dbv::testing::FxSchema& target) {
  std::vector<std::unique_ptr<dbv::TDbConnection>> list;
  list.push_back(dbv::app::test::ServingConnection(source));
  list.push_back(dbv::app::test::ServingConnection(target));
  return list;
}

dbv::testing::FxSchema Sample() { return dbv::testing::SampleSchema("8.00.194", 80); }

// The sample whose bob.Customers has a new NOT NULL column Rank.
dbv::testing::FxSchema SampleWithRank() {
  dbv::testing::FxSchema source = Sample();
  for (dbv::testing::FxTable& table : source.tables)
    if (table.owner == "bob" && table.name == "Customers") table.columns.push_back({"Rank", "int", 4, 0, 0, false});
  return source;
}

// The live pair compared, tables that exist only on the target dropped by
// the script (so that changed tables are rebuilt).
void CompareForRebuilds(TTestMainForm& window) {
  window.Chooser().Add(dbv::app::test::LiveChoice());
  QVERIFY(window.ConnectAndWait());
  window.onDialog = [](QDialog& dialog) {
    dynamic_cast<dbv::app::TFormOptions&>(dialog).Control(dbv::TScriptOption::soDropNonExistingTables)->setChecked(true);
    return int(QDialog::Accepted);
  };
  window.ActionOptionsExecute();
}

// The colour a grid cell is filled with, away from its text.
QColor CellBackground(QTableWidget& grid, int row, int column) {
  const QRect cell = grid.visualRect(grid.model()->index(row, column));
  return grid.viewport()->grab().toImage().pixelColor(cell.left() + 3, cell.top() + 3);
}

bool Shown(QWidget& widget) {
  widget.show();
  return QTest::qWaitForWindowExposed(&widget);
}

// What the new-fields dialog showed and did while the build waited on it.
struct TNewFieldsSeen {
  int opened = 0;
  QStringList cells;
  bool neededAtFirst = false;
  QString proposed;
  bool neededAfterProposal = true;
  bool pictureAfterProposal = false;
  QString afterSecondDoubleClick = QStringLiteral("?");
  bool neededAfterRemoval = false;
  dbv::Lines proposedForAll;
  dbv::Lines typed;
};

void DoubleClickRow(TFormNewFields& dialog, int row) {
  QTableWidget& grid = *dialog.Grid();
  const QPoint at = grid.visualRect(grid.model()->index(row, 2)).center();
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);  // the view takes a double-click after a click
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
}

void WorkNewFields(TFormNewFields& dialog, TNewFieldsSeen& seen) {
  ++seen.opened;
  if (!Shown(dialog) || dialog.Grid()->rowCount() != 1) return;
  for (int column = 1; column < 8; ++column) seen.cells << dialog.Grid()->item(0, column)->text();
  dbv::TSQLField& field = *dialog.Record(0).NewField;
  seen.neededAtFirst = dialog.NeedsValue(0);
  DoubleClickRow(dialog, 0);
  seen.proposed = dialog.ValueEditor()->text();
  seen.neededAfterProposal = dialog.NeedsValue(0);
  seen.pictureAfterProposal = !dialog.Grid()->item(0, 0)->icon().isNull();
  DoubleClickRow(dialog, 0);
  seen.afterSecondDoubleClick = dialog.ValueEditor()->text() + QString::number(field.NewValue.size());
  seen.neededAfterRemoval = dialog.NeedsValue(0);
  dialog.ProposeAllButton()->click();
  seen.proposedForAll = field.NewValue;
  // The user's own value, with a line of blanks that is dropped.
  dialog.ValueEditor()->setFocus();
  dialog.ValueEditor()->selectAll();
  QTest::keyClicks(dialog.ValueEditor(), QStringLiteral("Convert(int, 7)"));
  QTest::keyClick(dialog.ValueEditor(), Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(dialog.ValueEditor(), QStringLiteral("   "));
  QTest::keyClick(dialog.ValueEditor(), Qt::Key_Return);  // Enter is OK
  seen.typed = field.NewValue;
}

// What the file-names dialog showed and did.
struct TFileNamesSeen {
  int opened = 0;
  QStringList cells;
  bool onlyPathEditable = false;
  int caretColumn = -1;
  std::string typedInvalid;
  QColor invalidBackground;
  QColor validBackground;
};

// Types into the cell's editor.
void TypeIntoCell(QTableWidget& grid, int row, int column, const QString& text) {
  grid.setCurrentCell(row, column);
  grid.editItem(grid.item(row, column));
  auto* line = grid.viewport()->findChild<QLineEdit*>();
  if (line == nullptr) return;
  line->selectAll();
  QTest::keyClicks(line, text);
}

void EndEdit(QTableWidget& grid) {
  if (auto* line = grid.viewport()->findChild<QLineEdit*>()) QTest::keyClick(line, Qt::Key_Return);
  QTest::qWait(20);  // the view closes its editor through a queued call
}

void WorkFileNames(TFormFileNames& dialog, dbv::TSQLFile* file, TFileNamesSeen& seen) {
  ++seen.opened;
  if (!Shown(dialog) || dialog.Grid()->rowCount() != 1 || file == nullptr) return;
  QTableWidget& grid = *dialog.Grid();
  for (int column = 0; column < 3; ++column) seen.cells << grid.item(0, column)->text();
  seen.onlyPathEditable = !(grid.item(0, 0)->flags() & Qt::ItemIsEditable) &&
                          !(grid.item(0, 1)->flags() & Qt::ItemIsEditable) &&
                          (grid.item(0, 2)->flags() & Qt::ItemIsEditable);
  seen.caretColumn = grid.currentColumn();
  TypeIntoCell(grid, 0, 2, QStringLiteral("e:\\data|shop2.ndf"));
  seen.typedInvalid = file->PhysicalName;  // stored at every keystroke, before the edit ends
  EndEdit(grid);
  seen.invalidBackground = CellBackground(grid, 0, 2);
  TypeIntoCell(grid, 0, 2, QStringLiteral("e:\\data\\shop2.ndf"));
  EndEdit(grid);
  seen.validBackground = CellBackground(grid, 0, 2);
}

// The find and replace dialog over an editor of three lines; its questions
// are answered in turn from `answers` and every message is kept.
struct TFindFixture {
  QsciScintilla editor;
  TFormFind dialog{&editor};
  dbv::app::test::TTestPrompts prompts;
  QStringList messages;
  std::vector<int> answers;
  TFindFixture() {
    editor.setText(QStringLiteral("select a from t\nSELECT b from selection\nselect c"));
    dialog.SetPrompts(&prompts);
    prompts.onDialog = ([this](QDialog& box) {
      messages << static_cast<QMessageBox&>(box).text();
      if (answers.empty()) return int(QMessageBox::Ok);
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    });
  }
  QString Selection() {
    int l1 = 0, i1 = 0, l2 = 0, i2 = 0;
    editor.getSelection(&l1, &i1, &l2, &i2);
    return QStringLiteral("%1,%2-%3,%4").arg(l1).arg(i1).arg(l2).arg(i2);
  }
};

class ResultDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dbv::app::test::ClearSettings(); }

  // The source's bob.Customers has a new NOT NULL column Rank: rebuilding it
  // needs a value, so the build stops with the new-fields dialog. There the
  // row is proposed "Convert(int, 0)" on double-click, which a second
  // double-click removes; the all-rows button proposes it again; the user
  // types his own value and Enter closes the dialog. The next build copies
  // the rows back with that value.
  void NewFieldValueStopsTheBuildAndIsUsedByTheNext() {
    TTestMainForm window(LiveSides(SampleWithRank(), Sample()));
    CompareForRebuilds(window);
    if (QTest::currentTestFailed()) return;
    TNewFieldsSeen seen;
    window.onDialog = [&seen](QDialog& dialog) {
      if (auto* fields = dynamic_cast<TFormNewFields*>(&dialog)) WorkNewFields(*fields, seen);
      return int(QDialog::Accepted);
    };

    window.BuildScript();
    QCOMPARE(seen.opened, 1);
    QVERIFY(!window.CurrentComparator()->ScriptComplete);
    QVERIFY(window.ExecutionView()->Editor()->text().isEmpty());
    QVERIFY(window.Action(TCommand::NewFields)->isEnabled());
    QCOMPARE(seen.cells, (QStringList{"Customers", "Rank", "", seen.cells.value(3), "", "", ""}));
    QVERIFY(seen.neededAtFirst);
    QCOMPARE(seen.proposed, QStringLiteral("Convert(int, 0)"));
    QVERIFY(!seen.neededAfterProposal);
    QVERIFY(seen.pictureAfterProposal);
    QCOMPARE(seen.afterSecondDoubleClick, QStringLiteral("0"));
    QVERIFY(seen.neededAfterRemoval);
    QCOMPARE(seen.proposedForAll, dbv::Lines{"Convert(int, 0)"});
    QCOMPARE(seen.typed, dbv::Lines{"Convert(int, 7)"});

    window.BuildScript();
    QCOMPARE(seen.opened, 1);
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    const QString script = window.ExecutionView()->Editor()->text();
    QVERIFY2(script.contains(QStringLiteral("insert into [bob].[Customers] (")), qPrintable(script));
    QVERIFY2(script.contains(QStringLiteral("select\r\n  [Id],\r\n  [Note],\r\n  Convert(int, 7)\r\nfrom _TmpTable_1")),
             qPrintable(script));

    // The command opens the dialog again with the value given.
    dbv::Lines shown;
    window.onDialog = [&shown](QDialog& dialog) {
      auto& fields = dynamic_cast<TFormNewFields&>(dialog);
      if (fields.Grid()->rowCount() == 1) shown = fields.Record(0).NewField->NewValue;
      return int(QDialog::Accepted);
    };
    window.Action(TCommand::NewFields)->trigger();
    QCOMPARE(shown, dbv::Lines{"Convert(int, 7)"});
  }

  // The value typed last, then the dialog closed with its close box: the
  // value is kept (the dialog has nothing to cancel).
  void NewFieldValueTypedLastIsKeptByTheCloseBox() {
    TTestMainForm window(LiveSides(SampleWithRank(), Sample()));
    CompareForRebuilds(window);
    if (QTest::currentTestFailed()) return;
    QString typed;
    window.onDialog = [&typed](QDialog& dialog) {
      auto& fields = dynamic_cast<TFormNewFields&>(dialog);
      if (!Shown(fields) || fields.Grid()->rowCount() != 1) return int(QDialog::Rejected);
      fields.SelectRow(0);
      QTest::keyClicks(fields.ValueEditor(), QStringLiteral("Convert(int, 9)"));
      typed = fields.ValueEditor()->text();
      fields.close();
      return fields.result();
    };
    window.BuildScript();
    QCOMPARE(typed, QStringLiteral("Convert(int, 9)"));
    const auto& fields = window.CurrentComparator()->NewFieldList;
    QCOMPARE(fields.size(), std::size_t{1});
    QCOMPARE(fields[0].NewField->NewValue, dbv::Lines{"Convert(int, 9)"});
  }

  // Comparing filegroups, the source's file without a counterpart needs a
  // physical name: the build stops with the file-names dialog. Only the path
  // can be edited, every keystroke stores it, a name with "|" is drawn grey
  // (silver when selected) and a valid one on navy; the next build creates
  // the file with the path typed.
  void FileNamesStopTheBuildAndAreUsedByTheNext() {
    dbv::testing::FxSchema target = Sample();
    target.fileGroups[0].files.erase(target.fileGroups[0].files.begin());
    TTestMainForm window(LiveSides(Sample(), target));
    window.Chooser().Add(dbv::app::test::LiveChoice());
    QVERIFY(window.ConnectAndWait());
    TFileNamesSeen seen;
    window.onDialog = [&window, &seen](QDialog& dialog) {
      if (auto* options = dynamic_cast<dbv::app::TFormOptions*>(&dialog)) {
        options->Control(dbv::TCompareOption::coFileGroupAware)->setChecked(true);
        options->Control(dbv::TCompareOption::coFGLogicalNames)->setChecked(true);
      } else if (auto* files = dynamic_cast<TFormFileNames*>(&dialog)) {
        const dbv::TSQLFileRefs& needing = window.CurrentComparator()->Files;
        WorkFileNames(*files, needing.size() == 1 ? needing[0] : nullptr, seen);
      }
      return int(QDialog::Accepted);
    };
    window.ActionOptionsExecute();

    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::WaitingForFileNames);
    QCOMPARE(seen.opened, 1);
    QCOMPARE(seen.cells, (QStringList{"PRIMARY", "shop_data2", "d:\\data\\shop2.ndf"}));
    QVERIFY(seen.onlyPathEditable);
    QCOMPARE(seen.caretColumn, 2);
    QCOMPARE(seen.typedInvalid, std::string("e:\\data|shop2.ndf"));
    QCOMPARE(seen.invalidBackground, QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(seen.validBackground, QColor(0, 0, 128));

    window.BuildScript();
    QCOMPARE(seen.opened, 1);
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    const QString script = window.ExecutionView()->Editor()->text();
    QVERIFY2(script.contains(QStringLiteral("e:\\data\\shop2.ndf")), qPrintable(script));
    QVERIFY(!script.contains(QStringLiteral("d:\\data\\shop2.ndf")));
  }

  // Find: from the caret wrapping round, match case, whole word, backward,
  // entire scope, a text not found; each case written out with the
  // selection it must leave.
  void FindOptions() {
    TFindFixture f;
    struct Row {
      const char* name;
      const char* text;
      int line, index;
      bool matchCase, wholeWord, backward, entire;
      const char* selection;
    } rows[] = {
        {"wraps round to the top", "select", 2, 8, false, false, false, false, "0,0-0,6"},
        {"match case", "SELECT", 0, 0, true, false, false, false, "1,0-1,6"},
        {"any case", "select", 0, 3, false, false, false, false, "1,0-1,6"},
        {"part of a word", "select", 1, 6, false, false, false, false, "1,14-1,20"},
        {"whole word", "select", 1, 6, false, true, false, false, "2,0-2,6"},
        {"backward", "select", 2, 0, false, false, true, false, "1,14-1,20"},
        {"backward wraps round", "select", 0, 2, false, false, true, false, "2,0-2,6"},
        {"entire scope from the top", "select", 2, 8, false, false, false, true, "0,0-0,6"},
    };
    for (const Row& row : rows) {
      f.dialog.FindText()->setText(QString::fromLatin1(row.text));
      f.dialog.MatchCase()->setChecked(row.matchCase);
      f.dialog.WholeWord()->setChecked(row.wholeWord);
      (row.backward ? f.dialog.Backward() : f.dialog.Forward())->setChecked(true);
      (row.entire ? f.dialog.EntireScope() : f.dialog.FromCaret())->setChecked(true);
      f.editor.setCursorPosition(row.line, row.index);
      f.dialog.Open(TFormFind::mFind);
      f.dialog.OkButton()->click();
      QVERIFY2(f.dialog.isHidden(), row.name);
      QVERIFY2(f.Selection() == QString::fromLatin1(row.selection), qPrintable(row.name + (": " + f.Selection())));
    }
    QVERIFY(f.messages.isEmpty());

    f.dialog.FindText()->setText(QStringLiteral("sel"));
    f.dialog.WholeWord()->setChecked(true);
    f.dialog.OkButton()->click();
    QCOMPARE(f.messages, QStringList{QStringLiteral("Search text 'sel' not found.")});

    // Find next: back on the find tab, from the caret.
    f.dialog.FindText()->setText(QStringLiteral("from"));
    f.dialog.WholeWord()->setChecked(false);
    f.dialog.Forward()->setChecked(true);
    f.dialog.EntireScope()->setChecked(true);
    f.dialog.SetMode(TFormFind::mReplace);
    f.editor.setCursorPosition(1, 0);
    f.dialog.FindNextButton()->click();
    QCOMPARE(f.dialog.CurrentMode(), TFormFind::mFind);
    QVERIFY(f.dialog.FromCaret()->isChecked());
    QCOMPARE(f.Selection(), QStringLiteral("1,9-1,13"));
  }

  // Replace: one occurrence, all of them, all of whole words, and with the
  // prompt answered OK, Ignore, OK, Cancel or Ignore, All; the texts that
  // must result are written out.
  // While the script runs its editor is read-only: replace says so instead
  // of reporting the text as not found, and changes nothing.
  void ReplaceInARunningScriptSaysTheEditorIsReadOnly() {
    TFindFixture f;
    const QString before = f.editor.text();
    f.editor.setReadOnly(true);
    f.dialog.SetMode(TFormFind::mReplace);
    f.dialog.FindText()->setText(QStringLiteral("select"));
    f.dialog.ReplaceText()->setText(QStringLiteral("pick"));
    f.dialog.ReplaceAll()->setChecked(true);
    f.dialog.Perform();
    QCOMPARE(f.messages,
             QStringList{QStringLiteral("The script is running: the editor is read-only and nothing is replaced.")});
    QCOMPARE(f.editor.text(), before);
    // Finding still works.
    f.messages.clear();
    f.dialog.SetMode(TFormFind::mFind);
    f.dialog.Perform();
    QCOMPARE(f.messages, QStringList{});
    QVERIFY(f.editor.hasSelectedText());
  }

  void ReplaceAndReplaceAll() {
    struct Row {
      const char* name;
      bool all, wholeWord, prompt;
      std::vector<int> answers;
      const char* result;
      int questions;
    } rows[] = {
        {"one", false, false, false, {}, "pick a from t\nSELECT b from selection\nselect c", 0},
        {"all", true, false, false, {}, "pick a from t\npick b from pickion\npick c", 0},
        {"all whole words", true, true, false, {}, "pick a from t\npick b from selection\npick c", 0},
        {"prompted, ignore one, cancel",
         true,
         false,
         true,
         {QMessageBox::Ok, QMessageBox::Ignore, QMessageBox::Ok, QMessageBox::Cancel},
         "pick a from t\nSELECT b from pickion\nselect c",
         4},
        {"prompted, ignore one, then all",
         true,
         false,
         true,
         {QMessageBox::Ignore, QMessageBox::YesToAll},
         "select a from t\npick b from pickion\npick c",
         2},
    };
    for (const Row& row : rows) {
      TFindFixture f;
      f.answers = row.answers;
      f.dialog.FindText()->setText(QStringLiteral("select"));
      f.dialog.ReplaceText()->setText(QStringLiteral("pick"));
      f.dialog.EntireScope()->setChecked(true);
      f.dialog.ReplaceAll()->setChecked(row.all);
      f.dialog.WholeWord()->setChecked(row.wholeWord);
      f.dialog.PromptOnReplace()->setChecked(row.prompt);
      f.dialog.Open(TFormFind::mReplace);
      f.dialog.OkButton()->click();
      QVERIFY2(f.editor.text() == QString::fromLatin1(row.result), qPrintable(row.name + (": " + f.editor.text())));
      const QStringList questions = f.messages.filter(QStringLiteral("Replace this occurrence of 'select'?"));
      QVERIFY2(questions.size() == row.questions, row.name);
    }

    // Replace all, unprompted, tells how many were replaced; undo takes the whole replacement back.
    TFindFixture f;
    f.dialog.FindText()->setText(QStringLiteral("select"));
    f.dialog.ReplaceText()->setText(QStringLiteral("pick"));
    f.dialog.EntireScope()->setChecked(true);
    f.dialog.ReplaceAll()->setChecked(true);
    f.dialog.PromptOnReplace()->setChecked(false);
    f.dialog.Open(TFormFind::mReplace);
    QCOMPARE(f.dialog.Flags(), 8u | 32u | 64u);
    f.dialog.OkButton()->click();
    QCOMPARE(f.messages, QStringList{QStringLiteral("4 occurrence(s) replaced.")});
    f.editor.undo();
    QCOMPARE(f.editor.text(), QStringLiteral("select a from t\nSELECT b from selection\nselect c"));
  }

  // The window makes the dialog once, on its script editor; the radio pairs
  // are kept in the settings.
  void FindDialogOfTheWindow() {
    {
      TTestMainForm window;
      window.ExecutionView()->SetText({"select 1", "go"});
      window.Action(TCommand::Replace)->trigger();
      TFormFind* dialog = window.FindDialog();
      QVERIFY(dialog != nullptr);
      QVERIFY(dialog->isVisible());
      QCOMPARE(dialog->CurrentMode(), TFormFind::mReplace);
      window.Action(TCommand::Find)->trigger();
      QCOMPARE(window.FindDialog(), dialog);
      QCOMPARE(dialog->CurrentMode(), TFormFind::mFind);
      QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
      QVERIFY(!dialog->isModal());
      dialog->FindText()->setText(QStringLiteral("1"));
      dialog->OkButton()->click();
      QCOMPARE(window.ExecutionView()->Editor()->selectedText(), QStringLiteral("1"));
      dialog->Backward()->setChecked(true);
      dialog->EntireScope()->setChecked(true);
      window.SaveSettings();
    }
    TTestMainForm window;
    window.Action(TCommand::Find)->trigger();
    QVERIFY(window.FindDialog()->Backward()->isChecked());
    QVERIFY(window.FindDialog()->EntireScope()->isChecked());
    QVERIFY(window.FindDialog()->Global()->isChecked());
  }

  // One row per object and missing dependency, each cell the kind's caption
  // and the qualified name.
  void NotCreatedObjects() {
    dbv::TUser dbo;
    dbo.Name = "dbo";
    dbv::TUser bob;
    bob.Name = "bob";
    dbv::TView view;
    view.Name = "vTotals";
    view.Owner = &dbo;
    dbv::TSQLTable first;
    first.Name = "Orders";
    first.Owner = &dbo;
    dbv::TSQLTable second;
    second.Name = "Lines";
    second.Owner = &bob;
    dbv::TMissingObjPairs pairs;
    pairs.push_back(std::make_unique<dbv::TMissingPair>(dbv::TMissingPair{&view, &first}));
    pairs.push_back(std::make_unique<dbv::TMissingPair>(dbv::TMissingPair{&view, &second}));
    dbv::app::TFormNotCreatedObjects dialog;
    dialog.SetPairs(pairs);
    QTableWidget& grid = *dialog.Grid();
    QCOMPARE(grid.horizontalHeaderItem(0)->text(), QStringLiteral("Not created object"));
    QCOMPARE(grid.horizontalHeaderItem(1)->text(), QStringLiteral("Depends on object"));
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.item(0, 0)->text(), QStringLiteral("View: [dbo].[vTotals]"));
    QCOMPARE(grid.item(0, 1)->text(), QStringLiteral("Table: [dbo].[Orders]"));
    QCOMPARE(grid.item(1, 0)->text(), QStringLiteral("View: [dbo].[vTotals]"));
    QCOMPARE(grid.item(1, 1)->text(), QStringLiteral("Table: [bob].[Lines]"));
    QVERIFY(dialog.minimumWidth() >= 666);
  }
};

}  // namespace

DBV_APP_TEST(ResultDialogsTest);

#include "result_dialogs_test.moc"
