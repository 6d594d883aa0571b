// A guarded rebuild script sent as osql sends it, batch after batch whatever
// fails, to the TDS test server, which follows the session (XACT_ABORT,
// @@error, @@trancount, NOEXEC, the marker table) and fails the copy of the
// rows back. The expected sequences are worked out by hand from the script.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "db/odbc_connection.h"
#include "exec/batch_scanner.h"
#include "exec/guarded_script.h"
#include "reader/database.h"
#include "support/tds_test_server.h"

namespace dbv {
namespace {

using testing::TdsTestServer;

// A table rebuilt through a work table, as the script builder writes it.
const char* const kRebuild =
    "if (@@trancount = 0) begin transaction\n"  // guarded: batch 4, line 12
    "go\n"
    "select [Id], [Name] into [_TmpTable_1] from [dbo].[Parent]\n"  // batch 6, line 18
    "go\n"
    "drop table [dbo].[Parent]\n"  // batch 8, line 24
    "go\n"
    "create table [dbo].[Parent] ([Id] int not null, [Name] varchar(40) not null)\n"  // batch 10, line 30
    "go\n"
    "insert into [dbo].[Parent] ([Id], [Name])\n"  // batch 12, line 36: the copy back
    "select [Id], [Name]\n"
    "from _TmpTable_1\n"
    "go\n"
    "drop table [_TmpTable_1]\n"  // batch 14, line 44
    "go\n"
    "while (@@trancount > 0) commit\n"  // batch 16, line 50
    "go\n";

// The event of the check after the script's batch `batch` at `line`.
std::string Check(int batch, int line, bool inTransaction = true, const char* what = "ran") {
  return std::string(what) + " if @@error <> 0" + (inTransaction ? " or @@trancount = 0" : "") +
         " insert into #DBVeltrixGuard ([Batch], [Line]) values (" + std::to_string(batch) + ", " +
         std::to_string(line) + ")";
}

// Every batch of the text, sent whatever the earlier ones did; the errors.
std::vector<std::string> SendLikeOsql(TDbConnection& connection, const std::string& text) {
  const Lines lines = LinesFromText(text);
  std::vector<int> goLines;
  FindGoLines(lines, goLines);
  goLines.push_back(static_cast<int>(lines.size()) + 1);
  std::vector<std::string> errors;
  int first = 1;
  for (int go : goLines) {
    std::string batch;
    for (int line = first; line < go; ++line) batch += lines[static_cast<std::size_t>(line - 1)] + "\r\n";
    first = go + 1;
    if (Trim(batch).empty()) continue;
    try {
      connection.Execute(batch, 30);
    } catch (const std::exception& error) {
      errors.push_back(error.what());
    }
  }
  return errors;
}

class GuardedScriptLive : public ::testing::Test {
 protected:
  // Runs the guarded rebuild with the failure rules given; the session's events
  // from the guard's opening on.
  std::vector<std::string> Run(const nlohmann::json& failures, std::vector<std::string>* errors) {
    if (TdsTestServer::FindPython().empty()) return {};
    const nlohmann::json fixture = {{"version", "7.1"}, {"batches", nlohmann::json::array()},
                                    {"session", {{"fail", failures}}}};
    EXPECT_EQ(server_.Start(fixture.dump()), "");
    OpenServerConnection(connection_, "[" + server_.DataSource() + "]", "master", "sa", "pw", false);
    *errors = SendLikeOsql(connection_, LinesText(GuardScript(LinesFromText(kRebuild)).Text));
    std::vector<std::string> events = server_.Events();
    const auto opening = std::find_if(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("ran -- Guarded script", 0) == 0;
    });
    return {opening, events.end()};
  }

  TdsTestServer server_;
  TOdbcConnection connection_;
};

const std::vector<std::string> kUpToTheCopy = {
    "ran -- Guarded script: once a batch fails, the batches after it do nothing (set noexec on)",
    "ran if object_id('tempdb..#DBVeltrixGuard') is not null drop table #DBVeltrixGuard",
    "ran create table #DBVeltrixGuard ([Batch] int not null, [Line] int not null)",
    "ran if (@@trancount = 0) begin transaction",
    "begin ",
    Check(4, 12),
    "ran select [Id], [Name] into [_TmpTable_1] from [dbo].[Parent]",
    Check(6, 18),
    "ran drop table [dbo].[Parent]",
    Check(8, 24),
    "ran create table [dbo].[Parent] ([Id] int not null, [Name] varchar(40) not null)",
    Check(10, 30),
};

const std::string kRaised =
    "raised Batch 12 (line 36) failed: the batches after it did nothing and the open transaction is rolled back.";

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST_F(GuardedScriptLive, AFailedCopyBackRunsNothingAfterItAndRollsBack) {
  if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
  struct Case {
    std::string name;
    bool aborts;  // a run-time error: XACT_ABORT rolls back at once; else the end rolls back
  };
  for (const Case& c : {Case{"run-time error", true}, Case{"compile error", false}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> errors;
    const nlohmann::json failures = {
        {{"match", "insert into [dbo].[Parent]"},
         {"error", {{"number", 515}, {"message", "Cannot insert the value NULL into column 'Name'."}}},
         {"aborts", c.aborts}}};
    const std::vector<std::string> events = Run(failures, &errors);
    std::vector<std::string> failed = {"failed insert into [dbo].[Parent] ([Id], [Name])"};
    if (c.aborts) failed.push_back("rollback (xact_abort)");
    std::vector<std::string> end = {
        Check(12, 36),  // notes the failure, sets NOEXEC on
        "skipped drop table [_TmpTable_1]",
        Check(14, 44, true, "skipped"),
        "skipped while (@@trancount > 0) commit",
        Check(16, 50, false, "skipped"),
        "ran set noexec off",
        "ran if exists (select * from #DBVeltrixGuard)",
    };
    if (!c.aborts) end.push_back("rollback ");
    end.push_back(kRaised);
    EXPECT_EQ(events, Joined(Joined(kUpToTheCopy, failed), end));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Line 1: Cannot insert the value NULL into column 'Name'.");
    EXPECT_EQ(errors[1], "Line 6: " + kRaised.substr(7));
    server_.Stop();
    connection_.Close();
  }
}

TEST_F(GuardedScriptLive, AScriptThatRunsCommitsAndRaisesNothing) {
  if (TdsTestServer::FindPython().empty()) GTEST_SKIP() << "python3 is not installed: the TDS test server cannot run";
  std::vector<std::string> errors;
  const std::vector<std::string> events = Run(nlohmann::json::array(), &errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(events, Joined(kUpToTheCopy, {
                                             "ran insert into [dbo].[Parent] ([Id], [Name])",
                                             Check(12, 36),
                                             "ran drop table [_TmpTable_1]",
                                             Check(14, 44),
                                             "ran while (@@trancount > 0) commit",
                                             "commit ",
                                             Check(16, 50, false),
                                             "ran set noexec off",
                                             "ran if exists (select * from #DBVeltrixGuard)",
                                         }));
}

}  // namespace
}  // namespace dbv
