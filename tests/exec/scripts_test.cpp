/*
 * Tests the script engine over a scripted connection that records each batch sent and fails
 * batches chosen by text. Loading and scanning a script builds its batches. Run and StepCommand
 * send batches from CurrentBatch and stop on breakpoints, errors, pause or termination. An error
 * inside the transaction opened by a begin batch asks the host whether to roll back: yes rolls
 * back and returns to that batch, no keeps the point on the failing batch. After the commit batch,
 * errors are only reported.
 */
#include "exec/scripts.h"

#include <gtest/gtest.h>

#include "transaction_script.h"

#include <functional>
#include <string>
#include <vector>

#include "exec/batch_scanner.h"
#include "support/scripted_connection.h"

namespace dbv {
namespace {

using testing::ScriptedConnection;

// Host that records every callback. By default it answers no to the rollback question and never
// reports pause. onBatchExecuted lets a test act between two batches.
class RecordingHost : public TExecutionHost {
 public:
  bool answerYes = false;
  bool pause = false;
  std::function<void(int)> onBatchExecuted;
  std::vector<std::string> questions, errors, infos, panes;
  std::vector<int> carets, executed;
  int finished = 0;

  void ShowErrorPane(const std::string& message) override { panes.push_back(message); }
  bool ConfirmRollback(const std::string& text) override {
    questions.push_back(text);
    return answerYes;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInformation(const std::string& text) override { infos.push_back(text); }
  void MoveCaret(int line) override { carets.push_back(line); }
  bool PauseDown() override { return pause; }
  void BatchExecuted(int index, const TExecutionResultRec&) override {
    executed.push_back(index);
    if (onBatchExecuted) onBatchExecuted(index);
  }
  void ScriptFinished() override { ++finished; }
};


struct EngineFixture : ::testing::Test {
  TScriptDocument document;
  RecordingHost host;
  ScriptedConnection connection;
  TScripts scripts{document, host};

  // SetConnection comes after LoadScript and ScanScript, and a fixture reloads the same way to
  // start a fresh script.
  void Load(const std::string& text) {
    scripts.LoadScript(text);
    ASSERT_TRUE(ScanScript(document));
    scripts.SetConnection(&connection);
  }
  std::vector<std::string> FirstLines() const {
    std::vector<std::string> lines;
    // Only each batch's first line is kept, so expectations can name batches by their opening
    // statement.
    for (const auto& batch : connection.Batches) lines.push_back(batch.substr(0, batch.find("\r\n")));
    return lines;
  }
};

TEST_F(EngineFixture, BatchTextRunsToTheNextMarkWithCrLf) {
  Load("select 1\nselect 2\ngo\n\nselect 3\n");
  EXPECT_EQ(scripts.BatchCount(), 2);
  EXPECT_EQ(scripts.BatchText(0), "select 1\r\nselect 2\r\n");
  EXPECT_EQ(scripts.BatchText(1), "select 3\r\n");
  // An index outside the batches yields print '0', and BatchLine gives -1 for it.
  EXPECT_EQ(scripts.BatchText(2), "print '0'");
  EXPECT_EQ(scripts.BatchText(-1), "print '0'");
  EXPECT_EQ(scripts.BatchLine(1), 5);
  EXPECT_EQ(scripts.BatchLine(2), -1);
}

TEST_F(EngineFixture, DisabledBreakpointInsideAMergedBatchDoesNotCutItsText) {
  Load("select 1\ngo\nselect 2\nselect 3\ngo\n");
  ASSERT_TRUE(document.ToggleBreakpoint(3));
  document.ReplaceLines(2, 1, {"-- merged"});
  ASSERT_TRUE(ScanScript(document));
  ASSERT_NE(document.FindMark(3, mkDisabledBreakpoint), nullptr);
  // The disabled mark does not end the batch text, so one batch of four lines is sent.
  EXPECT_EQ(scripts.BatchText(0), "select 1\r\n-- merged\r\nselect 2\r\nselect 3\r\n");
  scripts.Run();
  EXPECT_EQ(connection.Batches, (std::vector<std::string>{"select 1\r\n-- merged\r\nselect 2\r\nselect 3\r\n"}));
}

TEST_F(EngineFixture, ScriptWithoutGoRunsPrintZeroOnceAndFinishes) {
  Load("select 1\n");
  scripts.Run();
  // With no go line there is no batch to take text from, so the run sends print '0' once and then
  // reports success.
  EXPECT_EQ(connection.Batches, (std::vector<std::string>{"print '0'"}));
  EXPECT_EQ(scripts.RunState, rsFinished);
  EXPECT_EQ(host.infos, (std::vector<std::string>{"Synchronization script executed successfully."}));
  // The connection records the timeout it was given for each batch: 65535 for the only batch here.
  EXPECT_EQ(connection.TimeoutsSeen, (std::vector<int>{65535}));
}

TEST_F(EngineFixture, BreakpointOnTheFirstBatchIsPassedOverByRunAndStep) {
  Load("select 1\ngo\nselect 2\ngo\n");
  ASSERT_TRUE(document.ToggleBreakpoint(1));
  // Run starts at the breakpoint's own batch, so that breakpoint does not stop it.
  scripts.Run();
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"select 1", "select 2"}));
  EXPECT_EQ(scripts.RunState, rsFinished);

