// The selection dialog against the TDS test server and inside the window:
// database lists fetched off the user-interface thread, a wrong password,
// a schema file created from a live database, one database scripted whole,
// and the whole workflow from the window without command-line arguments.
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_test.h"
#include "db/odbc_connection.h"
#include "differences/difference_tree_model.h"
#include "differences/frame_sql_differences.h"
#include "differences_fixture.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "reader/database.h"
#include "selection/catalogue_tree_view.h"
#include "selection/frame_database.h"
#include "selection/history_model.h"
#include "selection/string_grid_obj.h"
#include "selection_fixture.h"
#include "support/model_dump.h"
#include "support/reading_conversation.h"
#include "support/tds_test_server.h"

namespace {

using dbv::app::TFormDatabases;
using dbv::app::TFrameDatabase;
using dbv::app::TWindowState;
using dbv::app::test::ChildTexts;
using dbv::app::test::ClickBox;
using dbv::app::test::ClickNode;
using dbv::app::test::FindItem;
using dbv::app::test::TDrivenChooser;
using dbv::app::test::TScriptedPrompts;
using dbv::app::test::TTestMainForm;
using dbv::testing::TdsTestServer;
using C = dbv::app::TCommand;

// Converts the standard strings the test support returns into QStrings for QCOMPARE messages.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The one sample schema that every test here serves and reads back.
dbv::testing::FxSchema Schema() { return dbv::testing::SampleSchema("8.00.194", 80); }

// The databases the fixture's list keeps: model and the schema's own.
const QStringList kListed{QStringLiteral("[model]"), QStringLiteral("[shop]")};

// The side's placeholder server pointed at the test server, its databases listed.
bool ListOnServer(TFrameDatabase& frame, const TdsTestServer& server, const QString& password = QStringLiteral("secret")) {
  // A fresh side's only server is a placeholder node whose text depends on whether the frame is
  // the target.
  const QString placeholder =
      frame.IsTarget() ? QStringLiteral("Please select target Server") : QStringLiteral("Please select source Server");
  // False if the placeholder is not found.
  if (!dbv::app::test::SetUpServer(frame, placeholder, Q(server.DataSource()), QStringLiteral("sa"), password))
    return false;
  // Returns whether the side became idle within 60 seconds, not whether the listing succeeded;
  // callers check the messages separately.
  QTest::mouseClick(frame.ListButton(), Qt::LeftButton);
  return QTest::qWaitFor([&frame] { return !frame.Busy(); }, 60000);
}

// Two new ODBC connections for the window to read live databases with.
std::vector<std::unique_ptr<dbv::TDbConnection>> LiveConnections() {
  std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
  connections.push_back(std::make_unique<dbv::TOdbcConnection>());
  connections.push_back(std::make_unique<dbv::TOdbcConnection>());
  return connections;
}

// Reads the schema file into a fresh model and dumps it, so two files are compared by what reading
// them gives rather than byte for byte.
std::string Dump(const std::string& schemaFile) {
  dbv::TSQLDatabase model("", nullptr, "");
  model.SetReadMode(dbv::rmSchemaFile);
  model.SetSchemaFileName(schemaFile);
  model.ReadSchema();
  return dbv::testing::DumpModel(model);
}

class SelectionWorkflowTest : public QObject {
  Q_OBJECT

 private slots:
  // Without python3 the TDS test server cannot start, so each test is skipped.
  void init() {
    dbv::app::test::ClearSettings();
    if (TdsTestServer::FindPython().empty()) QSKIP("python3 is not installed: the TDS test server cannot run");
  }

