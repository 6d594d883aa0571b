// The main window's workflow: which commands each state enables, reading
// and comparing two schema files, failures while reading, cancelling a
// reading, both sides read at the same time, building and saving the
// script, closing with an edited script, and the start-up.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

#include "app/app_test.h"
#include "differences/difference_tree_model.h"
#include "differences/frame_sql_differences.h"
#include "differences/frame_text_compare.h"
#include "dialogs/form_file_names.h"
#include "dialogs/form_options.h"
#include "dialogs/form_show_warnings.h"
#include "differences_fixture.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "reader/database.h"
#include "shell/layout_rules.h"
#include "shell/progress_panel.h"

namespace {

using dbv::app::TCommand;
using dbv::app::TWindowState;
using dbv::app::test::ExampleSchemaFile;
using dbv::app::test::SchemaFileChoice;
using dbv::app::test::TGateConnection;
using dbv::app::test::TTestMainForm;
using C = TCommand;

// Drives a test main window through its states and checks, at each one, the enabled commands, the
// window state, the recorded messages and the files written. The example schema files, served fake
// connections and gated connections provide the two databases. A gated reading is held at its
// first query, so a slot can inspect the window mid-reading and then open the gate. Enabled
// commands are compared as space-joined object names taken from the command table, so a mismatch
// prints both lists. Dialogs and questions are answered through the window's onDialog, answer and
// saveFileName fields.
const QString kDiscardQuestion =
    QStringLiteral("All manually made script modifications will be lost. Are you sure you want to proceed?");

// Commands every settled state enables (views, options, selection, search).
const std::set<TCommand> kAlways = {C::Close,     C::Find,        C::Replace,      C::SideBySide,
                                    C::ShowDifferences, C::ShowScript, C::Options, C::SelectAll,
                                    C::UnselectAll, C::InvertSelection, C::HelpContents, C::WebPage, C::EditorFont};

// Builds an expected set from the always-enabled commands plus the given ones; a command already
// in kAlways is simply absorbed by the set.
std::set<TCommand> With(std::initializer_list<TCommand> more) {
  std::set<TCommand> commands = kAlways;
  commands.insert(more.begin(), more.end());
  return commands;
}

// Checks the action of each command listed in CommandTable and collects the enabled ones; a
// command missing from the table is never checked.
std::set<TCommand> Enabled(const TTestMainForm& window) {
  std::set<TCommand> enabled;
  for (const dbv::app::TCommandInfo& info : dbv::app::CommandTable())
    if (window.Action(info.Id)->isEnabled()) enabled.insert(info.Id);
  return enabled;
}

// Joins the names in the set's order, so two equal sets give equal strings, and QCOMPARE shows
// readable names on a mismatch.
QString Names(const std::set<TCommand>& commands) {
  QStringList names;
  for (TCommand c : commands) names << QString::fromLatin1(dbv::app::CommandInfo(c).ObjectName);
  return names.join(QLatin1Char(' '));
}

// This is a macro rather than a function so that a failing QCOMPARE returns from the test slot
// itself and reports the slot's line.
#define COMPARE_ENABLED(window, expected) QCOMPARE(Names(Enabled(window)), Names(expected))

// The newer example file is the source and the older one the target, the order the history check
// below expects.
dbv::app::TDatabaseChoice ExampleChoice() {
  return SchemaFileChoice(ExampleSchemaFile("shop-v2"), ExampleSchemaFile("shop-v1"));
}

// Captions of the tree's top-level category nodes, in the order of its roots.
QStringList TopLevelTexts(dbv::app::TFrameSQLDifferences& tree) {
  QStringList texts;
  for (const auto& root : tree.TreeModel()->Tree().Roots()) texts << QString::fromStdString(root->Text);
  return texts;
}

// The sample schema with one file of the primary filegroup missing, so that
// the source's file has no counterpart and needs a physical name.
dbv::testing::FxSchema SampleWithoutSecondFile() {
  dbv::testing::FxSchema schema = dbv::testing::SampleSchema("8.00.194", 80);
  // Erasing at begin() relies on the sample's first filegroup holding at least one file.
  schema.fileGroups[0].files.erase(schema.fileGroups[0].files.begin());
  return schema;
}

// Keeps the given order: the first connection serves the source side and the second the target, as
// the one-side slot below relies on.
std::vector<std::unique_ptr<dbv::TDbConnection>> Connections(std::unique_ptr<dbv::TDbConnection> a,
                                                             std::unique_ptr<dbv::TDbConnection> b) {
  std::vector<std::unique_ptr<dbv::TDbConnection>> list;
  list.push_back(std::move(a));
  list.push_back(std::move(b));
  return list;
}

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Every slot starts from cleared settings, so options or history stored by another slot cannot
  // change what it checks.
  void init() { dbv::app::test::ClearSettings(); }