  connection.Batches.clear();
  Load("select 1\ngo\nselect 2\ngo\n");
  ASSERT_TRUE(document.ToggleBreakpoint(1));
  // A step sends exactly one batch, batch 0, even though it has a breakpoint, and leaves the point
  // on batch 1.
  scripts.StepCommand();
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"select 1"}));
  EXPECT_EQ(scripts.CurrentBatch, 1);
}

TEST_F(EngineFixture, BreakpointOnALaterBatchStopsTheRunBeforeIt) {
  Load("select 1\ngo\nselect 2\ngo\nselect 3\ngo\n");
  ASSERT_TRUE(document.ToggleBreakpoint(3));
  scripts.Run();
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"select 1"}));
  EXPECT_TRUE(scripts.LastResult().AtBreakpoint);
  EXPECT_EQ(scripts.RunState, rsStopped);
  EXPECT_EQ(scripts.StopReason, srBreakpoint);
  EXPECT_EQ(scripts.CurrentBatch, 1);
  EXPECT_TRUE(host.infos.empty());

  scripts.Run();  // goes on from the breakpoint
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"select 1", "select 2", "select 3"}));
  EXPECT_EQ(scripts.RunState, rsFinished);
  EXPECT_EQ(host.infos.size(), 1u);
}

TEST_F(EngineFixture, ErrorInTransactionRollsBackToTheBeginningBatchAndASecondRunCompletes) {
  Load(testing::kTransactionScript);
  connection.FailOn("bad_type", "Line 1: Column or parameter #2: Cannot find data type bad_type.", true);
  host.answerYes = true;
  scripts.Run();

  // After a rollback the engine still counts itself inside the transaction, because the point is
  // back on the begin batch.
  EXPECT_TRUE(scripts.InTransaction);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0],
            "Execution stopped due to:\r\n________________________________________________\r\n\r\n"
            "Line 1: Column or parameter #2: Cannot find data type bad_type.\r\n"
            "________________________________________________\r\n\r\n"
            "Script execution terminated! You have the opportunity to manually change the script (by clicking "
            "the 'No' button).\r\n\r\n\tNOTIFICATION: improper changes might harm your database!\r\n\r\n"
            "Do you want to issue the rollback without manually changing the script?");
  EXPECT_EQ(connection.Batches.back(), "while (@@trancount > 0) rollback");
  EXPECT_TRUE(scripts.LastResult().RolledBack);
  EXPECT_EQ(host.infos, (std::vector<std::string>{
                            "Rollback issued. Execution point returned to the beginning of transaction."}));
  EXPECT_EQ(scripts.CurrentBatch, 0);
  EXPECT_EQ(scripts.RunState, rsStopped);
  EXPECT_EQ(host.carets.back(), 10) << "the caret shows the failing line";

  connection.Batches.clear();
  // The unchanged bad_type batch goes through this time, and the commit batch ends the
  // transaction, leaving TranCount at 0.
  scripts.Run();
  EXPECT_EQ(scripts.RunState, rsFinished);
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"if (@@trancount = 0) begin transaction", "setuser",
                                                    "create table t (a int)", "alter table t add b bad_type",
                                                    "while (@@trancount > 0) commit"}));
  EXPECT_EQ(connection.TranCount, 0);
  EXPECT_FALSE(scripts.InTransaction);
  EXPECT_EQ(host.infos.back(), "Synchronization script executed successfully.");
}

