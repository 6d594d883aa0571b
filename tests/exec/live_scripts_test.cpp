// The engine over the live connection against the TDS test server: the
// server answers each batch by its exact text, with errors where the fixture
// says, and logs what it received.
#include <gtest/gtest.h>

#include "transaction_script.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "db/connection_string.h"
#include "db/odbc_connection.h"
#include "exec/batch_scanner.h"
#include "exec/scripts.h"
#include "reader/database.h"
#include "support/tds_test_server.h"

namespace dbv {
namespace {

using testing::TdsTestServer;

// Host that records every question, error and information text. It answers the rollback question
// with answerYes, so a test can choose whether a rollback is sent.
class AnsweringHost : public TExecutionHost {
 public:
  bool answerYes = true;
  std::vector<std::string> questions, errors, infos;
  bool ConfirmRollback(const std::string& text) override {
    questions.push_back(text);
    return answerYes;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void ShowInformation(const std::string& text) override { infos.push_back(text); }
};

// Fixture entry for a batch the server accepts with no replies. The sql must equal the batch text
// exactly, CRLF included.
nlohmann::json Ok(const std::string& sql) { return {{"sql", sql}, {"replies", nlohmann::json::array()}}; }

// Fixture entry whose reply is a server error with number 102, severity 15 and the given line
// within the batch. The engine later shows this as "Line N: message".
nlohmann::json Fails(const std::string& sql, int line, const std::string& message) {
  return {{"sql", sql},
          {"replies", {{{"error", {{"number", 102}, {"severity", 15}, {"line", line}, {"message", message}}}}}}};
}


class LiveScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server runs under python3; without it the whole fixture is skipped rather than failed.
    if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
    // One fixture serves every test: the transaction script's batches, the unknown-table and
    // seven-line batches, and print 1 to 4. The server drops the connection when it receives print
    // 4.
    nlohmann::json fixture = {
        {"version", "7.1"},
        {"batches",
         {Ok("if (@@trancount = 0) begin transaction\r\n"), Ok("setuser\r\n"), Ok("create table t (a int)\r\n"),
          Fails("alter table t add b bad_type\r\n", 1, "Column or parameter #2: Cannot find data type bad_type."),
          Ok("alter table t add b int\r\n"), Ok("while (@@trancount > 0) commit\r\n"),
          Ok("while (@@trancount > 0) rollback"), Fails("select * from missing\r\n", 1, "Invalid object name 'missing'."),
          Fails("declare @a int\r\nset @a = 1\r\nset @a = 2\r\nset @a = 3\r\nset @a = 4\r\nset @a = 5\r\nselect x\r\n", 7,
                "Incorrect syntax near 'x'."),
          Ok("print 1\r\n"), Ok("print 2\r\n"), Ok("print 3\r\n"),
          {{"sql", "print 4\r\n"}, {"replies", {{{"disconnect", true}}}}}}}};
    // Start returns an empty string on success, otherwise the reason it failed.
    ASSERT_EQ(server_.Start(fixture.dump()), "");
    OpenServerConnection(connection_, "[" + server_.DataSource() + "]", "master", "sa", "pw", false);
    scripts_.SetConnection(&connection_);
  }

  void Load(const std::string& text) {
    scripts_.LoadScript(text);
    // Rescanning after loading builds the batch marks that BatchText, breakpoints and runs rely
    // on.
    ASSERT_TRUE(ScanScript(document_));
  }
  // The batches the script sent (the login's own statements left out).
  std::vector<std::string> ScriptBatches() const {
    std::vector<std::string> sent;
    for (const std::string& batch : server_.Batches())
      if (batch.find("\r\n") != std::string::npos || batch.find("rollback") != std::string::npos)
        sent.push_back(batch.substr(0, batch.find("\r\n")));
    return sent;
  }