  // The enabled commands of each state, written out by state.
  void CommandsFollowTheStates() {
    TTestMainForm window;
    // Before any choice, connect is the only command added to the always-enabled ones.
    COMPARE_ENABLED(window, With({C::ConnectAndCompare}));
    QCOMPARE(window.State(), TWindowState::Started);

    window.Chooser().Add(ExampleChoice());
    // ConnectAndWait returns whether reading and comparing succeeded; the chooser hands out the
    // choice queued just above.
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(window.State(), TWindowState::Compared);
    COMPARE_ENABLED(window, With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::BuildScript}));

    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    // The target is a schema file: nothing to execute against.
    COMPARE_ENABLED(window, With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::BuildScript,
                                  C::SaveScript, C::VerifyScript}));
  }

  void ALiveTargetMayBeExecutedAndFileNamesStopTheBuild() {
    const dbv::testing::FxSchema sample = dbv::testing::SampleSchema("8.00.194", 80);
    // The source serves the whole sample and the target the sample without one file, so both sides
    // are live and differ only in their file groups.
    TTestMainForm window(Connections(dbv::app::test::ServingConnection(sample),
                                     dbv::app::test::ServingConnection(SampleWithoutSecondFile())));
    window.Chooser().Add(dbv::app::test::LiveChoice());
    QVERIFY(window.ConnectAndWait());
    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    // Unlike a schema-file target, a live target enables Execute once the script is shown.
    QVERIFY(window.Action(C::Execute)->isEnabled());

    // Comparing file groups: the source's new file needs a physical name.
    QStringList named;
    // The hook answers both dialogs this slot meets. The file-names dialog records column 1 of
    // each row. Any other dialog is cast as the options dialog, and the reference dynamic_cast
    // throws std::bad_cast for any other type.
    window.onDialog = [&named](QDialog& dialog) {
      if (auto* files = dynamic_cast<dbv::app::TFormFileNames*>(&dialog)) {
        for (int row = 0; row < files->Grid()->rowCount(); ++row) named << files->Grid()->item(row, 1)->text();
        return int(QDialog::Accepted);
      }
      auto& options = dynamic_cast<dbv::app::TFormOptions&>(dialog);
      // Turning on these two options before the next build is what moves that build into
      // WaitingForFileNames below.
      options.Control(dbv::TCompareOption::coFileGroupAware)->setChecked(true);
      options.Control(dbv::TCompareOption::coFGLogicalNames)->setChecked(true);
      return int(QDialog::Accepted);
    };
    // Opens the options dialog, which the hook accepts with the two options set.
    window.ActionOptionsExecute();
    window.BuildScript();
    // The build stops to ask for file names instead of replacing the script shown before.
    QCOMPARE(window.State(), TWindowState::WaitingForFileNames);
    // The script shown before stays in the editor and may still be saved; it
    // cannot run: it was built for the comparison before.
    COMPARE_ENABLED(window, With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::BuildScript,
                                  C::FileNames, C::SaveScript}));
    // Checks the execution view's own Run command as well as the window's actions.
    QVERIFY(!window.ExecutionView()->Command(dbv::app::TViewCommand::Run)->isEnabled());
    // The file-names dialog lists the file that needs a path.
    QCOMPARE(named, QStringList{QStringLiteral("shop_data2")});
  }

  void ReadingDisablesWhatWouldStartAnotherReading() {
    // SampleWithGatedSource fills this in with the gate that holds back the source reading.
    TGateConnection* source = nullptr;
    TTestMainForm window(dbv::app::test::SampleWithGatedSource(source));
    window.Chooser().Add(dbv::app::test::LiveChoice());
    // Opening on scope exit releases a held reading even when a check fails. Declared after the
    // window, it runs before the window is destroyed.
    const auto opener = qScopeGuard([source] { source->Open(); });
    window.ConnectAndCompare();
    // Waits until the source reading has reached the gate, so the window is certain to be in
    // Reading.
    QVERIFY(source->WaitForArrival());
    QCOMPARE(window.State(), TWindowState::Reading);
    // While reading, only the always-enabled commands are on.
    COMPARE_ENABLED(window, kAlways);
    QVERIFY(window.ProgressPanel()->isVisibleTo(&window));
    // The window goes on handling its events while the source waits.
    QTest::qWait(50);
    // Both calls are ignored while reading: the chooser still counts only the one call from the
    // first connect.
    window.ConnectAndCompare();
    window.CompareAgain();
    QCOMPARE(window.Chooser().calls, 1);
    source->Open();
    // WaitForReading returns true when the reading ends in a comparison.
    QVERIFY(window.WaitForReading());
    QCOMPARE(window.State(), TWindowState::Compared);
  }

  void BothSidesAreReadAtTheSameTime() {
    // The gates are made here so the test keeps raw pointers to both after handing ownership to
    // the window.
    auto sourceGate = std::make_unique<TGateConnection>();
    auto targetGate = std::make_unique<TGateConnection>();
    TGateConnection* source = sourceGate.get();
    TGateConnection* target = targetGate.get();
    for (TGateConnection* gate : {source, target})
      dbv::testing::ServeSchema(*gate, dbv::testing::SampleSchema("8.00.194", 80));
    TTestMainForm window(Connections(std::move(sourceGate), std::move(targetGate)));
    window.Chooser().Add(dbv::app::test::LiveChoice());
    const auto opener = qScopeGuard([source, target] {
      source->Open();
      target->Open();
    });
    window.ConnectAndCompare();
    // Neither gate is open, yet both readings have reached their first query.
    QVERIFY(source->WaitForArrival());
    QVERIFY(target->WaitForArrival());
    // Both gates hold a reading while both are closed, so the two readings run at the same time; a
    // sequential reading could not reach the target's gate while the source's was closed.
    QVERIFY(source->Waiting() && target->Waiting());
    source->Open();
    target->Open();
    QVERIFY(window.WaitForReading());
    QCOMPARE(window.State(), TWindowState::Compared);
    // Each side moved its own bar to its last step.
    for (int bar = 0; bar < 2; ++bar) {
      QProgressBar* progress = window.ProgressPanel()->Bar(bar);
      // A maximum equal to the final value means each bar finished at its last step.
      QCOMPARE(progress->maximum(), 29);
      QCOMPARE(progress->value(), 29);
    }
  }

  void TheExamplePairFillsTheTreeAndTheHistory() {
    TTestMainForm window;
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    // A successful comparison of the example pair records no message and hides the progress panel.
    QVERIFY(window.messages.isEmpty());
    QVERIFY(!window.ProgressPanel()->isVisibleTo(&window));
    QVERIFY(!window.ExecutionViewInFront());
    QVERIFY(window.Action(C::CompareAgain)->isEnabled());
    // The kinds that differ in the example pair (a new type, rule and
    // default, tables, the view, the procedure, extended properties), in the
    // order of the tree's categories.
    QCOMPARE(TopLevelTexts(*window.DifferencesView()),
             (QStringList{"User Defined Types", "Rules", "Defaults", "Tables", "Views", "Stored Procedures",
                          "Extended Properties (summary)"}));
    // Compared by pointer: the source side model is the comparator's own source object.
    QVERIFY(window.SourceSideModel() == window.CurrentComparator()->Source());
    QCOMPARE(QString::fromStdString(window.TargetSideModel()->DatabaseName), QStringLiteral("[shop]"));
    // The pair is in the history with the options in force.
    QCOMPARE(window.HistoryList().Count(), std::size_t{1});
    const dbv::TConnection& entry = window.HistoryList()[0];
    QCOMPARE(entry.Source->Name, ExampleSchemaFile("shop-v2"));
    QCOMPARE(entry.Target->Name, ExampleSchemaFile("shop-v1"));
    QVERIFY(entry.SavedOptions->Options == dbv::DefaultComparisonOptions());
    // A positive ConnectedTime shows that the connect time was stamped.
    QVERIFY(entry.LastConnected->ConnectedTime > 0);
  }

  void AMissingSchemaFileEndsInItsMessageAndAnEmptyTree() {
    QTemporaryDir folder;
    // A path inside a fresh temporary folder, so no file exists there yet.
    const std::string missing = QDir(folder.path()).filePath(QStringLiteral("gone.sch")).toStdString();
    TTestMainForm window;
    window.Chooser().Add(SchemaFileChoice(ExampleSchemaFile("shop-v2"), missing));
    QVERIFY(!window.ConnectAndWait());
    // The message keeps the reader's exact wording and the full path.
    QCOMPARE(window.messages, QStringList{QString::fromStdString("File doesn't exists: " + missing)});
    QCOMPARE(window.DifferencesView()->TreeModel()->rowCount(), 0);
    // After a failure the progress panel stays visible, unlike after success or a cancel.
    QVERIFY(window.ProgressPanel()->isVisibleTo(&window));
    // No comparator is kept from the failed reading.
    QVERIFY(window.CurrentComparator() == nullptr);
    QCOMPARE(window.State(), TWindowState::Started);
    // The first connect failed: there is nothing to compare again.
    COMPARE_ENABLED(window, With({C::ConnectAndCompare}));

    // Once a connect has succeeded, a failing compare again leaves compare again usable.
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    // A copy of the older example under the missing name lets this connect succeed, and compare
    // again then repeats this choice.
    QFile::copy(QString::fromStdString(ExampleSchemaFile("shop-v1")), QString::fromStdString(missing));
    window.Chooser().Add(SchemaFileChoice(ExampleSchemaFile("shop-v2"), missing));
    QVERIFY(window.ConnectAndWait());
    // Removing the copy makes the repeated reading fail on the same path.
    QVERIFY(QFile::remove(QString::fromStdString(missing)));
    window.messages.clear();
    // The repeat returns false, yet the earlier success keeps compare again enabled.
    QVERIFY(!window.CompareAgainAndWait());
    QCOMPARE(window.messages, QStringList{QString::fromStdString("File doesn't exists: " + missing)});
    QCOMPARE(window.DifferencesView()->TreeModel()->rowCount(), 0);
    QVERIFY(window.Action(C::CompareAgain)->isEnabled());
  }

  void AFailingServerReadingNamesServerDatabaseAndStep() {
    dbv::testing::FxSchema broken = dbv::testing::SampleSchema("8.00.194", 80);
    // Points the first foreign key at an absent table so the source reading fails at its
    // foreign-key step.
    broken.tables[0].foreignKeys[0].refTable = "Gone";
    TTestMainForm window(Connections(dbv::app::test::ServingConnection(broken),
                                     dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80))));
    window.Chooser().Add(dbv::app::test::LiveChoice());
    // The message names the server, the database and the reading step, then appends the reader's
    // own error text.
    QVERIFY(!window.ConnectAndWait());
    QCOMPARE(window.messages,
             QStringList{QStringLiteral("Reading database [shop] on server SRC failed at step \"Query FoerignKeys\": "
                                        "TCustomSQLDatabase.PopulateForeignKeys : PKTable not found !")});
    QCOMPARE(window.DifferencesView()->TreeModel()->rowCount(), 0);
    QVERIFY(window.ProgressPanel()->isVisibleTo(&window));
    // Connect stays enabled so that another choice can be tried.
    QVERIFY(window.Action(C::ConnectAndCompare)->isEnabled());
  }

  void CancelStopsTheReadingAndWritesNoSchemaFile() {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("new.sch"));
    auto gate = std::make_unique<TGateConnection>();
    TGateConnection* source = gate.get();
    dbv::testing::ServeSchema(*gate, dbv::testing::SampleSchema("8.00.194", 80));
    // The target gets a bare fake connection that serves no schema.
    TTestMainForm window(Connections(std::move(gate), std::make_unique<dbv::testing::FakeConnection>()));
    dbv::app::TDatabaseChoice choice = dbv::app::test::LiveChoice();
    // Asks for the schema read to be written to a new file in the temporary folder.
    choice.CreateSchemaFile = true;
    choice.NewSchemaFileName = file.toStdString();
    window.Chooser().Add(std::move(choice));
    const auto opener = qScopeGuard([source] { source->Open(); });
    window.ConnectAndCompare();
    QVERIFY(source->WaitForArrival());
    // The cancel is clicked while the source is still held at its first query.
    QTest::mouseClick(window.ProgressPanel()->CancelButton(), Qt::LeftButton);
    // The button is disabled at once, so further clicks are ignored.
    QVERIFY(!window.ProgressPanel()->CancelButton()->isEnabled());
    source->Open();
    // Opening the gate lets the reading see the cancel, and it ends without success.
    QVERIFY(!window.WaitForReading());
    // A cancel is reported in status panel 3 rather than as a message.
    QVERIFY(window.messages.isEmpty());
    QVERIFY(window.CurrentComparator() == nullptr);
    QCOMPARE(window.DifferencesView()->TreeModel()->rowCount(), 0);
    QVERIFY(!window.ProgressPanel()->isVisibleTo(&window));
    QCOMPARE(window.StatusPanel(3)->text(), QStringLiteral("Reading cancelled"));
    // No schema file is left in the folder, whether finished or partial.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{});
    COMPARE_ENABLED(window, With({C::ConnectAndCompare}));
  }

  void CreatingASchemaFileReadsOneDatabaseAndComparesItWithAnEmptyOne() {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("new.sch"));
    // Only the source is served; the target's fake has nothing to read.
    TTestMainForm window(Connections(dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80)),
                                     std::make_unique<dbv::testing::FakeConnection>()));
    dbv::app::TDatabaseChoice choice = dbv::app::test::LiveChoice();
    choice.CreateSchemaFile = true;
    choice.NewSchemaFileName = file.toStdString();
    window.Chooser().Add(std::move(choice));
    QVERIFY(window.ConnectAndWait());
    // The created file is announced as the one message of a successful connect.
    QCOMPARE(window.messages, QStringList{QStringLiteral("Schema file created!")});
    QVERIFY(QFile::exists(file));
    QVERIFY(window.DifferencesView()->TreeModel()->rowCount() > 0);
    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    // The script compares with an empty database rather than a live target, so Execute stays off.
    QVERIFY(!window.Action(C::Execute)->isEnabled());
  }

  // Scripting one database whole: the database chosen on either side is read
  // (on that side's connection), compared with an empty one and scripted at
  // once; the script cannot be executed from here.
  void ScriptingOneDatabaseBuildsTheScriptAtOnce() {
    // Runs once per side to check that the chosen side's own connection is the one read.
    for (int side : {0, 1}) {
      auto reading = dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80));
      auto idle = std::make_unique<dbv::testing::FakeConnection>();
      // The raw pointer is kept before the move so that the reading connection's queried list can
      // be checked afterwards.
      dbv::testing::FakeConnection* used = reading.get();
      // Side 0 puts the serving connection first and side 1 puts it second; the idle fake takes
      // the other place.
      TTestMainForm window(side == 0 ? Connections(std::move(reading), std::move(idle))
                                     : Connections(std::move(idle), std::move(reading)));
      dbv::app::TDatabaseChoice choice = dbv::app::test::LiveChoice();
      choice.ScriptOneDatabase = true;
      choice.SingleSide = side;
      window.Chooser().Add(std::move(choice));
      QStringList warnings;
      // Here every dialog is the warnings dialog, and its editor text is collected.
      window.onDialog = [&warnings](QDialog& dialog) {
        warnings << dynamic_cast<dbv::app::TFormShowWarnings&>(dialog).Editor()->text();
        return int(QDialog::Accepted);
      };
      QVERIFY(window.ConnectAndWait());
      // The reading connection was queried, so the chosen side was the one read.
      QVERIFY(!used->queried.empty());
      QCOMPARE(window.State(), TWindowState::ScriptShown);
      QVERIFY(window.ExecutionViewInFront());
      QVERIFY(!window.Action(C::Execute)->isEnabled());
      QVERIFY(window.ExecutionView()->Editor()->text().contains(QStringLiteral("create table [dbo].[Customers]")));
      // The sample's full-text catalogs bring a warning, shown once the script is.
      QCOMPARE(window.messages.size(), 0);
      // Exactly one warnings dialog opens, and no message is recorded.
      QCOMPARE(warnings.size(), 1);
      QVERIFY2(warnings[0].startsWith(QStringLiteral("/* Full-Text Catalogs creation warning */\n")),
               qPrintable(warnings[0]));
    }
  }

  void TheBuiltScriptIsShownAndSaved() {
    QTemporaryDir folder;
    TTestMainForm window;
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    window.BuildScript();
    QVERIFY(window.ExecutionViewInFront());
    dbv::app::TFrameSQLStepByStep* view = window.ExecutionView();
    // The editor holds exactly the comparator's SyncScript lines, unmodified.
    QVERIFY(view->TextLines() == window.CurrentComparator()->SyncScript);
    QVERIFY(!view->Modified());
    // More than one batch mark shows that the script was split into batches.
    QVERIFY(view->Document().BatchMarks.size() > 1);
    QVERIFY(window.messages.isEmpty());

    // The script is saved as it stands in the editor, once checked, with
    // CR LF line ends: the data it destroys in its head, then the script
    // with its guard.
    view->Editor()->setCursorPosition(0, 0);
    // The hand-written line marks the text as edited, so the save shows that it writes the
    // editor's text rather than a rebuilt script.
    view->Editor()->insert(QStringLiteral("-- checked by hand\r\n"));
    // saveFileName answers the window's save-file prompt.
    window.saveFileName = QDir(folder.path()).filePath(QStringLiteral("sync.sql"));
    window.Action(C::SaveScript)->trigger();
    QFile saved(window.saveFileName);
    // The save is awaited by polling for the file, for up to 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(saved.exists(), 60000);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    QVERIFY2(text.startsWith("-- Data this script destroys or may lose: "), text.left(200).constData());
    QVERIFY(text.contains("\r\n-- checked by hand\r\n"));
    QVERIFY(text.contains("#DBVeltrixGuard"));
    // Equal counts mean every line feed belongs to a CR LF pair.
    QCOMPARE(text.count("\r\n"), text.count("\n"));
    // Saving clears the modified flag.
    QVERIFY(!view->Modified());

    // The report holds one line per object node.
    window.saveFileName = QDir(folder.path()).filePath(QStringLiteral("report.txt"));
    window.Action(C::SaveDifferencesReport)->trigger();
    QFile report(window.saveFileName);
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = report.readAll().split('\n');
    // Lines are split on LF, so each keeps its CR; the view node's line gives the name, then the
    // reason in brackets.
    QVERIFY(lines.contains("View: [dbo].[vOrderSummary]  (different text)\r"));

    // Named .html, the report is the page with the changed texts side by side.
    window.saveFileName = QDir(folder.path()).filePath(QStringLiteral("report.html"));
    // With a .html name, the same action writes the page form of the report.
    window.Action(C::SaveDifferencesReport)->trigger();
    QFile page(window.saveFileName);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(html.contains("View: [dbo].[vOrderSummary] (different text)</span>"));
    // One row pair: the source text with its extra comma marked as differing, then line number 2
    // marked and the target text without the comma.
    QVERIFY(html.contains("<td class=\"text\">select c.Name, o.OrderID, o.OrderDate<span class=\"differs\">,</span></td>"
                          "<td class=\"number differs\">2:</td><td class=\"text\">select c.Name, o.OrderID, o.OrderDate</td>"));
    QVERIFY(window.messages.isEmpty());
  }

  void F1OpensTheUserGuideAndWebPageTheHomePage() {
    TTestMainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The guide's address is recorded in openedUrls, where the test reads it.
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(window.openedUrls.size(), 1);
    const QUrl guide = window.openedUrls.front();
    QVERIFY(guide.isLocalFile());
    // The guide is a local HTML file with a fixed name.
    QCOMPARE(QFileInfo(guide.toLocalFile()).fileName(), QStringLiteral("dbveltrix-guide.html"));
    QFile page(guide.toLocalFile());
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    QVERIFY(html.contains("<title>DBVeltrix "));
    QVERIFY(html.contains("data:image/png;base64,"));  // the pictures travel inside the page
    QVERIFY(window.messages.isEmpty());

    window.Action(C::WebPage)->trigger();
    QCOMPARE(window.openedUrls.size(), 2);
    // Only the scheme and a nonempty host of the home page are checked.
    QCOMPARE(window.openedUrls.back().scheme(), QStringLiteral("https"));
    QVERIFY(!window.openedUrls.back().host().isEmpty());
  }

  void ClosingWithAnEditedScriptAsksFirst() {
    TTestMainForm window;
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    window.BuildScript();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ExecutionView()->Editor()->setFocus();
    // Typing keystrokes into the editor makes the script count as modified.
    QTest::keyClicks(window.ExecutionView()->Editor(), QStringLiteral("-- mine"));
    QVERIFY(window.ExecutionView()->Modified());

    // answer is what the window's question returns; false means No.
    window.answer = false;
    // close() returns false when the close is refused, and the window stays shown with its edit.
    QVERIFY(!window.close());
    QCOMPARE(window.questions, QStringList{kDiscardQuestion});
    QVERIFY(window.isVisible());
    QVERIFY(window.ExecutionView()->Modified());

    // Building again asks the same; No keeps the edited script.
    window.BuildScript();
    // Building asks the same discard question again, and No keeps the edited text.
    QCOMPARE(window.questions.size(), 2);
    QVERIFY(window.ExecutionView()->Editor()->text().contains(QStringLiteral("-- mine")));

    window.answer = true;
    QVERIFY(window.close());
    // Yes closes the window and drops the edit, clearing the modified flag.
    QCOMPARE(window.questions.size(), 3);
    QVERIFY(!window.ExecutionView()->Modified());
  }

  // Compare again empties the script view without it counting as an edit:
  // the next build asks nothing.
  void BuildingAfterCompareAgainAsksNothing() {
    TTestMainForm window;
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    window.BuildScript();
    QVERIFY(window.CompareAgainAndWait());
    // Compare again leaves an empty editor that does not count as modified.
    QVERIFY(window.ExecutionView()->Editor()->text().isEmpty());
    QVERIFY(!window.ExecutionView()->Modified());
    window.BuildScript();
    // No question was asked anywhere in this slot.
    QCOMPARE(window.questions, QStringList{});
    QCOMPARE(window.State(), TWindowState::ScriptShown);
  }

  void TheChoiceOpensAfterTheFirstPaintOnly() {
    TTestMainForm window;
    // No choice is offered before the window is painted.
    QCOMPARE(window.Chooser().calls, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing and the first paint call the chooser once; with no choice queued, the choice counts
    // as cancelled.
    QTRY_COMPARE(window.Chooser().calls, 1);
    // Cancelled: an empty window with connect, options and the views.
    QCOMPARE(window.State(), TWindowState::Started);
    COMPARE_ENABLED(window, With({C::ConnectAndCompare}));
    // A later repaint must not call the chooser again.
    window.repaint();
    QTest::qWait(50);
    QCOMPARE(window.Chooser().calls, 1);
  }

  void ShortcutsAreTheDocumentedOnesAndWinOverTheEditor() {
    TTestMainForm window;
    // Expected keys for the commands that have documented shortcuts; the other commands are only
    // checked for clashes.
    const std::map<TCommand, QString> keys = {
        {C::ConnectAndCompare, "Ctrl+O"}, {C::CompareAgain, "Ctrl+R"},    {C::SaveScript, "Ctrl+S"},
        {C::Find, "Ctrl+F"},              {C::Replace, "Ctrl+H"},         {C::SideBySide, "Ctrl+D"},
        {C::ShowDifferences, "Ctrl+B"},   {C::ShowScript, "Ctrl+Y"},      {C::NewFields, "Ctrl+N"},
        {C::FileNames, "Ctrl+E"},         {C::Options, "Ctrl+T"},         {C::SelectAll, "Ctrl+L"},
        {C::UnselectAll, "Ctrl+U"},       {C::InvertSelection, "Ctrl+I"},
    };
    std::set<QString> seen;
    for (const dbv::app::TCommandInfo& info : dbv::app::CommandTable()) {
      const QString key = window.Action(info.Id)->shortcut().toString();
      const auto expected = keys.find(info.Id);
      if (expected != keys.end()) QCOMPARE(key, expected->second);
      // Every nonempty shortcut must be unique across the command table, and the message names the
      // repeated key.
      if (!key.isEmpty()) QVERIFY2(seen.insert(key).second, qPrintable(key + " is given twice"));
    }
    // Ctrl+D duplicates a line in the editor's own key map; in this window it
    // toggles the side-by-side view, also from inside the editor.
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    window.BuildScript();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window must be active for its shortcuts to reach it while the editor has focus.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.ExecutionView()->Editor()->setFocus();
    const QString before = window.ExecutionView()->Editor()->text();
    QTest::keyClick(window.ExecutionView()->Editor(), Qt::Key_D, Qt::ControlModifier);
    // Side by side starts checked, so Ctrl+D turned it off; the editor text is unchanged, so no
    // line was duplicated.
    QVERIFY(!window.Action(C::SideBySide)->isChecked());
    QCOMPARE(window.ExecutionView()->Editor()->text(), before);
    // Ctrl+B, typed inside the editor, shows the differences and moves the execution view out of
    // front.
    QTest::keyClick(window.ExecutionView()->Editor(), Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!window.ExecutionViewInFront());
  }

  void TheSideBySideViewKeepsTheTreeVisible() {
    // free height, view height -> new view height, growth of the window
    struct Case {
      int free, view, newView, grow;
    };
    // Worked examples: 257 free minus a 197-pixel view leaves exactly 60 for the tree. With 256
    // free the view gives up one pixel and becomes 196. With 100 free the view can only shrink to
    // 60, which leaves the tree 40, so the window grows by 20.
    const Case cases[] = {
        {400, 197, 197, 0},  // the tree keeps more than 60 pixels
        {257, 197, 197, 0},  // exactly 60 left
        {256, 197, 196, 0},  // one pixel short: the view gives it up
        {120, 197, 60, 0},   // the view shrinks to 60 over a tree of 60
        {100, 197, 60, 20},  // not even that: the window grows
    };
    for (const Case& c : cases) {
      const dbv::app::TCompareViewFit fit = dbv::app::FitCompareView(c.free, c.view);
      QCOMPARE(fit.ViewHeight, c.newView);
      QCOMPARE(fit.Grow, c.grow);
    }
    TTestMainForm window;
    // Side by side starts shown. One trigger hides it and disables splitter handle 1, so the
    // hidden pane cannot be dragged open.
    window.Action(C::SideBySide)->trigger();
    QVERIFY(!window.Action(C::SideBySide)->isChecked());
    QVERIFY(!window.CompareView()->isVisibleTo(&window));
    QVERIFY(!window.DifferenceArea()->handle(1)->isEnabled());
    // A second trigger shows the view again and re-enables the handle.
    window.Action(C::SideBySide)->trigger();
    QVERIFY(window.CompareView()->isVisibleTo(&window));
    QVERIFY(window.DifferenceArea()->handle(1)->isEnabled());
  }
};

}  // namespace

DBV_APP_TEST(MainWindowTest);

#include "main_window_test.moc"
