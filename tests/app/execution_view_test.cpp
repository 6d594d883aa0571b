// The execution view against the TDS test server: batch marks of a built
// script, breakpoints from the tool bar, the keys and the gutter, running to
// a breakpoint, stepping and running to the end with the batches arriving as
// sent, an error inside a transaction answered with rollback or with stop,
// terminating a batch that is still running on the server, a lost
// connection, the scan after an edit, and the status panels.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFontDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <string>
#include <vector>

#include "app/app_test.h"
#include "differences_fixture.h"
#include "exec/transaction_script.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "screenshot_support.h"
#include "tds_fixture.h"

namespace {

using dbv::app::TFrameSQLStepByStep;
using dbv::app::TLineColours;
using dbv::app::TViewCommand;
using dbv::app::test::Fails;
using dbv::app::test::Ok;
using dbv::app::test::Replies;
using dbv::app::test::SplitAtGo;
using dbv::app::test::TServer;
using V = TViewCommand;

// ---- the texts of the error dialog, as written for it ----
const QString kRule = QString(48, QLatin1Char('_'));
QString Framed(const QString& message) {
  return QStringLiteral("Execution stopped due to:\n") + kRule + QStringLiteral("\n\n") + message +
         QStringLiteral("\n") + kRule + QStringLiteral("\n\n");
}
const QString kRollbackQuestion = QStringLiteral(
    "Script execution terminated! You have the opportunity to manually change the script (by clicking the 'No' "
    "button).\n\n\tNOTIFICATION: improper changes might harm your database!\n\nDo you want to issue the rollback "
    "without manually changing the script?");
const QString kOutside = QStringLiteral("NOTIFICATION: Error ocurred outside the transaction!");
const QString kFinished = QStringLiteral("Synchronization script executed successfully.");
const QString kRolledBack =
    QStringLiteral("Rollback issued. Execution point returned to the beginning of transaction.");

const QColor kNavy(0, 0, 128);
const QColor kFuchsia(255, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);

// Every message box the view shows; questions get `answer`. The report of
// a check the script did not pass is counted and answered Execute.
struct TBoxes {
  QStringList texts;
  int answer = QMessageBox::No;
  int checks = 0;
  int Run(QDialog& dialog) {
    if (dbv::app::test::IsScriptCheck(dialog)) {
      ++checks;
      return QDialog::Accepted;
    }
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) return QDialog::Rejected;
    texts << box->text();
    return box->icon() == QMessageBox::Question ? answer : int(QMessageBox::Ok);
  }
};

bool Coloured(const TFrameSQLStepByStep& view, int line, const QColor& text, const QColor& background) {
  const std::optional<TLineColours> colours = view.LineColours(line);
  return colours && colours->Text == text && colours->Background == background;
}

// A view shown on its own, its dialogs answered by `boxes`.
struct TShownView {
  dbv::app::test::TTestPrompts prompts;
  TFrameSQLStepByStep view;
  TBoxes boxes;
  explicit TShownView(const std::string& script) {
    prompts.onDialog = [this](QDialog& dialog) { return boxes.Run(dialog); };
    view.SetPrompts(&prompts);
    view.resize(700, 500);
    view.show();
    // Keys reach the view's commands in the active window, as the user's do.
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.SetText(dbv::LinesFromText(script));
    view.TextChanged();
    view.SetModified(false);
    view.Reset();
  }
  void Caret(int line) { view.Editor()->setCursorPosition(line - 1, 0); }
  std::vector<int> BatchLines() const {
    std::vector<int> lines;
    for (const dbv::TLineMark* mark : view.Document().BatchMarks) lines.push_back(mark->Line);
    return lines;
  }
};

// Batches, their lines: 1 begin, 4 create, 7-8 the failing pair (line 2 of it), 11 commit.
const char* const kFailingPairScript =
    "if (@@trancount = 0) begin transaction\n"  // 1
    "go\n"
    "\n"
    "create table t (a int)\n"  // 4
    "go\n"
    "\n"
    "alter table t add b int\n"  // 7
    "alter table t add c bad_type\n"  // 8
    "go\n"
    "\n"
    "while (@@trancount > 0) commit\n"  // 11
    "go\n";