  // The list comes from the server's master database, off the user-interface
  // thread (busy label shown, both sides locked meanwhile); the sides show it
  // under the server. A wrong password then names the server, never the
  // password, and leaves the list as it was.
  void ListsDatabasesAndReportsAWrongPassword() {
    TdsTestServer server;
    // Start returns an error text, and an empty one means the server is running.
    QCOMPARE(Q(server.Start(dbv::app::test::ServerFixture(Schema()))), QString());
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    // The dialog gets its own connections for listing databases.
    dialog->SetConnections(std::make_shared<dbv::TOdbcConnection>(), std::make_shared<dbv::TOdbcConnection>());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    TFrameDatabase& source = *dialog->SourceFrame();
    TFrameDatabase& target = *dialog->TargetFrame();
    // The server appears in both trees as its data source in brackets.
    const QString serverNode = QStringLiteral("[%1]").arg(Q(server.DataSource()));
    QVERIFY(dbv::app::test::SetUpServer(source, QStringLiteral("Please select source Server"), Q(server.DataSource()),
                                        QStringLiteral("sa"), QStringLiteral("secret")));
    QTest::mouseClick(source.ListButton(), Qt::LeftButton);
    // Checked right after the click, before events are processed: Busy is already set and both
    // trees are disabled while the list is fetched in the background.
    QVERIFY(source.Busy());
    QVERIFY(source.BusyLabel()->isVisible());
    QVERIFY(!source.Tree()->isEnabled() && !target.Tree()->isEnabled());
    QVERIFY(!dialog->OkButton()->isEnabled());
    QVERIFY(dbv::app::test::WaitIdle(*dialog));
    QCOMPARE(prompts->messages, QStringList{});
    QVERIFY(!source.BusyLabel()->isVisible());
    QVERIFY(source.Tree()->isEnabled());
    // Of the fixture's six rows, only model and the schema's database appear; master, tempdb, the
    // offline one and the one without access are left out.
    QCOMPARE(ChildTexts(FindItem(source, serverNode)), kListed);
    // The target side shows the same server with the same list.
    QCOMPARE(ChildTexts(FindItem(target, serverNode)), kListed);
    QVERIFY(source.Tree()->isExpanded(FindItem(source, serverNode)));
    // Exactly one login took place, made to the master database.
    const std::vector<std::string> logins = server.Logins();
    QCOMPARE(logins.size(), std::size_t{1});
    QVERIFY2(logins[0].find("user=sa database=master") != std::string::npos, logins[0].c_str());
    // The last statement the server received is the database list query.
    QCOMPARE(Q(server.Batches().back()), Q(dbv::testing::TranscribedText("database-list.sql")));

    // The server row is selected again so the password typed next belongs to it.
    QVERIFY(ClickNode(source, serverNode));
    dbv::app::test::TypeInto(source.PasswordBox(), QStringLiteral("not-the-one"));
    QTest::mouseClick(source.ListButton(), Qt::LeftButton);
    QVERIFY(dbv::app::test::WaitIdle(*dialog));
    // One failure message, naming the server and the login failure but not the typed password.
    QCOMPARE(prompts->messages.size(), 1);
    const QString message = prompts->messages.front();
    QVERIFY2(message.contains(serverNode) && message.contains(QStringLiteral("Login failed for user 'sa'")),
             qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("not-the-one")), qPrintable(message));
    // A failed refresh keeps the earlier list on both sides.
    QCOMPARE(ChildTexts(FindItem(source, serverNode)), kListed);
    QCOMPARE(ChildTexts(FindItem(target, serverNode)), kListed);
    QVERIFY(source.Tree()->isEnabled() && source.ListButton()->isEnabled());

    // The server gone: the refresh names it, the list stays as it was.
    prompts->messages.clear();
    dbv::app::test::TypeInto(source.PasswordBox(), QStringLiteral("secret"));
    // With the server stopped, the next listing fails to reach it.
    server.Stop();
    QTest::mouseClick(source.ListButton(), Qt::LeftButton);
    QVERIFY(dbv::app::test::WaitIdle(*dialog));
    QCOMPARE(prompts->messages.size(), 1);
    QVERIFY2(prompts->messages.front().contains(serverNode), qPrintable(prompts->messages.front()));
    QVERIFY2(!prompts->messages.front().contains(QStringLiteral("secret")), qPrintable(prompts->messages.front()));
    QCOMPARE(ChildTexts(FindItem(source, serverNode)), kListed);
    QCOMPARE(ChildTexts(FindItem(target, serverNode)), kListed);
    QVERIFY(source.Tree()->isEnabled() && source.ListButton()->isEnabled());

    // A single-database action on the server gone: its message, the dialog stays.
    QVERIFY(ClickNode(source, QStringLiteral("[shop]"), serverNode));
    // Scripting [shop] while the server is gone adds a second message: the count was cleared, the
    // failed refresh added one and this adds another, giving 2.
    QTest::mouseClick(source.ScriptButton(), Qt::LeftButton);
    QVERIFY(dbv::app::test::WaitIdle(*dialog));
    QCOMPARE(prompts->messages.size(), 2);
    const QString unreachable = prompts->messages.back();
    QVERIFY2(unreachable.contains(Q(server.DataSource())) && !unreachable.contains(QStringLiteral("secret")),
             qPrintable(unreachable));
    // The failure leaves the dialog open and not accepted.
    QVERIFY(dialog->isVisible() && dialog->result() != QDialog::Accepted);
  }

