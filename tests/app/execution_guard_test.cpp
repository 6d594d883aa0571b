// The script runs only where the window's Execute command may: F5 and F8 do
// nothing with a target that is a schema file, with an empty script, while
// the databases are read, or with a script built for an earlier comparison;
// and a script that has run can be built again once the comparison changes.
#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QAction>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "app/app_test.h"
#include "dialogs/form_options.h"
#include "differences_fixture.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "screenshot_support.h"
#include "support/example_schemas.h"
#include "tds_fixture.h"

namespace {

using dbv::app::TCommand;
using dbv::app::TFrameSQLStepByStep;
using dbv::app::TViewCommand;
using dbv::app::TWindowState;
using dbv::app::test::TTestMainForm;

// The window shown and active, the editor focused, as a user presses keys.
void FocusEditor(TTestMainForm& window) {
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  window.ShowExecutionView(true);
  window.ExecutionView()->FocusEditor();
}

void PressRunAndStep(TTestMainForm& window) {
  for (Qt::Key key : {Qt::Key_F5, Qt::Key_F8}) QTest::keyClick(window.ExecutionView()->Editor(), key);
}

// Nothing ran: no box, the engine idle, the view not executing.
void CheckNothingRan(TTestMainForm& window, QStringList& dialogs) {
  QTest::qWait(50);
  QCOMPARE(dialogs, QStringList{});
  QVERIFY(window.messages.isEmpty());
  QCOMPARE(window.ExecutionView()->Engine().RunState, dbv::rsIdle);
  QVERIFY(!window.ExecutionView()->Executing());
}

class ExecutionGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dbv::app::test::ClearSettings(); }

  // The example pair from its schema files: the script is shown, but there
  // is no database to run it on.
  void F5AndF8DoNothingWithATargetThatIsASchemaFile() {
    TTestMainForm window;
    QStringList dialogs;
    window.onDialog = [&dialogs](QDialog& dialog) {
      dialogs << dialog.windowTitle();
      return int(QDialog::Accepted);
    };
    window.Chooser().Add(dbv::app::test::SchemaFileChoice(dbv::app::test::ExampleSchemaFile("shop-v2"),
                                                          dbv::app::test::ExampleSchemaFile("shop-v1")));
    QVERIFY(window.ConnectAndWait());
    window.BuildScript();
    QCOMPARE(window.State(), TWindowState::ScriptShown);
    FocusEditor(window);
    PressRunAndStep(window);
    CheckNothingRan(window, dialogs);
    for (TViewCommand command : {TViewCommand::Run, TViewCommand::Step, TViewCommand::Pause, TViewCommand::Terminate})
      QVERIFY(!window.ExecutionView()->Command(command)->isEnabled());
  }

  // A live target whose script the user emptied: nothing is sent, nothing
  // reported as executed, and the script can be built again.
  void F5AndF8DoNothingWithAnEmptyScript() {
    dbv::app::test::TServer server;
    START_SERVER(server, (nlohmann::json::array()));
    TTestMainForm window(dbv::app::test::ExampleLiveConnections());
    QStringList dialogs;
    window.onDialog = [&dialogs](QDialog& dialog) {
      dialogs << dialog.windowTitle();
      return int(QDialog::Accepted);
    };
    dbv::app::test::ShowLiveScript(window);
    window.ExecutionView()->SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    FocusEditor(window);
    QTest::keyClick(window.ExecutionView()->Editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.ExecutionView()->Editor(), Qt::Key_Delete);
    QVERIFY(window.ExecutionView()->Editor()->text().isEmpty());
    PressRunAndStep(window);
    CheckNothingRan(window, dialogs);
    QCOMPARE(server.Sent(), std::vector<std::string>{});
    QVERIFY(window.Action(TCommand::BuildScript)->isEnabled());
  }

  // While both databases are read again, the script view runs nothing on the
  // target's connection, which the reading uses.
  void F5AndF8DoNothingWhileTheDatabasesAreRead() {
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
    std::vector<dbv::app::test::TGateConnection*> gates;
    for (const dbv::testing::FxSchema& schema : {dbv::testing::ExampleShopV2(), dbv::testing::ExampleShopV1()}) {
      auto gate = std::make_unique<dbv::app::test::TGateConnection>();
      dbv::testing::ServeSchema(*gate, schema);
      gate->Open();
      gates.push_back(gate.get());
      connections.push_back(std::move(gate));
    }
    TTestMainForm window(std::move(connections));
    const auto opener = qScopeGuard([&gates] {
      for (auto* gate : gates) gate->Open();
    });
    QStringList dialogs;
    window.onDialog = [&dialogs](QDialog& dialog) {
      dialogs << dialog.windowTitle();
      return int(QDialog::Accepted);
    };
    dbv::app::test::ShowLiveScript(window);
    for (auto* gate : gates) gate->Shut();
    QSignalSpy finished(&window.Session(), &dbv::app::TSession::ReadingFinished);
    window.CompareAgain();
    for (auto* gate : gates) QVERIFY(gate->WaitForArrival());
    QCOMPARE(window.State(), TWindowState::Reading);
    FocusEditor(window);
    PressRunAndStep(window);
    window.ExecuteScript();
    for (auto* gate : gates) gate->Open();
    QVERIFY(finished.wait(60000));
    CheckNothingRan(window, dialogs);
    // What the target's connection executed is the reading's, none of the script's.
    for (const std::string& statement : gates[1]->executed) {
      QVERIFY2(statement.find("@@trancount") == std::string::npos, statement.c_str());
      QVERIFY2(statement != "print '0'", statement.c_str());
    }
  }

  // Options changed after the script was shown compare again: the script
  // built for the earlier comparison stays in the editor and may be saved,
  // but F5 and the Execute command run nothing.
  void AScriptOfAnEarlierComparisonDoesNotRun() {
    dbv::app::test::TServer server;
    START_SERVER(server, (nlohmann::json::array()));
    TTestMainForm window(dbv::app::test::ExampleLiveConnections());
    QStringList dialogs;
    dbv::app::test::ShowLiveScript(window);
    window.ExecutionView()->SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    const QString script = window.ExecutionView()->Editor()->text();
    window.onDialog = [](QDialog& dialog) {
      dynamic_cast<dbv::app::TFormOptions&>(dialog).Control(dbv::TCompareOption::coIgnoreComments)->setChecked(true);
      return int(QDialog::Accepted);
    };
    window.ActionOptionsExecute();
    window.onDialog = [&dialogs](QDialog& dialog) {
      dialogs << dialog.windowTitle();
      return int(QDialog::Accepted);
    };
    QCOMPARE(window.State(), TWindowState::Compared);
    QCOMPARE(window.ExecutionView()->Editor()->text(), script);
    QVERIFY(window.Action(TCommand::SaveScript)->isEnabled());
    QVERIFY(!window.Action(TCommand::Execute)->isEnabled());
    FocusEditor(window);
    PressRunAndStep(window);
    window.ExecuteScript();
    CheckNothingRan(window, dialogs);
    QCOMPARE(server.Sent(), std::vector<std::string>{});
  }
};

}  // namespace

DBV_APP_TEST(ExecutionGuardTest);

#include "execution_guard_test.moc"
