// The guard of a saved script, written out by hand for a script of three
// batches: the opening, a check after every batch (with the transaction test
// for the batches inside the script's transaction), the closing.
#include <gtest/gtest.h>

#include "exec/guarded_script.h"

namespace dbv {
namespace {

const char* const kScript =
    "if (@@trancount = 0) begin transaction\r\ngo\r\n\r\n"
    "create table t (a int)\r\ngo\r\n\r\n"
    "while (@@trancount > 0) commit\r\ngo\r\n";

const Lines kGuarded = {
    "-- Guarded script: once a batch fails, the batches after it do nothing (set noexec on)",
    "-- and the end rolls the open transaction back instead of committing it.",
    "set xact_abort on",
    "go",
    "",
    "if object_id('tempdb..#DBVeltrixGuard') is not null drop table #DBVeltrixGuard",
    "go",
    "",
    "create table #DBVeltrixGuard ([Batch] int not null, [Line] int not null)",
    "go",
    "",
    "if (@@trancount = 0) begin transaction",  // line 12, batch 4
    "go",
    "",
    "if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (4, 12)",
    "if exists (select * from #DBVeltrixGuard) set noexec on",
    "go",
    "",
    "create table t (a int)",  // line 19, batch 6
    "go",
    "",
    "if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (6, 19)",
    "if exists (select * from #DBVeltrixGuard) set noexec on",
    "go",
    "",
    "while (@@trancount > 0) commit",  // line 26, batch 8: no transaction is open after it
    "go",
    "if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (8, 26)",
    "if exists (select * from #DBVeltrixGuard) set noexec on",
    "go",
    "",
    "set noexec off",
    "go",
    "",
    "if exists (select * from #DBVeltrixGuard)",
    "begin",
    "  declare @batch int, @line int",
    "  select @batch = [Batch], @line = [Line] from #DBVeltrixGuard",
    "  while (@@trancount > 0) rollback",
    "  raiserror ('Batch %d (line %d) failed: the batches after it did nothing and the open transaction is rolled "
    "back.', 16, 1, @batch, @line)",
    "end",
    "drop table #DBVeltrixGuard",
    "set xact_abort off",
    "go",
    "",
};

TEST(GuardedScript, ChecksEveryBatchAndRollsBackAtTheEnd) {
  const TGuardedScript guarded = GuardScript(LinesFromText(kScript));
  EXPECT_EQ(guarded.Text, kGuarded);
  // The script's lines keep their order; the guard's lines have none.
  EXPECT_EQ(guarded.LineOf(1), 12);
  EXPECT_EQ(guarded.LineOf(3), 14);
  EXPECT_EQ(guarded.LineOf(4), 19);
  EXPECT_EQ(guarded.LineOf(7), 26);
  EXPECT_EQ(guarded.LineOf(8), 27);
  // Index 14 of the zero-based array holds the first check line; no script line produced it, so it
  // maps to 0.
  EXPECT_EQ(guarded.SourceLine[14], 0);
  // IsGuarded finds the guard in the joined guarded text but not in the bare script.
  EXPECT_TRUE(IsGuarded(LinesText(guarded.Text)));
  EXPECT_FALSE(IsGuarded(kScript));
}

TEST(GuardedScript, LinesAboveTheGuardShiftTheLinesItNames) {
  const TGuardedScript guarded = GuardScript(LinesFromText(kScript), 5);
  EXPECT_EQ(guarded.Text[14],
            "if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (4, 16)");
}

TEST(GuardedScript, ALastBatchWithoutGoGetsOneAndAScriptWithoutGoLinesStaysAsItIs) {
  const TGuardedScript guarded = GuardScript({"print 1", "go", "print 2"});
  ASSERT_GE(guarded.Text.size(), 22u);
  EXPECT_EQ(guarded.Text[17], "print 2");  // line 18, batch 6
  EXPECT_EQ(guarded.Text[18], "go");
  EXPECT_EQ(guarded.Text[19], "if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (6, 18)");

  // A script that is only a comment has no go lines, so no batch is found and the text comes back
  // unchanged.
  const Lines comment = {"/*", "  User is not dbo, call your sa", "*/"};
  EXPECT_EQ(GuardScript(comment).Text, comment);
}

// Opening batches are recognised by their text: the header comment with set xact_abort, or the
// guard table's create. An ordinary create table is not recognised.
TEST(GuardedScript, TheOpeningBatchesAreKnownAgain) {
  EXPECT_TRUE(IsGuardOpeningBatch("set xact_abort on\r\n"));
  EXPECT_TRUE(IsGuardOpeningBatch(
      "-- Guarded script: once a batch fails\r\n-- and the end\r\nset xact_abort on\r\n"));
  EXPECT_TRUE(IsGuardOpeningBatch("create table #DBVeltrixGuard ([Batch] int not null, [Line] int not null)\r\n"));
  EXPECT_FALSE(IsGuardOpeningBatch("create table t (a int)\r\n"));
}

}  // namespace
}  // namespace dbv
