// A guarded script applied as the server applies it: with XACT_ABORT on a
// refused statement ends its batch and rolls the transaction back, the check
// after the batch notes the failure in the marker table and sets NOEXEC on,
// every later batch does nothing, and the closing batches roll back and drop
// the marker. Each expected catalog is worked out by hand from the script.
#include <gtest/gtest.h>

#include <string>

#include "apply_fixture.h"
#include "exec/guarded_script.h"

namespace dbv::testing {
namespace {

std::string AllNotes(const TApplyResult& result) {
  std::string text;
  for (const TApplyNote& note : result.Refused) text += "refused: " + NoteText(note) + "\n";
  for (const TApplyNote& note : result.NotSimulated) text += "not simulated: " + NoteText(note) + "\n";
  return text;
}

std::string Guarded(const std::string& script) { return LinesText(GuardScript(LinesFromText(script)).Text); }

// Creates a table, then the failing batch (or a good one), then another table.
std::string Script(const std::string& middle) {
  return "if (@@trancount = 0) begin transaction\ngo\n\n"
         "create table [dbo].[First] ([a] int null)\ngo\n\n" +
         middle +
         "\ngo\n\n"
         "create table [dbo].[Last] ([a] int null)\ngo\n\n"
         "while (@@trancount > 0) commit\ngo\n";
}

TEST(ApplyGuard, AScriptThatRunsIsAppliedWholeAndNothingOfTheGuardIsLeftUnsimulated) {
  TSchemaCatalog after;
  const TApplyResult result =
      ApplyTo(SmallCatalog(), Guarded(Script("alter table [dbo].[Parent] add [Note] varchar(20) null")), &after);
  EXPECT_TRUE(result.Refused.empty()) << AllNotes(result);
  EXPECT_TRUE(result.NotSimulated.empty()) << AllNotes(result);
  EXPECT_NE(after.Table({"dbo", "First"}), nullptr);
  EXPECT_NE(after.Table({"dbo", "Last"}), nullptr);
  ASSERT_NE(after.Table({"dbo", "Parent"}), nullptr);
  EXPECT_NE(after.Table({"dbo", "Parent"})->Column("Note"), nullptr);
}

TEST(ApplyGuard, AfterAFailedBatchNothingRunsAndTheTransactionIsRolledBack) {
  TSchemaCatalog after;
  // The column does not exist: the server refuses the statement.
  const TApplyResult result =
      ApplyTo(SmallCatalog(), Guarded(Script("alter table [dbo].[Parent] drop column [Missing]")), &after);
  ASSERT_EQ(result.Refused.size(), 1u) << AllNotes(result);
  EXPECT_EQ(result.Refused[0].Statement, "alter table [dbo].[Parent] drop column [Missing]");
  EXPECT_TRUE(result.NotSimulated.empty()) << AllNotes(result);
  // The transaction began before [First] was created: it is gone again; the
  // batches after the failure did nothing.
  EXPECT_EQ(after.Table({"dbo", "First"}), nullptr);
  EXPECT_EQ(after.Table({"dbo", "Last"}), nullptr);
  ASSERT_NE(after.Table({"dbo", "Parent"}), nullptr);
  EXPECT_EQ(after.Table({"dbo", "Parent"})->Columns.size(), 4u);
}

TEST(ApplyGuard, WithoutTheGuardTheBatchesAfterAFailureRunAndCommit) {
  TSchemaCatalog after;
  const TApplyResult result =
      ApplyTo(SmallCatalog(), Script("alter table [dbo].[Parent] drop column [Missing]"), &after);
  ASSERT_EQ(result.Refused.size(), 1u) << AllNotes(result);
  EXPECT_NE(after.Table({"dbo", "First"}), nullptr);
  EXPECT_NE(after.Table({"dbo", "Last"}), nullptr);
}

// The statements of the guard, written out: the conditions over @@error,
// @@trancount, object_id in tempdb and a marker table, NOEXEC and a
// RAISERROR in a block that is skipped.
TEST(ApplyGuard, TheGuardStatementsByThemselves) {
  struct Case {
    std::string name;
    std::string script;
    bool created;  // [dbo].[Made] exists afterwards
  };
  const Case cases[] = {
      {"object_id of a #table in tempdb",
       "create table #m (b int not null)\ngo\n"
       "if object_id('tempdb..#m') is not null create table [dbo].[Made] (a int null)\ngo\n",
       true},
      {"object_id of a #table that is not there",
       "if object_id('tempdb..#m') is not null create table [dbo].[Made] (a int null)\ngo\n", false},
      {"exists over an empty #table",
       "create table #m (b int not null)\ngo\n"
       "if exists (select * from #m) create table [dbo].[Made] (a int null)\ngo\n",
       false},
      {"exists over a #table a row was inserted into",
       "create table #m (b int not null)\ngo\ninsert into #m (b) values (1)\ngo\n"
       "if exists (select * from #m) create table [dbo].[Made] (a int null)\ngo\n",
       true},
      {"@@error after a statement that ran",
       "print 'x'\ngo\nif @@error <> 0 create table [dbo].[Made] (a int null)\ngo\n", false},
      {"@@error after a refused statement",
       "drop table [dbo].[Nothing]\ngo\nif @@error <> 0 create table [dbo].[Made] (a int null)\ngo\n", true},
      {"noexec on skips the batches up to noexec off",
       "set noexec on\ngo\ncreate table [dbo].[Made] (a int null)\ngo\nset noexec off\ngo\n", false},
      {"noexec off runs again",
       "set noexec on\ngo\nset noexec off\ngo\ncreate table [dbo].[Made] (a int null)\ngo\n", true},
      {"raiserror in a skipped block",
       "create table #m (b int not null)\ngo\n"
       "if exists (select * from #m)\nbegin\n  raiserror ('failed %d', 16, 1, 3)\n"
       "  create table [dbo].[Wrong] (a int null)\nend\ncreate table [dbo].[Made] (a int null)\ngo\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSchemaCatalog after;
    const TApplyResult result = ApplyTo(SmallCatalog(), c.script, &after);
    EXPECT_TRUE(result.NotSimulated.empty()) << AllNotes(result);
    EXPECT_EQ(after.Table({"dbo", "Made"}) != nullptr, c.created) << AllNotes(result);
    EXPECT_EQ(after.Table({"dbo", "Wrong"}), nullptr);
  }
}

}  // namespace
}  // namespace dbv::testing
