// The window's workflow without a window: the session's state table (the
// commands each state enables and whether the script may run), which
// connection the script view gets, and the reading taking it away.
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>
#include <set>

#include "app/app_test.h"
#include "differences_fixture.h"
#include "main_window_fixture.h"
#include "session/session.h"
#include "support/example_schemas.h"
#include "support/fake_connection.h"
#include "sync/value_proposals.h"
#include "test_prompts.h"

namespace {

using dbv::app::TCommand;
using dbv::app::TSession;
using dbv::app::TWindowState;
using C = TCommand;

// The views as the session drives them, recorded.
class TRecordedViews : public dbv::app::TWorkflowViews {
 public:
  void ClearDifferences() override {
    calls << QStringLiteral("clear differences");
    tree.reset();
  }
  void ShowDifferences(dbv::TDatabaseComparator& comparator, bool) override {
    calls << QStringLiteral("show differences");
    tree = std::make_unique<dbv::TDifferenceTree>();
    tree->Fill(comparator);
  }
  void RefreshRequiredUsers() override {}
  bool ScriptModified() const override { return modified; }
  void SetScriptModified(bool value) override { modified = value; }
  void ClearScript() override {
    calls << QStringLiteral("clear script");
    script.clear();
  }
  void ResetExecution() override {}
  void ShowScript(const dbv::Lines& lines, const QString&) override {
    calls << QStringLiteral("show script");
    script = lines;
  }
  void RunScript() override { calls << QStringLiteral("run"); }
  void SetExecutionTarget(std::shared_ptr<dbv::TDbConnection> connection) override { target = std::move(connection); }
  void AskFileNames() override { calls << QStringLiteral("file names"); }
  void AskNewFieldValues() override { calls << QStringLiteral("new fields"); }
  void ShowWarnings() override { calls << QStringLiteral("warnings"); }
  void ShowNotCreatedObjects(const dbv::TMissingObjPairs&) override {}
  dbv::Lines ScriptText() const override { return script; }
  bool WriteFile(const QString& path, const dbv::Lines& lines) override {
    calls << QStringLiteral("write ") + QFileInfo(path).fileName();
    written = lines;
    return true;
  }
  const dbv::TDifferenceTree* DifferenceTree() const override { return tree.get(); }
  bool ShowScriptCheck(const dbv::app::TScriptCheck& shown, bool beforeRun) override {
    calls << (beforeRun ? QStringLiteral("check before run") : QStringLiteral("check"));
    check = shown;
    return runAnyway;
  }

  QStringList calls;
  bool modified = false;
  dbv::Lines script;
  std::shared_ptr<dbv::TDbConnection> target;
  std::unique_ptr<dbv::TDifferenceTree> tree;
  dbv::app::TScriptCheck check;
  bool runAnyway = false;
  dbv::Lines written;
};

// A session with two connections that serve the sample schema.
struct TWorkflow {
  // The example pair served live: the newer shop as the source, the older as the target.
  static std::vector<std::unique_ptr<dbv::TDbConnection>> ServingShops() {
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
    connections.push_back(dbv::app::test::ServingConnection(dbv::testing::ExampleShopV2()));
    connections.push_back(dbv::app::test::ServingConnection(dbv::testing::ExampleShopV1()));
    return connections;
  }
  // Runs the script view's start check; its answer.
  bool CheckBeforeRun() {
    std::optional<bool> answer;
    session.CheckBeforeRun([&answer](bool proceed) { answer = proceed; });
    return QTest::qWaitFor([&answer] { return answer.has_value(); }, 60000) && *answer;
  }
  explicit TWorkflow(std::vector<std::unique_ptr<dbv::TDbConnection>> connections = Serving())
      : session(views, prompts, dbv::app::test::ConnectionsInOrder(std::move(connections))) {
    auto queued = std::make_unique<dbv::app::test::TQueuedChooser>();
    chooser = queued.get();
    session.SetDatabaseChooser(std::move(queued));
  }
  static std::vector<std::unique_ptr<dbv::TDbConnection>> Serving() {
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
    for (int side = 0; side < 2; ++side)
      connections.push_back(dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80)));
    return connections;
  }
  bool Connect(dbv::app::TDatabaseChoice choice) {
    chooser->Add(std::move(choice));
    QSignalSpy finished(&session, &TSession::ReadingFinished);
    session.ConnectAndCompare();
    return (!finished.isEmpty() || finished.wait(60000)) && finished.front().front().toBool();
  }
  std::set<TCommand> Enabled() const {
    std::set<TCommand> enabled;
    for (const dbv::app::TCommandInfo& info : dbv::app::CommandTable())
      if (session.IsEnabled(info.Id)) enabled.insert(info.Id);
    return enabled;
  }

  TRecordedViews views;
  dbv::app::test::TTestPrompts prompts;
  TSession session;
  dbv::app::test::TQueuedChooser* chooser = nullptr;
};

