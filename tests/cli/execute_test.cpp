/*
 * Tests the execute command, which splits a script into batches at go lines and runs them one by
 * one over a connection. It reports each batch and stops on errors or breakpoints. The CliExecute
 * fixture replaces the global connection factory and console. Its factory records the address and
 * password and hands out a ForwardingConnection to the fixture's ScriptedConnection, and TearDown
 * restores both globals. The script file lives in a folder named after the process and the test.
 * CliExecuteLive instead runs the command against a TDS test server driven by Python, and skips
 * when python3 is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cli/live_target.h"
#include "cli_run.h"
#include "support/scripted_connection.h"
#include "support/tds_test_server.h"

namespace dbv::cli {
namespace {

using testing::RunCliArgs;
using dbv::testing::ScriptedConnection;

// Hands the command a connection that forwards to the test's scripted one.
class ForwardingConnection : public TDbConnection {
 public:
  // The factory returns an owning pointer, which the command destroys when it finishes. Forwarding
  // through a reference keeps the ScriptedConnection, and the batches it recorded, in the fixture
  // for the checks. The fixture's connection must outlive every forwarder it hands out.
  explicit ForwardingConnection(ScriptedConnection& target) : target_(target) {}
  void Open(const std::string& s) override { target_.Open(s); }
  void Close() override { target_.Close(); }
  bool IsOpen() const override { return target_.IsOpen(); }
  std::string ConnectionString() const override { return target_.ConnectionString(); }
  void Execute(std::string_view sql, int timeout) override { target_.Execute(sql, timeout); }
  ResultSet OpenQuery(std::string_view sql, int timeout) override { return target_.OpenQuery(sql, timeout); }

 private:
  ScriptedConnection& target_;
};

constexpr const char* kScript =
    "if (@@trancount = 0) begin transaction\r\n"
    "go\r\n"
    "\r\n"
    "create table t (a int)\r\n"
    "go\r\n"
    "\r\n"
    "while (@@trancount > 0) commit\r\n"
    "go\r\n";

class CliExecute : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals are saved before being replaced so that TearDown can restore them. Otherwise
    // later tests would call this fixture's lambda, whose captured this would no longer exist.
    savedFactory_ = LiveConnections();
    savedConsole_ = CommandConsole();
    // The console reads answers from input and starts out non-interactive, so a question gets an
    // answer only after a test calls Interactive.
    CommandConsole() = Console{&input, false};
    // Each connection request records the parsed address and the password, so tests can check what
    // the command derived from the URL and options.
    LiveConnections() = [this](const TServerUrl& address, const std::string& password) {
      seenAddress = address;
      seenPassword = password;
      return std::make_unique<ForwardingConnection>(connection);
    };
    // The process id and the test name make the folder unique between runs and tests.
    dir_ = std::filesystem::temp_directory_path() /
           ("dbv-execute-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    scriptPath = (dir_ / "script.sql").string();
    WriteScript(kScript);
  }
  void TearDown() override {
    LiveConnections() = savedFactory_;
    CommandConsole() = savedConsole_;
    std::filesystem::remove_all(dir_);
  }
  void WriteScript(const std::string& text) { std::ofstream(scriptPath, std::ios::binary) << text; }
  // Loads the answers and marks the console as a terminal. BreakpointStopsOrAsksToContinue gives
  // one line "y" for each of its two breakpoints.
  void Interactive(const std::string& answers) {
    input.str(answers);
    CommandConsole().interactive = true;
  }
  testing::CliResult Execute(std::vector<const char*> extra) {
    // Fixed target: user sa on db.example port 1433, database Shop. The extra options follow the
    // script path.
    std::vector<const char*> args{"execute", "mssql://sa@db.example:1433/Shop", scriptPath.c_str()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunCliArgs(args);
  }

  ScriptedConnection connection;
  std::istringstream input;
  TServerUrl seenAddress;
  std::string seenPassword;
  std::string scriptPath;

 private:
  LiveConnectionFactory savedFactory_;
  Console savedConsole_;
  std::filesystem::path dir_;
};

TEST_F(CliExecute, ListShowsTheBatchesWithoutConnecting) {
  // A factory that throws proves that --list never opens a connection.
  LiveConnections() = [](const TServerUrl&, const std::string&) -> std::unique_ptr<TDbConnection> {
    throw EDatabaseError("must not connect");
  };
  auto result = RunCliArgs({"execute", "whatever", scriptPath.c_str(), "--list"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  // Each listed line shows the batch number, the line the batch starts on and its first line,
  // separated by tabs.
  EXPECT_EQ(result.out,
            "1\t1\tif (@@trancount = 0) begin transaction\n"
            "2\t4\tcreate table t (a int)\n"
            "3\t7\twhile (@@trancount > 0) commit\n");
}

TEST_F(CliExecute, RunsEveryBatchAndReportsEach) {
  ::setenv("DBV_TEST_EXECUTE_PW", "s3cret", 1);
  auto result = Execute({"--password-env", "DBV_TEST_EXECUTE_PW"});
  ::unsetenv("DBV_TEST_EXECUTE_PW");
  EXPECT_EQ(result.status, kExitOk) << result.err;
  EXPECT_EQ(result.out,
            "batch 1/3 (line 1): done\n"
            "batch 2/3 (line 4): done\n"
            "batch 3/3 (line 7): done\n"
            "Synchronization script executed successfully.\n");
  EXPECT_EQ(connection.Batches.size(), 3u);
  EXPECT_EQ(seenPassword, "s3cret");
  EXPECT_EQ(seenAddress.UserName, "sa");
  // ServerName joins the host and port with a comma: db.example:1433 becomes "db.example,1433".
  EXPECT_EQ(seenAddress.ServerName(), "db.example,1433");
  EXPECT_EQ(seenAddress.Database, "Shop");
}

TEST_F(CliExecute, ErrorInTransactionFollowsOnError) {
  struct Case {
    std::vector<const char*> options;
    std::string answers;
    bool interactive;
    bool rolledBack;
  };
  // Batch 1 opens a transaction and batch 2, the create table, fails inside it. rolledBack says
  // whether a rollback batch must follow.
  const Case cases[] = {
      {{"--on-error", "rollback"}, "", false, true},
      {{"--on-error", "stop"}, "y\n", true, false},
      {{}, "", false, false},      // ask without a terminal: nobody to ask
      {{}, "yes\n", true, true},   // ask on a terminal
      {{}, "n\n", true, false},
  };
  for (const Case& c : cases) {
    // Reset clears the batches of the previous case. FailOn then makes the batch containing
    // "create table" fail with the given message.
    connection.Reset();
    connection.FailOn("create table", "Line 1: There is already an object named 't' in the database.");
    CommandConsole().interactive = c.interactive;
    // clear resets the end-of-stream state left by the previous case before new answers are
    // loaded.
    input.clear();
    input.str(c.answers);
    // PATH serves as the password variable because it is set in a normal environment, so no setenv
    // is needed.
    std::vector<const char*> options{"--password-env", "PATH"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    auto result = Execute(options);
    const std::string label = c.options.empty() ? "ask " + c.answers : c.options[1];
    EXPECT_EQ(result.status, kExitDifferent) << label;
    EXPECT_NE(result.err.find("Execution stopped due to:\n"), std::string::npos) << label;
    EXPECT_NE(result.err.find("Do you want to issue the rollback without manually changing the script?"),
              std::string::npos)
        << label;
    EXPECT_EQ(connection.CountBatchesContaining("rollback"), c.rolledBack ? 1 : 0) << label;
    // After a rollback the execution point moves back to batch 1, where the transaction began.
    // Without one it stays at the failed batch 2.
    const std::string point = c.rolledBack ? "Execution point: batch 1 (line 1)." : "Execution point: batch 2 (line 4).";
    EXPECT_NE(result.err.find(point), std::string::npos) << label << "\n" << result.err;
    EXPECT_EQ(result.out.find("Rollback issued.") != std::string::npos, c.rolledBack) << label;
    EXPECT_NE(result.out.find("batch 2/3 (line 4): failed"), std::string::npos) << label;
  }
}

TEST_F(CliExecute, BreakpointStopsOrAsksToContinue) {
  // Without a terminal the first breakpoint stops the run before batch 2. Only batch 1 runs, and
  // the exit status is kExitDifferent.
  auto stopped = Execute({"--password-env", "PATH", "--break", "2", "--break", "3"});
  EXPECT_EQ(stopped.status, kExitDifferent) << stopped.err;
  EXPECT_EQ(connection.Batches.size(), 1u);
  EXPECT_NE(stopped.out.find("Breakpoint before batch 2 (line 4)."), std::string::npos);

  connection.Reset();
  // Two "y" answers continue past both breakpoints, so all three batches run and the run ends with
  // kExitOk.
  Interactive("y\ny\n");
  auto continued = Execute({"--password-env", "PATH", "--break", "2", "--break", "3"});
  EXPECT_EQ(continued.status, kExitOk) << continued.err;
  EXPECT_EQ(connection.Batches.size(), 3u);
  EXPECT_NE(continued.out.find("Breakpoint before batch 3 (line 7)."), std::string::npos);
}

TEST_F(CliExecute, FromBatchSkipsTheEarlierOnes) {
  // --from-batch 3 sends only the third batch, with its CRLF ending unchanged.
  auto result = Execute({"--password-env", "PATH", "--from-batch", "3"});
  EXPECT_EQ(result.status, kExitOk) << result.err;
  ASSERT_EQ(connection.Batches.size(), 1u);
  EXPECT_EQ(connection.Batches[0], "while (@@trancount > 0) commit\r\n");
}

TEST_F(CliExecute, UsageAndConnectionErrorsExitWithTwo) {
  struct Case {
    std::vector<const char*> args;
    std::string message;
  };
  const std::string missing = scriptPath + ".none";
  // Every case fails before any batch runs: a bad URL, a missing database, a bad port, an
  // unreadable script, an out-of-range --break or --from-batch, an unknown --on-error value, an
  // unset password variable or a refused connection. Each message is matched as a substring.
  const Case cases[] = {
      {{"execute", "server/db", scriptPath.c_str()}, "it does not start with mssql://"},
      {{"execute", "mssql://sa@host", scriptPath.c_str(), "--password-env", "PATH"}, "names no database"},
      {{"execute", "mssql://sa@host:x/db", scriptPath.c_str()}, "is no port number"},
      {{"execute", "mssql://sa@host/db", missing.c_str()}, "cannot read " + missing + ": No such file or directory"},
      {{"execute", "mssql://sa@host/db", scriptPath.c_str(), "--break", "4"}, "--break 4: the script has 3 batch(es)"},
      {{"execute", "mssql://sa@host/db", scriptPath.c_str(), "--from-batch", "0"}, "--from-batch 0"},
      {{"execute", "mssql://sa@host/db", scriptPath.c_str(), "--on-error", "retry"}, "--on-error"},
      {{"execute", "mssql://u@host/db", scriptPath.c_str(), "--password-env", "DBV_SURELY_UNSET_VAR"},
       "DBV_SURELY_UNSET_VAR (password for u@host) is not set"},
      {{"execute", "mssql://u@host/db", scriptPath.c_str(), "--password-env", "PATH"},
       "cannot connect to u@host/db: refused by the test"},
  };
  // The factory refuses every connection, so only the last case gets as far as connecting.
  LiveConnections() = [](const TServerUrl&, const std::string&) -> std::unique_ptr<TDbConnection> {
    throw EDatabaseError("refused by the test");
  };
  for (const Case& c : cases) {
    auto result = RunCliArgs(c.args);
    EXPECT_EQ(result.status, kExitError) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.message << "\n" << result.err;
  }
  // No case sent a batch to the scripted connection.
  EXPECT_TRUE(connection.Batches.empty());
}

// The whole command over the live connection, against the TDS test server.
TEST(CliExecuteLive, RunsTheScriptOnTheServer) {
  if (dbv::testing::TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed";
  dbv::testing::TdsTestServer server;
  ASSERT_EQ(server.Start(R"json({"version": "7.1", "batches": [
      {"sql": "print 1\r\n", "replies": []},
      {"sql": "select * from missing\r\n", "replies": [{"error": {"number": 208, "severity": 16, "line": 1,
        "message": "Invalid object name 'missing'."}}]}]})json"),
            "");
  const auto dir = std::filesystem::temp_directory_path() / ("dbv-execute-live-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string script = (dir / "s.sql").string();
  std::ofstream(script, std::ios::binary) << "print 1\ngo\nselect * from missing\ngo\n";
  // The URL points at the port the test server listens on, with database master.
  const std::string target = "mssql://sa@127.0.0.1:" + std::to_string(server.Port()) + "/master";
  ::setenv("DBV_TEST_EXECUTE_LIVE_PW", "pw", 1);
  auto result = RunCliArgs({"execute", target.c_str(), script.c_str(), "--password-env", "DBV_TEST_EXECUTE_LIVE_PW"});
  ::unsetenv("DBV_TEST_EXECUTE_LIVE_PW");
  // The folder is removed right after the run, before the checks.
  std::filesystem::remove_all(dir);
  EXPECT_EQ(result.status, kExitDifferent) << result.err;
  EXPECT_EQ(result.out, "batch 1/2 (line 1): done\nbatch 2/2 (line 3): failed\n");
  EXPECT_NE(result.err.find("Line 1: Invalid object name 'missing'.\n"), std::string::npos) << result.err;
  // The script opens no transaction, so the failure in batch 2 is reported as outside one.
  EXPECT_NE(result.err.find("NOTIFICATION: Error ocurred outside the transaction!"), std::string::npos);
  EXPECT_NE(result.err.find("Execution point: batch 2 (line 3)."), std::string::npos);
}

}  // namespace
}  // namespace dbv::cli