  // A schema file created from the target side's database: the database
  // proposed as file name without brackets, read with saving,
  // "Schema file created!", compared with an empty database, not executable.
  void CreatingASchemaFileFromTheServerWritesWhatAReadingOfItGives() {
    TdsTestServer server;
    QCOMPARE(Q(server.Start(dbv::app::test::ServerFixture(Schema()))), QString());
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("created.sch"));
    // The window reads through two live connections, and its chooser is replaced by the driven one
    // below.
    TTestMainForm window(LiveConnections());
    auto chooser = std::make_unique<TDrivenChooser>();
    QStringList proposed;
    // drive runs inside the chooser's Exec while the dialog is shown.
    chooser->drive = [&](TFormDatabases& dialog, TScriptedPrompts& prompts) {
      TFrameDatabase& target = *dialog.TargetFrame();
      QVERIFY(ListOnServer(target, server));
      QVERIFY(ClickNode(target, QStringLiteral("[shop]")));
      // The save answer is queued before the click, and the prompt records the name the dialog
      // proposed.
      prompts.saveFiles = {file};
      QTest::mouseClick(target.CreateSchemaFileButton(), Qt::LeftButton);
      QVERIFY(dbv::app::test::WaitIdle(dialog));
      proposed = prompts.proposedNames;
      QCOMPARE(prompts.messages, QStringList{});
    };
    window.SetDatabaseChooser(std::move(chooser));
    // ConnectAndWait opens the chooser, so drive runs during this call.
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(proposed, QStringList{QStringLiteral("shop")});
    // The success message reaches the window's prompts, while the dialog's prompts stayed empty.
    QCOMPARE(window.messages, QStringList{QStringLiteral("Schema file created!")});
    QVERIFY(window.DifferencesView()->TreeModel()->rowCount() > 0);
    const std::string reference = QDir(folder.path()).filePath(QStringLiteral("reference.sch")).toStdString();
    // A reference file written straight from the same schema, whose reading must match the file
    // the dialog created.
    dbv::testing::WriteSchemaFile(Schema(), reference, server.DataSource());
    QCOMPARE(Q(Dump(file.toStdString())), Q(Dump(reference)));
    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    // Execute is disabled after the script is built.
    QVERIFY(!window.Action(C::Execute)->isEnabled());
  }

  // One database scripted whole from the source side: read from the server,
  // compared with an empty database, the script built at once; it creates
  // every table of the database and cannot be executed from here.
  void ScriptingOneDatabaseFromTheDialogGivesTheWholeDatabase() {
    TdsTestServer server;
    QCOMPARE(Q(server.Start(dbv::app::test::ServerFixture(Schema()))), QString());
    TTestMainForm window(LiveConnections());
    auto chooser = std::make_unique<TDrivenChooser>();
    chooser->drive = [&](TFormDatabases& dialog, TScriptedPrompts&) {
      TFrameDatabase& source = *dialog.SourceFrame();
      QVERIFY(ListOnServer(source, server));
      QVERIFY(ClickNode(source, QStringLiteral("[shop]")));
      // Nothing clicks OK here; the window only reaches ScriptShown if the Script button itself
      // ends the dialog, otherwise Exec would wait 60 seconds and reject.
      QTest::mouseClick(source.ScriptButton(), Qt::LeftButton);
    };
    window.SetDatabaseChooser(std::move(chooser));
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    QVERIFY(window.ExecutionViewInFront());
    QVERIFY(!window.Action(C::Execute)->isEnabled());
    const QString script = window.ExecutionView()->Editor()->text();
    // Every table of the schema gets a create statement, and nothing is dropped, because the
    // database is compared with an empty one.
    for (const dbv::testing::FxTable& table : Schema().tables) {
      const QString create = QStringLiteral("create table [%1].[%2]").arg(Q(table.owner), Q(table.name));
      QVERIFY2(script.contains(create), qPrintable(create));
    }
    QVERIFY(!script.contains(QStringLiteral("drop table")));
  }

  // Without command-line arguments: a database on each of two servers chosen
  // in the dialog, read, compared, the script built and ready to run on the
  // target.
  void TwoLiveDatabasesChosenInTheDialogAreComparedAndExecutable() {
    TdsTestServer newer;
    QCOMPARE(Q(newer.Start(dbv::app::test::ServerFixture(Schema()))), QString());
    dbv::testing::FxSchema olderSchema = Schema();
    // The older server lacks the schema's last table, so the script must create it.
    olderSchema.tables.pop_back();  // the older database lacks [bob].[Customers]
    TdsTestServer older;
    QCOMPARE(Q(older.Start(dbv::app::test::ServerFixture(olderSchema))), QString());
    TTestMainForm window(LiveConnections());
    auto chooser = std::make_unique<TDrivenChooser>();
    chooser->drive = [&](TFormDatabases& dialog, TScriptedPrompts& prompts) {
      // The source side lists the newer server and the target side the older one.
      for (TFrameDatabase* side : {dialog.SourceFrame(), dialog.TargetFrame()}) {
        const TdsTestServer& server = side->IsTarget() ? older : newer;
        QVERIFY(ListOnServer(*side, server));
        // Both servers' rows hold a "[shop]", so the side's own server is passed as parent.
        QVERIFY(ClickNode(*side, QStringLiteral("[shop]"), QStringLiteral("[%1]").arg(Q(server.DataSource()))));
      }
      QCOMPARE(prompts.messages, QStringList{});
      QVERIFY(dialog.OkButton()->isEnabled());
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    };
    window.SetDatabaseChooser(std::move(chooser));
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(window.State(), TWindowState::Compared);
    // The chosen pair is recorded once in history with bracketed server names and the target's
    // database.
    QCOMPARE(window.HistoryList().Count(), std::size_t{1});
    const dbv::TConnection& pair = window.HistoryList()[0];
    QCOMPARE(Q(pair.Source->Name), QStringLiteral("[%1]").arg(Q(newer.DataSource())));
    QCOMPARE(Q(pair.Target->Name), QStringLiteral("[%1]").arg(Q(older.DataSource())));
    QCOMPARE(Q(pair.Target->LastConnectedDB), QStringLiteral("[shop]"));
    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    QVERIFY(window.ExecutionView()->Editor()->text().contains(QStringLiteral("create table [bob].[Customers]")));
    // Execute is enabled because the target is a live database.
    QVERIFY(window.Action(C::Execute)->isEnabled());
    QVERIFY(window.messages.isEmpty());
  }

  // Without command-line arguments: two schema files chosen in the dialog,
  // compared and scripted; then the same pair picked from the history page.
  void TheWholeWorkflowRunsFromTheWindow() {
    const QString newer = Q(dbv::app::test::ExampleSchemaFile("shop-v2"));
    const QString older = Q(dbv::app::test::ExampleSchemaFile("shop-v1"));
    TTestMainForm window;
    auto chooser = std::make_unique<TDrivenChooser>();
    // A raw pointer is kept so drive can be replaced for the second connection after the window
    // owns the chooser.
    TDrivenChooser* driven = chooser.get();
    chooser->drive = [&](TFormDatabases& dialog, TScriptedPrompts&) {
      for (TFrameDatabase* side : {dialog.SourceFrame(), dialog.TargetFrame()}) {
        // Ticking the schema file box switches the side to a file, whose path is then typed.
        ClickBox(side->SchemaFileBox());
        dbv::app::test::TypeInto(side->SchemaFileNameBox(), side->IsTarget() ? older : newer);
      }
      QVERIFY(dialog.OkButton()->isEnabled());
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    };
    window.SetDatabaseChooser(std::move(chooser));
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(window.State(), TWindowState::Compared);
    const int kinds = window.DifferencesView()->TreeModel()->rowCount();
    QVERIFY(kinds > 0);
    QCOMPARE(window.HistoryList().Count(), std::size_t{1});
    // History stores absolute file paths.
    QCOMPARE(Q(window.HistoryList()[0].Source->Name), QFileInfo(newer).absoluteFilePath());
    QCOMPARE(Q(window.HistoryList()[0].Target->Name), QFileInfo(older).absoluteFilePath());
    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    QVERIFY(!window.Action(C::Execute)->isEnabled());  // the target is a file

    // The second run picks the only history row instead of typing the files again.
    driven->drive = [&](TFormDatabases& dialog, TScriptedPrompts&) {
      dialog.ShowHistoryPage(true);
      QCOMPARE(dialog.HistoryGrid()->RowCount(), 1);
      dialog.HistoryGrid()->SetCurrentCell(0, 0);
      QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    };
    QVERIFY(window.ConnectAndWait());
    // The chooser ran once per ConnectAndWait.
    QCOMPARE(driven->calls, 2);
    QCOMPARE(window.State(), TWindowState::Compared);
    // The same number of difference kinds as the first comparison.
    QCOMPARE(window.DifferencesView()->TreeModel()->rowCount(), kinds);
    // Picking the pair from history adds no second entry.
    QCOMPARE(window.HistoryList().Count(), std::size_t{1});
    QVERIFY(window.messages.isEmpty());
  }
};

}  // namespace

DBV_APP_TEST(SelectionWorkflowTest);
#include "selection_workflow_test.moc"