// The commands every state but Executing enables.
const std::set<TCommand> kAlways = {C::Close,     C::Find,        C::Replace,         C::SideBySide,
                                    C::ShowDifferences, C::ShowScript, C::Options,      C::SelectAll,
                                    C::UnselectAll, C::InvertSelection, C::HelpContents, C::WebPage,
                                    C::EditorFont};
// While the script runs: only the views and the help.
const std::set<TCommand> kWhileExecuting = {C::SideBySide, C::ShowDifferences, C::ShowScript, C::HelpContents};

std::set<TCommand> With(std::initializer_list<TCommand> more) {
  std::set<TCommand> commands = kAlways;
  commands.insert(more.begin(), more.end());
  return commands;
}

QString Names(const std::set<TCommand>& commands) {
  QStringList names;
  for (TCommand c : commands) names << QString::fromLatin1(dbv::app::CommandInfo(c).ObjectName);
  return names.join(QLatin1Char(' '));
}

bool ContainsLine(const dbv::Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool ContainsText(const dbv::Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

// One row of the state table: the state the workflow is in, what it enables,
// whether the script may run and whether the script view has the target.
struct TStateRow {
  const char* what;
  TWindowState state;
  std::set<TCommand> enabled;
  bool executionAllowed;
  bool viewHasTarget;
};

void CheckRow(const TWorkflow& workflow, const TStateRow& row) {
  const QByteArray what = row.what;
  QVERIFY2(workflow.session.State() == row.state, what);
  QVERIFY2(Names(workflow.Enabled()) == Names(row.enabled),
           qPrintable(what + ": " + Names(workflow.Enabled()) + " / " + Names(row.enabled)));
  QVERIFY2(workflow.session.ExecutionAllowed() == row.executionAllowed, what);
  QVERIFY2((workflow.views.target != nullptr) == row.viewHasTarget, what);
}

class SessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dbv::app::test::ClearSettings(); }

  // A live pair from start to a script that has run, and back to a new
  // comparison; written out row by row from the workflow's state table.
  void TheStateTableOfALivePair() {
    TWorkflow workflow;
    CheckRow(workflow, {"started", TWindowState::Started, With({C::ConnectAndCompare}), false, false});

    QVERIFY(workflow.Connect(dbv::app::test::LiveChoice()));
    CheckRow(workflow, {"compared", TWindowState::Compared,
                        With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::BuildScript}), false,
                        false});

    workflow.session.BuildScript();
    const std::set<TCommand> shown = With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport,
                                           C::BuildScript, C::SaveScript, C::VerifyScript, C::Execute});
    CheckRow(workflow, {"script shown", TWindowState::ScriptShown, shown, true, true});
    QVERIFY(workflow.views.target == workflow.session.TargetConnection());

    workflow.session.ExecutionChanged(true);
    CheckRow(workflow, {"executing", TWindowState::ScriptShown, kWhileExecuting, true, true});
    workflow.session.ExecuteScript();  // a second run is not started
    QVERIFY(!workflow.views.calls.contains(QStringLiteral("run")));

    workflow.session.ScriptCompleted();
    workflow.session.ExecutionChanged(false);
    CheckRow(workflow, {"script ran", TWindowState::ScriptShown,
                        With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::SaveScript}), false,
                        true});
    workflow.session.ExecuteScript();
    QVERIFY(!workflow.views.calls.contains(QStringLiteral("run")));

    // A comparison option compares again: the script may be built anew; the
    // one in the view may be saved but not run.
    dbv::ComparisonOptions options = workflow.session.ActiveOptions();
    options.CompareOptions.Include(dbv::TCompareOption::coIgnoreComments);
    workflow.session.ChangeOptions(options);
    CheckRow(workflow, {"compared anew", TWindowState::Compared,
                        With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::BuildScript,
                              C::SaveScript}),
                        false, true});
  }

  // A target that is a schema file, or a single database: compared and
  // scripted, never executable; the script view gets no connection.
  void ScriptsWithoutALiveTargetNeverRun() {
    for (const char* mode : {"file target", "one database", "new schema file"}) {
      TWorkflow workflow;
      dbv::app::TDatabaseChoice choice = dbv::app::test::LiveChoice();
      if (QByteArray(mode) == "file target") {
        choice = dbv::app::test::SchemaFileChoice(dbv::app::test::ExampleSchemaFile("shop-v2"),
                                                  dbv::app::test::ExampleSchemaFile("shop-v1"));
      } else if (QByteArray(mode) == "one database") {
        choice.ScriptOneDatabase = true;
      } else {
        choice.CreateSchemaFile = true;
        choice.NewSchemaFileName = QDir(tmp.path()).filePath(QStringLiteral("new.sch")).toStdString();
      }
      QVERIFY2(workflow.Connect(std::move(choice)), mode);
      workflow.session.BuildScript();
      CheckRow(workflow, {mode, TWindowState::ScriptShown,
                          With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::BuildScript,
                                C::SaveScript, C::VerifyScript}),
                          false, false});
      workflow.session.ExecuteScript();
      QVERIFY2(!workflow.views.calls.contains(QStringLiteral("run")), mode);
    }
  }

  // The built script of a live pair passes its check before the run without
  // a word; a statement added by hand that the server would refuse shows
  // the report and asks, and the run goes on only when the user agrees.
  // While the check runs only the views may change.
  void ARunFirstChecksTheScript() {
    TWorkflow workflow(TWorkflow::ServingShops());
    QVERIFY(workflow.Connect(dbv::app::test::LiveChoice()));
    workflow.session.BuildScript();
    if (workflow.views.calls.contains(QStringLiteral("new fields"))) QFAIL("the example pair asks for values");
    QVERIFY(workflow.session.ExecutionAllowed());
    QVERIFY(workflow.session.IsEnabled(C::VerifyScript));

    QVERIFY(workflow.CheckBeforeRun());
    QVERIFY2(workflow.views.check.Report.empty(), "a passed check shows nothing");
    QVERIFY(!workflow.views.calls.contains(QStringLiteral("check before run")));

    workflow.views.script.insert(workflow.views.script.end() - 2, {"drop table [dbo].[NoSuchTable]", "go"});
    std::optional<bool> answer;
    workflow.session.CheckBeforeRun([&answer](bool proceed) { answer = proceed; });
    QVERIFY(workflow.session.Checking());
    QCOMPARE(Names(workflow.Enabled()), Names(kWhileExecuting));
    workflow.session.BuildScript();  // refused while the check runs
    QVERIFY(QTest::qWaitFor([&answer] { return answer.has_value(); }, 60000));
    QVERIFY(!*answer);
    QVERIFY(workflow.views.calls.contains(QStringLiteral("check before run")));
    QVERIFY(!workflow.views.check.Passed);
    QVERIFY(ContainsLine(workflow.views.check.Report, "Refused by the server: 1"));
    QVERIFY(ContainsText(workflow.views.check.Report, "NoSuchTable"));
    QCOMPARE(workflow.views.calls.count(QStringLiteral("show script")), 1);

    workflow.views.runAnyway = true;
    QVERIFY(workflow.CheckBeforeRun());
  }

  // A script that drops a table with rows: it passes, yet the run asks
  // first, with the rows counted on the target; the saved script names the
  // drop and the count in its head and carries the guard.
  void DataTheScriptDestroysIsCountedAndAsked() {
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections = TWorkflow::ServingShops();
    auto* target = static_cast<dbv::testing::FakeConnection*>(connections[1].get());
    dbv::ResultSet rows;
    rows.AddColumn("Rows", dbv::FieldType::Integer);
    rows.AddRow({dbv::FieldValue::Integer(120)});
    target->Serve("select count(*) as [Rows] from [dbo].[LegacyNotes]", std::move(rows));
    TWorkflow workflow(std::move(connections));
    QVERIFY(workflow.Connect(dbv::app::test::LiveChoice()));
    dbv::ComparisonOptions options = workflow.session.ActiveOptions();
    options.ScriptOptions.Include(dbv::TScriptOption::soDropNonExistingTables);
    workflow.session.ChangeOptions(options);
    workflow.session.BuildScript();
    // The rebuilt tables' new columns take the proposed values.
    QVERIFY(workflow.views.calls.contains(QStringLiteral("new fields")));
    dbv::RecommendAllValues(workflow.session.Comparator()->NewFieldList);
    workflow.session.BuildScript();
    QVERIFY2(workflow.session.ExecutionAllowed(), qPrintable(workflow.views.calls.join(QLatin1Char(','))));

    QVERIFY(!workflow.CheckBeforeRun());
    QVERIFY(workflow.views.calls.contains(QStringLiteral("check before run")));
    QVERIFY(workflow.views.check.Passed);
    const dbv::Lines& report = workflow.views.check.Report;
    QVERIFY2(ContainsLine(report, "  rows dropped: [dbo].[LegacyNotes]: the table is dropped with its rows (the source "
                                  "has no such table)"),
             qPrintable(QString::fromStdString(dbv::LinesText(report))));
    QVERIFY(ContainsText(report, "on the target: 120 rows"));

    workflow.session.SaveScript(QDir(tmp.path()).filePath(QStringLiteral("sync.sql")));
    QVERIFY(QTest::qWaitFor([&workflow] { return workflow.views.calls.contains(QStringLiteral("write sync.sql")); },
                            60000));
    const dbv::Lines& saved = workflow.views.written;
    QVERIFY(ContainsLine(saved, "--   rows dropped: [dbo].[LegacyNotes]: the table is dropped with its rows (the "
                                "source has no such table)"));
    QVERIFY(ContainsText(saved, "#DBVeltrixGuard"));
    QVERIFY(!workflow.views.modified);
  }

  // Verify Script on a pair of schema files: the report of the built script
  // shown on its own (no question), the state as it was before.
  void VerifyShowsTheReport() {
    TWorkflow workflow;
    QVERIFY(workflow.Connect(dbv::app::test::SchemaFileChoice(dbv::app::test::ExampleSchemaFile("shop-v2"),
                                                              dbv::app::test::ExampleSchemaFile("shop-v1"))));
    workflow.session.BuildScript();
    const std::set<TCommand> before = workflow.Enabled();
    QVERIFY(before.count(C::VerifyScript) == 1);
    QVERIFY(!workflow.CheckBeforeRun());  // a file target never runs
    workflow.session.VerifyScript();
    QVERIFY(QTest::qWaitFor([&workflow] { return workflow.views.calls.contains(QStringLiteral("check")); }, 60000));
    QVERIFY(workflow.views.check.Passed);
    QVERIFY(ContainsLine(workflow.views.check.Report, "Refused by the server: 0"));
    QCOMPARE(Names(workflow.Enabled()), Names(before));
  }

  // While the databases are read the reading owns the connections: the
  // script view has none, its script is emptied without counting as an
  // edit, and nothing runs or starts another reading.
  void TheReadingTakesTheTargetFromTheScriptView() {
    dbv::app::test::TGateConnection* source = nullptr;
    TWorkflow workflow(dbv::app::test::SampleWithGatedSource(source));
    const auto opener = qScopeGuard([source] { source->Open(); });
    source->Open();
    QVERIFY(workflow.Connect(dbv::app::test::LiveChoice()));
    workflow.session.BuildScript();
    QVERIFY(workflow.views.target != nullptr);

    source->Shut();
    workflow.views.calls.clear();
    QSignalSpy finished(&workflow.session, &TSession::ReadingFinished);
    workflow.session.CompareAgain();
    QVERIFY(source->WaitForArrival());
    CheckRow(workflow, {"reading", TWindowState::Reading, kAlways, false, false});
    QCOMPARE(workflow.views.calls, (QStringList{QStringLiteral("clear differences"), QStringLiteral("clear script")}));
    workflow.session.ExecuteScript();
    workflow.session.BuildScript();
    workflow.session.CompareAgain();
    QCOMPARE(workflow.chooser->calls, 1);
    QVERIFY(workflow.prompts.questions.isEmpty());
    source->Open();
    QVERIFY(finished.wait(60000));
    CheckRow(workflow, {"compared after the reading", TWindowState::Compared,
                        With({C::ConnectAndCompare, C::CompareAgain, C::SaveDifferencesReport, C::BuildScript}), false,
                        false});
    QVERIFY(!workflow.views.calls.contains(QStringLiteral("run")));
  }

 private:
  QTemporaryDir tmp;
};

}  // namespace

DBV_APP_TEST(SessionTest);

#include "session_test.moc"
