// Long work against the TDS test server, whose answer the fixture delays far
// beyond every wait of these tests: Cancel and closing the window reach the
// server as a cancel of the running query and end the work without waiting
// for the server's answer; the execution view's Run returns while its batch
// is still on the server; a selection dialog cancelled while it reaches a
// server goes without waiting for the login.
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "app/app_test.h"
#include "db/odbc_connection.h"
#include "differences_fixture.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "screenshot_support.h"
#include "selection/frame_database.h"
#include "selection_fixture.h"
#include "session/background_work.h"
#include "shell/progress_panel.h"
#include "support/reading_conversation.h"
#include "support/tds_test_server.h"
#include "tds_fixture.h"

namespace {

using dbv::app::TFrameSQLStepByStep;
using dbv::app::TSession;
using dbv::app::TWindowState;
using dbv::app::test::TTestMainForm;
using dbv::testing::TdsTestServer;

// Longer than any wait below: an answer that comes at all came early.
constexpr int kServerDelaySeconds = 120;
constexpr int kWaitMilliseconds = 20000;

QString Q(const std::string& s) { return QString::fromStdString(s); }

dbv::testing::FxSchema Schema() { return dbv::testing::SampleSchema("8.00.194", 80); }

// The sample's reading on the server, its first query answered only after the delay.
std::string DelayedReadingFixture() {
  nlohmann::json fixture = nlohmann::json::parse(dbv::app::test::ServerFixture(Schema()));
  const std::string first = dbv::testing::TranscribedText("server-info.sql");
  for (nlohmann::json& batch : fixture["batches"])
    if (batch["sql"] == first) batch["replies"].insert(batch["replies"].begin(), nlohmann::json::object({{"delay", kServerDelaySeconds}}));
  return fixture.dump();
}

// The source a live database on the server, the target a schema file.
dbv::app::TDatabaseChoice ServerAgainstFile(const TdsTestServer& server) {
  dbv::app::TDatabaseChoice choice = dbv::app::test::SchemaFileChoice(dbv::app::test::ExampleSchemaFile("shop-v2"),
                                                                      dbv::app::test::ExampleSchemaFile("shop-v1"));
  choice.SourceIsSchemaFile = false;
  choice.SourceSchemaFileName.clear();
  choice.SourceServer = dbv::app::test::LiveServer("[" + server.DataSource() + "]", "[shop]");
  return choice;
}

std::vector<std::unique_ptr<dbv::TDbConnection>> LiveConnections() {
  std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
  connections.push_back(std::make_unique<dbv::TOdbcConnection>());
  connections.push_back(std::make_unique<dbv::TOdbcConnection>());
  return connections;
}

// The delayed query has reached the server.
bool DelayedQueryArrived(const TdsTestServer& server) {
  const std::string first = dbv::testing::TranscribedText("server-info.sql");
  return QTest::qWaitFor(
      [&] {
        const std::vector<std::string> batches = server.Batches();
        return std::find(batches.begin(), batches.end(), first) != batches.end();
      },
      kWaitMilliseconds);
}

class CancelAndCloseTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dbv::app::test::ClearSettings();
    if (TdsTestServer::FindPython().empty()) QSKIP("python3 is not installed: the TDS test server cannot run");
  }
  // Work left to end on its own ends before the test's server goes.
  void cleanup() { QVERIFY(dbv::app::WaitForBackgroundWork(60000)); }

  // Cancel while a reading step waits for the server: the query is cancelled
  // on the server and the reading ends cancelled long before the server
  // would have answered.
  void CancelStopsTheStepWaitingOnTheServer() {
    TdsTestServer server;
    QCOMPARE(Q(server.Start(DelayedReadingFixture())), QString());
    TTestMainForm window(LiveConnections());
    window.Chooser().Add(ServerAgainstFile(server));
    QSignalSpy finished(&window.Session(), &TSession::ReadingFinished);
    window.ConnectAndCompare();
    QVERIFY(DelayedQueryArrived(server));
    QCOMPARE(window.State(), TWindowState::Reading);
    QTest::mouseClick(window.ProgressPanel()->CancelButton(), Qt::LeftButton);
    QVERIFY(finished.wait(kWaitMilliseconds));
    QVERIFY(!finished.front().front().toBool());
    QCOMPARE(server.Attentions(), std::size_t{1});
    QCOMPARE(window.State(), TWindowState::Started);
    QCOMPARE(window.StatusPanel(3)->text(), QStringLiteral("Reading cancelled"));
    QVERIFY(window.messages.isEmpty());
  }

  // Closing the window while a step waits for the server: the query is
  // cancelled on the server and the window goes without waiting for it.
  void ClosingWhileReadingCancelsTheQueryAndDoesNotWait() {
    TdsTestServer server;
    QCOMPARE(Q(server.Start(DelayedReadingFixture())), QString());
    auto window = std::make_unique<TTestMainForm>(LiveConnections());
    window->Chooser().Add(ServerAgainstFile(server));
    window->show();
    window->ConnectAndCompare();
    QVERIFY(DelayedQueryArrived(server));
    QVERIFY(window->close());
    window.reset();
    QTRY_COMPARE_WITH_TIMEOUT(server.Attentions(), std::size_t{1}, kWaitMilliseconds);
  }

  // Closing the window while a batch of the script waits for the server:
  // asked first, then the batch is cancelled on the server and the window
  // closes at once.
  void ClosingWhileABatchRunsCancelsItOnTheServer() {
    dbv::app::test::TServer server;
    START_SERVER(server, (nlohmann::json{dbv::app::test::Replies("waitfor delay '00:02:00'\r\n",
                                                                 {{"delay", kServerDelaySeconds}})}));
    TTestMainForm window(dbv::app::test::ExampleLiveConnections());
    dbv::app::test::ShowLiveScript(window);
    TFrameSQLStepByStep& view = *window.ExecutionView();
    view.SetText({"waitfor delay '00:02:00'", "go"});
    view.TextChanged();
    view.SetModified(false);
    view.Reset();
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    // The script typed in fails its check: the user runs it anyway.
    window.onDialog = [](QDialog& dialog) {
      return dbv::app::test::IsScriptCheck(dialog) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    view.Run();
    QTRY_COMPARE_WITH_TIMEOUT(server.Sent().size(), std::size_t{1}, kWaitMilliseconds);
    QVERIFY(view.Executing());
    window.answer = true;
    QVERIFY(window.close());
    QCOMPARE(window.questions,
             QStringList{QStringLiteral("The script is running. Terminate it on the server and close the window?")});
    QVERIFY(!view.Executing());
    QTRY_COMPARE_WITH_TIMEOUT(server.Attentions(), std::size_t{1}, kWaitMilliseconds);
    QVERIFY(dbv::app::WaitForBackgroundWork(kWaitMilliseconds));
  }

  // Run returns while its batch is still on the server: nothing the window
  // has queued runs inside it; the window's events go on meanwhile and
  // Terminate cancels the batch on the server.
  void RunReturnsWhileTheBatchIsOnTheServer() {
    dbv::app::test::TServer server;
    START_SERVER(server, (nlohmann::json{dbv::app::test::Ok("print 1\r\n"),
                                         dbv::app::test::Replies("waitfor delay '00:02:00'\r\n",
                                                                 {{"delay", kServerDelaySeconds}})}));
    dbv::app::test::TTestPrompts prompts;
    QStringList boxes;
    prompts.onDialog = [&boxes](QDialog& dialog) {
      boxes << dialog.windowTitle();
      return int(QDialog::Accepted);
    };
    TFrameSQLStepByStep view;
    view.SetPrompts(&prompts);
    view.show();
    view.SetText({"print 1", "go", "waitfor delay '00:02:00'", "go"});
    view.TextChanged();
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    bool queuedRan = false;
    QTimer::singleShot(0, &view, [&queuedRan] { queuedRan = true; });
    view.Run();
    QVERIFY(!queuedRan);
    QVERIFY(view.Executing());
    QCOMPARE(view.Engine().RunState, dbv::rsRunning);
    QTRY_VERIFY(queuedRan);
    QTRY_COMPARE_WITH_TIMEOUT(server.Sent().size(), std::size_t{2}, kWaitMilliseconds);
    QVERIFY(view.Executing());
    view.Terminate();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QCOMPARE(server.Attentions(), std::size_t{1});
    QCOMPARE(view.Engine().StopReason, dbv::srTerminated);
    QCOMPARE(boxes.size(), 1);
  }

  // The selection dialog cancelled while it logs in to a server for its
  // database list: it goes at once, without waiting for the login; the late
  // answer is dropped.
  void CancellingTheSelectionDialogWhileItReachesAServer() {
    TdsTestServer server;
    QCOMPARE(Q(server.Start(dbv::app::test::ServerFixture(Schema()), {"--login-delay", "120"})), QString());
    dbv::app::test::TTestPrompts prompts;
    auto dialog = std::make_unique<dbv::app::TFormDatabases>(nullptr, prompts);
    auto source = std::make_shared<dbv::TOdbcConnection>();
    dialog->SetConnections(source, std::make_shared<dbv::TOdbcConnection>());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dbv::app::TFrameDatabase& side = *dialog->SourceFrame();
    QVERIFY(dbv::app::test::SetUpServer(side, QStringLiteral("Please select source Server"), Q(server.DataSource()),
                                        QStringLiteral("sa"), QStringLiteral("secret")));
    QTest::mouseClick(side.ListButton(), Qt::LeftButton);
    QVERIFY(side.Busy());
    QTRY_COMPARE_WITH_TIMEOUT(server.Logins().size(), std::size_t{1}, kWaitMilliseconds);
    dialog->reject();
    dialog.reset();
    // The server still sits on the login: the dialog did not wait for it.
    QCOMPARE(server.LoginsAnswered(), std::size_t{0});
    QVERIFY(source.use_count() > 1);  // the login still holds the connection
    server.Stop();  // the login fails now
    QVERIFY(dbv::app::WaitForBackgroundWork(kWaitMilliseconds));
    QTest::qWait(50);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(source.use_count(), 1L);
  }
};

}  // namespace

DBV_APP_TEST(CancelAndCloseTest);

#include "cancel_and_close_test.moc"