TEST_F(EngineFixture, AnsweringNoKeepsThePointOnTheFailingBatch) {
  Load(testing::kTransactionScript);
  connection.FailOn("bad_type", "Cannot find data type bad_type.");
  scripts.Run();
  EXPECT_EQ(host.questions.size(), 1u);
  // Answering no sends nothing and leaves the point on batch 3, the failing alter.
  EXPECT_EQ(scripts.CurrentBatch, 3);
  EXPECT_EQ(connection.CountBatchesContaining("rollback"), 0);
  EXPECT_FALSE(scripts.LastResult().RolledBack);

  // The user edits the failing line and goes on from the same batch.
  document.ReplaceLines(10, 1, {"alter table t add b int"});
  ASSERT_TRUE(ScanScript(document));
  connection.Batches.clear();
  scripts.Run();
  // After the edit and rescan, Run goes on from batch 3 and does not repeat the batches already
  // sent.
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"alter table t add b int", "while (@@trancount > 0) commit"}));
  EXPECT_EQ(scripts.RunState, rsFinished);
}

TEST_F(EngineFixture, ErrorAfterTheCommitBlockIsReportedOutsideTheTransaction) {
  Load(std::string(testing::kTransactionScript) + "select * from missing\ngo\n");
  connection.FailOn("missing", "Invalid object name 'missing'.");
  host.answerYes = true;
  scripts.Run();
  EXPECT_FALSE(scripts.InTransaction);
  // Batch 4 is the commit loop. The failing select after it is batch 5, where the point stays.
  EXPECT_EQ(scripts.CommitBatch, 4);
  EXPECT_TRUE(host.questions.empty());
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0],
            "Execution stopped due to:\r\n________________________________________________\r\n\r\n"
            "Invalid object name 'missing'.\r\n________________________________________________\r\n\r\n"
            "NOTIFICATION: Error ocurred outside the transaction!");
  EXPECT_EQ(connection.CountBatchesContaining("rollback"), 0);
  EXPECT_EQ(scripts.CurrentBatch, 5);
  // The error pane gets the bare message, while ShowError gets the framed text with the
  // notification.
  EXPECT_EQ(host.panes, (std::vector<std::string>{"Invalid object name 'missing'."}));
}

TEST_F(EngineFixture, LineNumberOfTheErrorCountsFromTheBatchStart) {
  Load("select 1\ngo\n\n"
       "declare @a int\n"  // 4: batch 1 starts here
       "set @a = 1\nset @a = 2\nset @a = 3\nset @a = 4\nset @a = 5\n"
       "select x\n"  // 10: seventh line of the batch
       "go\n");
  connection.FailOn("select x", "Line 7: Incorrect syntax near 'x'.");
  scripts.Run();
  EXPECT_EQ(scripts.ErrorLineInBatch, 7);
  EXPECT_EQ(scripts.ErrorLine, 10);
  EXPECT_EQ(host.carets.back(), 10);
  EXPECT_EQ(scripts.StopReason, srError);
  EXPECT_EQ(scripts.RunState, rsStopped);

  connection.Rules.clear();
  connection.FailOn("select x", "Incorrect syntax near 'x'.");
  // Without a "Line N:" prefix the line within the batch defaults to 1, so the caret goes to the
  // batch's first line, 4. The step resends the failing batch.
  scripts.StepCommand();
  EXPECT_EQ(scripts.ErrorLineInBatch, 1);
  EXPECT_EQ(scripts.ErrorLine, 4);
}

TEST(ErrorLineInBatchOf, ReadsTheNumberBeforeTheFirstColon) {
  // Only a message that starts with "Line", a positive number that fits and a colon yields that
  // number. Every other form, including lower case, a prefix before it, no colon or overflow,
  // gives 1.
  const std::pair<const char*, int> cases[] = {
      {"Line 7: Incorrect syntax near 'x'.", 7},
      {"Line 12:x", 12},
      {"Line 0: zero", 1},
      {"Line -3: negative", 1},
      {"Line x: not a number", 1},
      {"Line 7 no colon", 1},
      {"line 7: lower case", 1},
      {"Msg 102, Line 7: elsewhere", 1},
      {"Line 99999999999: too big", 1},
      {"", 1},
  };
  for (const auto& [message, line] : cases) EXPECT_EQ(ErrorLineInBatchOf(message), line) << message;
}