const std::string kFailingPair = "alter table t add b int\r\nalter table t add c bad_type\r\n";
const QString kBadType = QStringLiteral("Line 2: Cannot find data type bad_type.");

nlohmann::json FailingPairBatches() {
  return {Ok("if (@@trancount = 0) begin transaction\r\n"), Ok("create table t (a int)\r\n"),
          Fails(kFailingPair, 2, "Cannot find data type bad_type."), Ok("while (@@trancount > 0) commit\r\n"),
          Ok("while (@@trancount > 0) rollback")};
}

class ExecutionViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dbv::app::test::ClearSettings(); }

  // A script built in the window: a batch-start mark (and picture) on the
  // first line of every batch, nothing else in the gutter; the window's F5
  // and F8 reach the view from anywhere; a breakpoint stops the run, a step
  // sends one batch, the next run the rest, each batch as split at its go
  // line; at the end the view's commands and the window's build and execute
  // commands are off.
  void BuiltScriptRunsBatchByBatchFromTheWindow() {
    dbv::app::test::TTestMainForm window(dbv::app::test::ExampleLiveConnections());
    TBoxes boxes;
    window.onDialog = [&boxes](QDialog& dialog) { return boxes.Run(dialog); };
    window.Chooser().Add(dbv::app::test::ExampleLiveChoice());
    QVERIFY(window.ConnectAndWait());
    window.BuildScript();
    TFrameSQLStepByStep& view = *window.ExecutionView();
    const dbv::Lines script = window.CurrentComparator()->SyncScript;
    const std::vector<std::string> expected = SplitAtGo(script);
    QVERIFY(expected.size() >= 4);

    // Batch marks where the first line of each batch is.
    std::vector<int> starts;
    bool inBatch = false;
    for (int line = 1; line <= static_cast<int>(script.size()); ++line) {
      const QString text = QString::fromStdString(script[static_cast<std::size_t>(line - 1)]).trimmed();
      if (text.compare(QStringLiteral("go"), Qt::CaseInsensitive) == 0) {
        inBatch = false;
      } else if (!inBatch && !text.isEmpty()) {
        starts.push_back(line);
        inBatch = true;
      }
    }
    std::vector<int> marked;
    for (const dbv::TLineMark* mark : view.Document().BatchMarks) marked.push_back(mark->Line);
    QVERIFY(marked == starts);
    for (int line = 1; line <= static_cast<int>(script.size()); ++line) {
      const bool start = std::find(starts.begin(), starts.end(), line) != starts.end();
      QCOMPARE(view.GutterPictures(line), start ? 1u : 0u);
    }

    TServer server;
    nlohmann::json batches = nlohmann::json::array();
    for (const std::string& text : expected) batches.push_back(Ok(text));
    START_SERVER(server, batches);
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A breakpoint before the third batch (F9 on its first line).
    view.Editor()->setCursorPosition(starts[2] - 1, 0);
    view.FocusEditor();
    QTest::keyClick(view.Editor(), Qt::Key_F9);
    QVERIFY(view.Document().FindMark(starts[2], dbv::mkBreakpoint) != nullptr);
    // F5 pressed on the tool bar's option button, away from the view.
    QRadioButton* elsewhere = window.OptionSetButton(false);
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    QTest::keyClick(elsewhere, Qt::Key_F5);
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(server.Sent() == std::vector<std::string>(expected.begin(), expected.begin() + 2));
    QCOMPARE(view.Engine().StopReason, dbv::srBreakpoint);
    QCOMPARE(view.Engine().CurrentBatch, 2);
    QVERIFY(Coloured(view, starts[2], Qt::white, kRed));  // the breakpoint's colour over the current batch's
    QCOMPARE(view.GutterPictures(starts[2]), (1u << 0) | (1u << 1) | (1u << 3));

    QTest::keyClick(elsewhere, Qt::Key_F8);

    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(server.Sent() == std::vector<std::string>(expected.begin(), expected.begin() + 3));
    QCOMPARE(view.Engine().CurrentBatch, 3);
    QVERIFY(Coloured(view, starts[3], Qt::white, kNavy));
    QCOMPARE(view.GutterPictures(starts[3]), (1u << 0) | (1u << 1));

    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(boxes.checks, 0);  // the built script passed the check before its first batch
    QTest::keyClick(elsewhere, Qt::Key_F5);
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(server.Sent() == expected);
    QCOMPARE(view.Engine().RunState, dbv::rsFinished);
    QCOMPARE(boxes.texts, QStringList{kFinished});
    for (V command : {V::Run, V::Step, V::ToggleBreakpoint, V::Pause, V::Terminate, V::GoToCurrentBatch})
      QVERIFY(!view.Command(command)->isEnabled());
    QVERIFY(!window.Action(dbv::app::TCommand::BuildScript)->isEnabled());
    QVERIFY(!window.Action(dbv::app::TCommand::Execute)->isEnabled());
    // Nothing runs twice: further keys send nothing.
    QTest::keyClick(elsewhere, Qt::Key_F5);
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QTest::keyClick(elsewhere, Qt::Key_F8);
    QVERIFY(server.Sent() == expected);
    QCOMPARE(boxes.texts.size(), 1);
  }

  // Toggle, enable or disable, disable all, enable all and clear all, from
  // the tool bar, the keys and the gutter; only batch starts take breakpoints.
  void BreakpointCommands() {
    TShownView shown("select 1\ngo\n\nselect 2\nfrom t\ngo\n\nselect 3\ngo\n");
    TFrameSQLStepByStep& view = shown.view;
    const auto kindAt = [&view](int line) {
      if (view.Document().FindMark(line, dbv::mkBreakpoint)) return 3;
      if (view.Document().FindMark(line, dbv::mkDisabledBreakpoint)) return 5;
      return 0;
    };
    QVERIFY(shown.BatchLines() == (std::vector<int>{1, 4, 8}));

    shown.Caret(5);  // inside a batch: no breakpoint
    view.Command(V::ToggleBreakpoint)->trigger();
    QCOMPARE(kindAt(5), 0);
    QVERIFY(!view.LineColours(5));

    shown.Caret(4);
    view.Command(V::ToggleBreakpoint)->trigger();
    QCOMPARE(kindAt(4), 3);
    QCOMPARE(view.GutterPictures(4), (1u << 0) | (1u << 4));  // not running: picture 4
    QVERIFY(Coloured(view, 4, Qt::white, kRed));
    view.Command(V::FlipBreakpoint)->trigger();
    QCOMPARE(kindAt(4), 5);
    QCOMPARE(view.GutterPictures(4), (1u << 0) | (1u << 5));
    QVERIFY(Coloured(view, 4, kRed, kLime));

    shown.Caret(8);
    QTest::keyClick(view.Editor(), Qt::Key_F9);
    QCOMPARE(kindAt(8), 3);
    view.Command(V::DisableBreakpoints)->trigger();
    QCOMPARE(kindAt(4), 5);
    QCOMPARE(kindAt(8), 5);
    view.Command(V::EnableBreakpoints)->trigger();
    QCOMPARE(kindAt(4), 3);
    QCOMPARE(kindAt(8), 3);
    QTest::keyClick(view.Editor(), Qt::Key_F9);  // caret still on line 8
    QCOMPARE(kindAt(8), 0);

    // A click in the gutter toggles the line clicked.
    const int lineHeight =
        static_cast<int>(view.Editor()->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    QTest::mouseClick(view.Editor()->viewport(), Qt::LeftButton, {}, QPoint(6, 7 * lineHeight + lineHeight / 2));
    QCOMPARE(kindAt(8), 3);

    QTest::keyClick(view.Editor(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(kindAt(4), 0);
    QCOMPARE(kindAt(8), 0);
    QVERIFY(view.Document().BreakpointMarks.empty());
  }

  // An edit that merges two batches: nothing changes until the text has been
  // left alone for the quiet period, then the scan merges them and the
  // breakpoint on the second batch becomes a disabled one.
  void MergingEditIsScannedAfterTheQuietPeriod() {
    TShownView shown("select 1\ngo\nselect 2\ngo\nselect 3\ngo\n");
    TFrameSQLStepByStep& view = shown.view;
    shown.Caret(3);
    view.ToggleBreakpointAtCaret();
    QVERIFY(view.Document().FindMark(3, dbv::mkBreakpoint) != nullptr);
    view.Editor()->setSelection(1, 0, 2, 0);
    view.Editor()->removeSelectedText();  // the go line after batch 1
    QVERIFY(view.ScanPending());
    QVERIFY(shown.BatchLines() == (std::vector<int>{1, 3, 5}));  // not scanned yet
    QTRY_VERIFY(!view.ScanPending());
    QVERIFY(shown.BatchLines() == (std::vector<int>{1, 4}));
    QVERIFY(view.Document().FindMark(2, dbv::mkDisabledBreakpoint) != nullptr);
    QVERIFY(Coloured(view, 2, kRed, kLime));
    // Enabling all breakpoints scans at once: the merged one stays disabled.
    view.Command(V::EnableBreakpoints)->trigger();
    QVERIFY(view.Document().FindMark(2, dbv::mkDisabledBreakpoint) != nullptr);
  }

  // An error inside the transaction, answered Yes: the rollback goes to the
  // server and the execution point returns to the transaction's batch.
  void ErrorInTransactionAnsweredRollback() {
    TServer server;
    START_SERVER(server, FailingPairBatches());
    TShownView shown(kFailingPairScript);
    TFrameSQLStepByStep& view = shown.view;
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    shown.boxes.answer = QMessageBox::Yes;
    view.Run();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QCOMPARE(shown.boxes.texts, (QStringList{Framed(kBadType) + kRollbackQuestion, kRolledBack}));
    QVERIFY(server.Sent() == (std::vector<std::string>{"if (@@trancount = 0) begin transaction\r\n",
                                                       "create table t (a int)\r\n", kFailingPair,
                                                       "while (@@trancount > 0) rollback"}));
    QCOMPARE(view.Engine().CurrentBatch, 0);
    QVERIFY(Coloured(view, 1, Qt::white, kNavy));
    QVERIFY(view.ErrorPane()->isVisibleTo(&view));
    QCOMPARE(view.ErrorPane()->toPlainText(), kBadType);
    QVERIFY(view.Command(V::Run)->isEnabled());
    QVERIFY(!view.Command(V::Pause)->isEnabled());
    // Emptying the pane hides it.
    view.ErrorPane()->clear();
    QVERIFY(!view.ErrorPane()->isVisibleTo(&view));
  }

  // Answered No: the point stays on the failing batch, its second line is
  // the error line (white on fuchsia) and the caret is on it; an edit takes
  // the error colour away; after fixing the script the run goes on from there.
  void ErrorInTransactionAnsweredStop() {
    TServer server;
    nlohmann::json batches = FailingPairBatches();
    batches.push_back(Ok("alter table t add b int\r\nalter table t add c int\r\n"));
    START_SERVER(server, batches);
    TShownView shown(kFailingPairScript);
    TFrameSQLStepByStep& view = shown.view;
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    shown.boxes.answer = QMessageBox::No;
    view.Run();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QCOMPARE(shown.boxes.texts, QStringList{Framed(kBadType) + kRollbackQuestion});
    QCOMPARE(view.Engine().CurrentBatch, 2);
    QCOMPARE(view.Engine().StopReason, dbv::srError);
    QVERIFY(Coloured(view, 8, Qt::white, kFuchsia));
    QVERIFY(Coloured(view, 7, Qt::white, kNavy));
    int line = 0;
    int index = 0;
    view.Editor()->getCursorPosition(&line, &index);
    QCOMPARE(line + 1, 8);
    QVERIFY(view.ErrorPane()->isVisibleTo(&view));

    view.Editor()->setSelection(7, 20, 7, 28);
    view.Editor()->replaceSelectedText(QStringLiteral("int"));
    QVERIFY(!view.LineColours(8) || view.LineColours(8)->Background != kFuchsia);
    view.Run();  // scans the edit first, then goes on from the failing batch
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QCOMPARE(view.Engine().RunState, dbv::rsFinished);
    const std::vector<std::string> sent = server.Sent();
    QVERIFY(std::vector<std::string>(sent.end() - 2, sent.end()) ==
            (std::vector<std::string>{"alter table t add b int\r\nalter table t add c int\r\n",
                                      "while (@@trancount > 0) commit\r\n"}));
    QCOMPARE(shown.boxes.texts.back(), kFinished);
  }

  // Terminate (Shift+F5) while a batch waits on the server: the server gets
  // the cancel, the run stops with the termination reported, no later batch
  // is sent, and the view is idle again. While the batch runs the window
  // handles its events, the editor is read-only and the window's commands
  // other than the views are off.
  void TerminateCancelsTheRunningBatch() {
    TServer server;
    START_SERVER(server, (nlohmann::json{Ok("print 1\r\n"),
                                         Replies("waitfor delay '00:00:30'\r\n", {{"delay", 30}}),
                                         Ok("print 2\r\n")}));
    dbv::app::test::TTestMainForm window(dbv::app::test::ExampleLiveConnections());
    dbv::app::test::ShowLiveScript(window);
    TBoxes boxes;
    window.onDialog = [&boxes](QDialog& dialog) { return boxes.Run(dialog); };
    TFrameSQLStepByStep& view = *window.ExecutionView();
    view.SetText({"print 1", "go", "waitfor delay '00:00:30'", "go", "print 2", "go"});
    view.TextChanged();
    view.Reset();
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));

    QStringList seenWhileRunning;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [&] {
      if (server.Sent().size() < 2 || !view.Executing()) return;
      poll.stop();
      seenWhileRunning << view.StatusPanel(2)->text();
      seenWhileRunning << (window.Action(dbv::app::TCommand::Options)->isEnabled() ? "options on" : "options off");
      seenWhileRunning << (view.Command(V::Terminate)->isEnabled() ? "terminate on" : "terminate off");
      QTest::keyClick(view.Editor(), Qt::Key_F5, Qt::ShiftModifier);
    });
    poll.start(20);
    view.Run();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QCOMPARE(seenWhileRunning, (QStringList{QStringLiteral("ReadOnly"), QStringLiteral("options off"),
                                            QStringLiteral("terminate on")}));
    QCOMPARE(boxes.checks, 1);  // the script typed in does not make the target equal to the source
    QCOMPARE(server.Attentions(), std::size_t{1});
    QVERIFY(server.Sent() == (std::vector<std::string>{"print 1\r\n", "waitfor delay '00:00:30'\r\n"}));
    QCOMPARE(boxes.texts, QStringList{Framed(QStringLiteral("Execution terminated by the user")) + kOutside});
    QCOMPARE(view.Engine().StopReason, dbv::srTerminated);
    QCOMPARE(view.Engine().CurrentBatch, 1);
    QVERIFY(!view.Executing());
    QVERIFY(view.Command(V::Run)->isEnabled());
    QCOMPARE(view.StatusPanel(2)->text(), QStringLiteral("Insert"));
    QVERIFY(window.Action(dbv::app::TCommand::Options)->isEnabled());
    QVERIFY(Coloured(view, 3, Qt::white, kFuchsia));
  }

  // Pause pressed while a batch waits on the server: that batch ends, no
  // later one is sent, the run stops with the pause down and disabled and
  // Run enabled; Run releases the pause and sends the rest.
  void PauseStopsTheRunAfterTheRunningBatch() {
    TServer server;
    START_SERVER(server, (nlohmann::json{Ok("print 1\r\n"), Replies("waitfor delay '00:00:01'\r\n", {{"delay", 1}}),
                                         Ok("print 2\r\n"), Ok("print 3\r\n")}));
    TShownView shown("print 1\ngo\nwaitfor delay '00:00:01'\ngo\nprint 2\ngo\nprint 3\ngo\n");
    TFrameSQLStepByStep& view = shown.view;
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    bool pausedWhileRunning = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &poll, [&] {
      if (server.Sent().size() < 2 || !view.Executing()) return;
      poll.stop();
      pausedWhileRunning = view.Command(V::Pause)->isEnabled();
      view.Command(V::Pause)->trigger();
    });
    poll.start(20);
    view.Run();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(pausedWhileRunning);
    QVERIFY(server.Sent() == (std::vector<std::string>{"print 1\r\n", "waitfor delay '00:00:01'\r\n"}));
    QCOMPARE(view.Engine().CurrentBatch, 2);
    QVERIFY(view.Engine().RunState != dbv::rsFinished);
    QVERIFY(view.Command(V::Pause)->isChecked());
    QVERIFY(!view.Command(V::Pause)->isEnabled());
    QVERIFY(view.Command(V::Run)->isEnabled());
    QVERIFY(shown.boxes.texts.isEmpty());

    view.Run();

    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(!view.Command(V::Pause)->isChecked());
    QVERIFY(server.Sent() == (std::vector<std::string>{"print 1\r\n", "waitfor delay '00:00:01'\r\n", "print 2\r\n",
                                                       "print 3\r\n"}));
    QCOMPARE(view.Engine().RunState, dbv::rsFinished);
    QCOMPARE(shown.boxes.texts, QStringList{kFinished});
  }

  // The server drops the connection during a batch: that batch's error,
  // reported outside the transaction; the view stays usable.
  void LostConnectionIsTheBatchsError() {
    TServer server;
    START_SERVER(server, (nlohmann::json{Ok("print 1\r\n"), Replies("print 2\r\n", {{"disconnect", true}})}));
    TShownView shown("print 1\ngo\nprint 2\ngo\nprint 3\ngo\n");
    TFrameSQLStepByStep& view = shown.view;
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    view.Run();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QCOMPARE(shown.boxes.texts.size(), 1);
    QVERIFY2(shown.boxes.texts[0].contains(QStringLiteral("Lost the connection to server")) &&
                 shown.boxes.texts[0].endsWith(kOutside),
             qPrintable(shown.boxes.texts[0]));
    QCOMPARE(view.Engine().CurrentBatch, 1);
    QVERIFY(!view.Executing());
    view.Run();  // the connection is closed now: the same batch fails again, nothing else is sent
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(server.Sent() == (std::vector<std::string>{"print 1\r\n", "print 2\r\n"}));
    QCOMPARE(view.Engine().CurrentBatch, 1);
  }

  // A run or step from the script's beginning waits for the start check,
  // the editor read-only and run and step off meanwhile; a refusal sends
  // nothing, a consent starts the command; going on after a stop is not
  // checked again.
  void StartCheckComesBeforeTheFirstBatch() {
    TServer server;
    START_SERVER(server, (nlohmann::json{Ok("print 1\r\n"), Ok("print 2\r\n")}));
    TShownView shown("print 1\ngo\nprint 2\ngo\n");
    TFrameSQLStepByStep& view = shown.view;
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    std::vector<std::function<void(bool)>> asked;
    view.SetStartCheck([&asked](std::function<void(bool)> answer) { asked.push_back(std::move(answer)); });

    view.Run();
    QCOMPARE(asked.size(), std::size_t{1});
    QVERIFY(view.Checking());
    QVERIFY(view.Editor()->isReadOnly());
    QVERIFY(!view.Command(V::Run)->isEnabled());
    QVERIFY(!view.Command(V::Step)->isEnabled());
    view.Step();
    QCOMPARE(asked.size(), std::size_t{1});
    asked[0](false);
    QVERIFY(!view.Checking());
    QVERIFY(!view.Editor()->isReadOnly());
    QVERIFY(view.Command(V::Run)->isEnabled());
    QVERIFY(!view.Executing());
    QVERIFY(server.Sent().empty());

    view.Step();
    QCOMPARE(asked.size(), std::size_t{2});
    asked[1](true);
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(server.Sent() == std::vector<std::string>{"print 1\r\n"});
    asked[1](true);  // a late second answer starts nothing
    view.Run();
    QCOMPARE(asked.size(), std::size_t{2});
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(server.Sent() == (std::vector<std::string>{"print 1\r\n", "print 2\r\n"}));
    QCOMPARE(shown.boxes.texts, QStringList{kFinished});
  }

  // The tool bar as the view starts: every button in its order, separators
  // between the groups, open hidden, pause a check button and off,
  // terminate off, the rest on.
  void ToolBarInOrderWithStartStates() {
    TFrameSQLStepByStep view;
    auto* bar = view.findChild<QToolBar*>(QStringLiteral("ExecutionToolBar"));
    QVERIFY(bar != nullptr);
    QStringList seen;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) {
        seen << QStringLiteral("|");
        continue;
      }
      QString state = action->isVisible() ? (action->isEnabled() ? "on" : "off") : "hidden";
      if (action->isCheckable()) state += action->isChecked() ? " down" : " up";
      for (V command : {V::Save, V::Open, V::Run, V::ToggleBreakpoint, V::ClearBreakpoints, V::FlipBreakpoint,
                        V::DisableBreakpoints, V::EnableBreakpoints, V::Step, V::Pause, V::Terminate,
                        V::GoToCurrentBatch})
        if (view.Command(command) == action) seen << QString::number(int(command)) + QLatin1Char(' ') + state;
    }
    const QStringList expected = {
        QString::number(int(V::Save)) + " on", QString::number(int(V::Open)) + " hidden", "|",
        QString::number(int(V::Run)) + " on", QString::number(int(V::ToggleBreakpoint)) + " on",
        QString::number(int(V::ClearBreakpoints)) + " on", QString::number(int(V::FlipBreakpoint)) + " on",
        QString::number(int(V::DisableBreakpoints)) + " on", QString::number(int(V::EnableBreakpoints)) + " on", "|",
        QString::number(int(V::Step)) + " on", QString::number(int(V::Pause)) + " off up",
        QString::number(int(V::Terminate)) + " off", "|", QString::number(int(V::GoToCurrentBatch)) + " on"};
    QCOMPARE(seen, expected);
  }

  // The editor font chosen with the command is the next window's.
  void EditorFontIsKeptInTheSettings() {
    QFont chosen;
    QFont taken;
    {
      dbv::app::test::TTestMainForm window;
      chosen = window.ExecutionView()->EditorFont();
      chosen.setPointSize(chosen.pointSize() + 4);
      window.onDialog = [&chosen](QDialog& dialog) {
        auto& fonts = dynamic_cast<QFontDialog&>(dialog);
        fonts.setCurrentFont(chosen);
        fonts.accept();
        return int(QDialog::Accepted);
      };
      window.Action(dbv::app::TCommand::EditorFont)->trigger();
      taken = window.ExecutionView()->EditorFont();
      QCOMPARE(taken.pointSize(), chosen.pointSize());
      window.SaveSettings();
    }
    dbv::app::test::TTestMainForm window;
    QCOMPARE(window.ExecutionView()->EditorFont().family(), taken.family());
    QCOMPARE(window.ExecutionView()->EditorFont().pointSize(), chosen.pointSize());
  }

  // Caret line, position in the batch and column; modified; insert,
  // overwrite.
  void StatusPanels() {
    TShownView shown("\nselect 1\ngo\n\nselect 2\nfrom t\nwhere a = 1\ngo\n");
    TFrameSQLStepByStep& view = shown.view;
    QCOMPARE(view.StatusPanel(1)->text(), QString());
    QCOMPARE(view.StatusPanel(2)->text(), QStringLiteral("Insert"));
    view.Editor()->setCursorPosition(4, 3);
    QTRY_COMPARE(view.StatusPanel(0)->text(), QStringLiteral("     5 [1]:  4"));
    view.Editor()->setCursorPosition(6, 0);
    QTRY_COMPARE(view.StatusPanel(0)->text(), QStringLiteral("     7 [3]:  1"));
    view.Editor()->setCursorPosition(0, 0);
    QTRY_COMPARE(view.StatusPanel(0)->text(), QStringLiteral("     1 [2]:  1"));
    view.Editor()->setFocus();
    QTest::keyClick(view.Editor(), Qt::Key_X);
    QCOMPARE(view.StatusPanel(1)->text(), QStringLiteral("Modified"));
    QTest::keyClick(view.Editor(), Qt::Key_Insert);
    QCOMPARE(view.StatusPanel(2)->text(), QStringLiteral("Overwrite"));
    QTest::keyClick(view.Editor(), Qt::Key_Insert);
    QCOMPARE(view.StatusPanel(2)->text(), QStringLiteral("Insert"));
  }
};

}  // namespace

DBV_APP_TEST(ExecutionViewTest);

#include "execution_view_test.moc"