  TdsTestServer server_;
  TOdbcConnection connection_;
  TScriptDocument document_;
  AnsweringHost host_;
  TScripts scripts_{document_, host_};
};

TEST_F(LiveScriptsTest, BreakpointsOnTheFirstAndALaterBatch) {
  Load("print 1\ngo\nprint 2\ngo\nprint 3\ngo\n");
  ASSERT_TRUE(document_.ToggleBreakpoint(1));
  ASSERT_TRUE(document_.ToggleBreakpoint(5));
  scripts_.Run();
  EXPECT_EQ(ScriptBatches(), (std::vector<std::string>{"print 1", "print 2"}));
  EXPECT_EQ(scripts_.StopReason, srBreakpoint);
  EXPECT_EQ(scripts_.CurrentBatch, 2);
  scripts_.Run();
  EXPECT_EQ(ScriptBatches(), (std::vector<std::string>{"print 1", "print 2", "print 3"}));
  EXPECT_EQ(scripts_.RunState, rsFinished);
  EXPECT_EQ(host_.infos, (std::vector<std::string>{"Synchronization script executed successfully."}));
}

TEST_F(LiveScriptsTest, ErrorInTransactionRollsBackAndASecondRunCompletes) {
  Load(testing::kTransactionScript);
  scripts_.Run();
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_NE(host_.questions[0].find("\r\n\r\nLine 1: Column or parameter #2: Cannot find data type bad_type.\r\n"),
            std::string::npos);
  EXPECT_EQ(ScriptBatches().back(), "while (@@trancount > 0) rollback");
  // Answering yes sends the rollback and returns the execution point to batch 0, the transaction's
  // opening batch.
  EXPECT_EQ(scripts_.CurrentBatch, 0);
  EXPECT_EQ(host_.infos.back(), "Rollback issued. Execution point returned to the beginning of transaction.");

  document_.ReplaceLines(10, 1, {"alter table t add b int"});
  ASSERT_TRUE(ScanScript(document_));
  scripts_.Run();
  EXPECT_EQ(scripts_.RunState, rsFinished);
  const std::vector<std::string> sent = ScriptBatches();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(sent.end() - 5, sent.end()),
            (std::vector<std::string>{"if (@@trancount = 0) begin transaction", "setuser", "create table t (a int)",
                                      "alter table t add b int", "while (@@trancount > 0) commit"}));
}

TEST_F(LiveScriptsTest, ErrorAfterTheCommitBlockIsOutsideTheTransaction) {
  Load(std::string(testing::kTransactionScript) + "select * from missing\ngo\n");
  document_.ReplaceLines(10, 1, {"alter table t add b int"});
  ASSERT_TRUE(ScanScript(document_));
  scripts_.Run();
  // The error comes after the commit batch, so no rollback question is asked, no rollback is sent,
  // and a single error notes that it happened outside the transaction.
  EXPECT_TRUE(host_.questions.empty());
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_NE(host_.errors[0].find("Line 1: Invalid object name 'missing'."), std::string::npos);
  EXPECT_NE(host_.errors[0].find("NOTIFICATION: Error ocurred outside the transaction!"), std::string::npos);
  for (const std::string& batch : ScriptBatches()) EXPECT_EQ(batch.find("rollback"), std::string::npos);
}

TEST_F(LiveScriptsTest, LineSevenOfTheBatch) {
  Load("print 1\ngo\n\ndeclare @a int\nset @a = 1\nset @a = 2\nset @a = 3\nset @a = 4\nset @a = 5\nselect x\ngo\n");
  scripts_.Run();
  EXPECT_EQ(scripts_.LastResult().ErrorMessage, "Line 7: Incorrect syntax near 'x'.");
  EXPECT_EQ(scripts_.ErrorLineInBatch, 7);
  EXPECT_EQ(scripts_.ErrorLine, 10);
}

TEST_F(LiveScriptsTest, SteppingThroughTheLastBatchFinishesOnce) {
  Load("print 1\ngo\nprint 2\ngo\n");
  // Two batches take two steps. The third step comes after the end and must send nothing or report
  // success a second time.
  scripts_.StepCommand();
  scripts_.StepCommand();
  scripts_.StepCommand();
  EXPECT_EQ(scripts_.RunState, rsFinished);
  EXPECT_EQ(ScriptBatches(), (std::vector<std::string>{"print 1", "print 2"}));
  EXPECT_EQ(host_.infos, (std::vector<std::string>{"Synchronization script executed successfully."}));
}

TEST_F(LiveScriptsTest, ConnectionLostDuringABatchIsThatBatchsError) {
  // print 4 makes the server disconnect. Run must not throw; it reports the loss as batch 1's
  // error and never sends print 2.
  Load("print 1\ngo\nprint 4\ngo\nprint 2\ngo\n");
  EXPECT_NO_THROW(scripts_.Run());
  EXPECT_EQ(scripts_.StopReason, srError);
  EXPECT_EQ(scripts_.CurrentBatch, 1);
  EXPECT_FALSE(scripts_.LastResult().ErrorMessage.empty());
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_NE(host_.errors[0].find(scripts_.LastResult().ErrorMessage), std::string::npos);
  EXPECT_EQ(ScriptBatches(), (std::vector<std::string>{"print 1", "print 4"}));
}

}  // namespace
}  // namespace dbv