TEST(TransactionEffect, BeginsAndEndsAtTheVeryStartAfterCommentsAndBlanks) {
  struct Case {
    const char* text;
    bool begins;
    bool ends;
  };
  // A batch begins or ends the transaction only when the matching statement is the first thing
  // after leading comments and blank space. A statement after other code or inside a string counts
  // as neither, and so does a bare COMMIT.
  const Case cases[] = {
      {"if (@@trancount = 0) begin transaction\r\n", true, false},
      {"/* opening */\r\nif  (@@trancount = 0)\tbegin transaction\r\n", true, false},
      {"begin tran\r\n", true, false},
      {"-- note\r\nbegin transaction mine\r\n", true, false},
      {"while (@@trancount > 0) commit\r\n", false, true},
      {"commit tran\r\n", false, true},
      {"COMMIT\r\n", false, false},
      {"select 1\r\nbegin tran\r\n", false, false},
      {"print 'commit'\r\n", false, false},
  };
  for (const Case& c : cases) {
    const TTransactionEffect effect = TransactionEffect(c.text);
    EXPECT_EQ(effect.Begins, c.begins) << c.text;
    EXPECT_EQ(effect.Ends, c.ends) << c.text;
  }
}

TEST_F(EngineFixture, SteppingThroughTheLastBatchFinishesOnce) {
  Load("select 1\ngo\nselect 2\ngo\n");
  scripts.StepCommand();
  EXPECT_EQ(scripts.RunState, rsStopped);
  EXPECT_TRUE(host.infos.empty());
  scripts.StepCommand();
  EXPECT_EQ(scripts.RunState, rsFinished);
  EXPECT_EQ(host.infos, (std::vector<std::string>{"Synchronization script executed successfully."}));
  EXPECT_EQ(host.finished, 1);
  // After the end, step, run and terminate send nothing and add no second success message.
  scripts.StepCommand();
  scripts.Run();
  scripts.Terminate();
  EXPECT_EQ(connection.Batches.size(), 2u) << "nothing runs after the end";
  EXPECT_EQ(host.infos.size(), 1u);

  // Loading a new script resets the finished state, so stepping sends its batch.
  Load("select 3\ngo\n");
  scripts.StepCommand();
  EXPECT_EQ(connection.Batches.size(), 3u) << "a new script runs again";
}

TEST_F(EngineFixture, TerminateWhileStoppedReportsAtOnce) {
  Load(testing::kTransactionScript);
  ASSERT_TRUE(document.ToggleBreakpoint(7));
  scripts.Run();
  ASSERT_EQ(scripts.StopReason, srBreakpoint);
  host.answerYes = true;
  // While the run is stopped, Terminate asks the rollback question at once. The yes answer rolls
  // back, returns to batch 0, and clears the pending request.
  scripts.Terminate();
  EXPECT_EQ(scripts.StopReason, srTerminated);
  EXPECT_EQ(scripts.RunState, rsStopped);
  EXPECT_FALSE(scripts.TerminationRequested());
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_NE(host.questions[0].find("\r\n\r\nExecution terminated by the user\r\n"), std::string::npos);
  EXPECT_EQ(connection.Batches.back(), "while (@@trancount > 0) rollback");
  EXPECT_EQ(scripts.CurrentBatch, 0);
}

// The click reaches the window just before batch 2 is sent: batch 2 is not sent.
TEST_F(EngineFixture, TerminateDuringARunStopsBeforeTheNextBatch) {
  Load("select 1\ngo\nselect 2\ngo\nselect 3\ngo\n");
  host.onBatchExecuted = [this](int index) {
    // A termination requested between batches is honoured before the next send, without cancelling
    // anything on the connection.
    if (index == 0) scripts.Terminate();  // clicked after batch 1, before batch 2 is sent
  };
  scripts.Run();
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"select 1"}));
  EXPECT_EQ(connection.Cancels, 0) << "nothing was running to cancel";
  EXPECT_EQ(scripts.StopReason, srTerminated);
  EXPECT_EQ(scripts.RunState, rsStopped);
  EXPECT_EQ(scripts.CurrentBatch, 1);
  // Batch 0 ran outside any transaction, so the termination is shown as an error rather than asked
  // as a rollback question.
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_NE(host.errors[0].find("Execution terminated by the user"), std::string::npos);
  // The next run starts with batch 2, once.
  host.onBatchExecuted = nullptr;
  scripts.Run();
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"select 1", "select 2", "select 3"}));
}

// The click reaches the window while batch 2 runs: the batch is cancelled on
// the connection and the failure is reported as the termination, with the
// rollback question inside the transaction; nothing is sent twice.
TEST_F(EngineFixture, TerminateWhileABatchRunsCancelsItOnTheConnection) {
  Load(testing::kTransactionScript);
  connection.WhileExecuting = [this](std::string_view sql) {
    // Terminate is called while the create table batch is still executing, which makes the engine
    // cancel it on the connection.
    if (sql.find("create table") != std::string_view::npos) scripts.Terminate();
  };
  host.answerYes = false;
  scripts.Run();
  EXPECT_EQ(connection.Cancels, 1);
  EXPECT_EQ(FirstLines(), (std::vector<std::string>{"if (@@trancount = 0) begin transaction", "setuser",
                                                    "create table t (a int)"}));
  EXPECT_EQ(scripts.StopReason, srTerminated);
  EXPECT_EQ(scripts.RunState, rsStopped);
  EXPECT_FALSE(scripts.TerminationRequested());
  EXPECT_EQ(scripts.LastResult().ErrorMessage, "Execution terminated by the user");
  EXPECT_EQ(scripts.ErrorLine, 7);
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_NE(host.questions[0].find("\r\n\r\nExecution terminated by the user\r\n"), std::string::npos);
  // Answered No: the point stays on the cancelled batch, which the next step sends again.
  EXPECT_EQ(scripts.CurrentBatch, 2);
  connection.WhileExecuting = nullptr;
  scripts.StepCommand();
  // The resent create table makes the count two, and the point moves on to batch 3.
  EXPECT_EQ(connection.CountBatchesContaining("create table"), 2);
  EXPECT_EQ(scripts.CurrentBatch, 3);
}

TEST_F(EngineFixture, PauseStopsAfterTheCurrentBatch) {
  Load("select 1\ngo\nselect 2\ngo\n");
  host.pause = true;
  // PauseDown is checked after each batch: with it held, the run stops after the first one.
  scripts.Run();
  EXPECT_EQ(connection.Batches.size(), 1u);
  EXPECT_EQ(scripts.RunState, rsStopped);
  host.pause = false;
  scripts.Run();
  EXPECT_EQ(connection.Batches.size(), 2u);
  EXPECT_EQ(scripts.RunState, rsFinished);
}

TEST_F(EngineFixture, LostConnectionIsTheBatchsErrorAndRollbackFailureKeepsThePoint) {
  Load(testing::kTransactionScript);
  // This rule fails create table with a lost link. The rollback is then attempted on the dropped
  // connection and fails, so the point stays on batch 2 and no rollback information is shown.
  connection.Rules.push_back({"create table", "Communication link failure", false, true});
  host.answerYes = true;
  scripts.Run();
  EXPECT_EQ(scripts.LastResult().ErrorMessage, "Communication link failure");
  EXPECT_EQ(scripts.StopReason, srError);
  EXPECT_FALSE(scripts.LastResult().RolledBack);
  EXPECT_EQ(scripts.CurrentBatch, 2) << "the rollback could not be sent";
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Rollback failed:\r\nExecute: the connection is not open");
  EXPECT_TRUE(host.infos.empty());
}

TEST_F(EngineFixture, WithoutConnectionEveryBatchFailsWithoutThrowing) {
  Load("select 1\ngo\n");
  scripts.SetConnection(nullptr);
  // With no connection, every batch fails with a fixed message instead of throwing, and the run
  // stops.
  EXPECT_NO_THROW(scripts.Run());
  EXPECT_EQ(scripts.LastResult().ErrorMessage, "no connection to the target database");
  EXPECT_EQ(scripts.RunState, rsStopped);
}

}  // namespace
}  // namespace dbv
