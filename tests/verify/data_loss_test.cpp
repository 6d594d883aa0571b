// The data-loss report of small schema pairs, each entry written by hand:
// what goes, and the statement that does it; the batch and line an entry
// names hold that statement. The counting queries of a live target, and the
// report's lines with counts, are written out by hand as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/batch_scanner.h"
#include "support/example_schemas.h"
#include "verify/saved_script.h"
#include "verify_fixture.h"

namespace dbv::testing {
namespace {

// Builds scripts for small schema pairs and checks the data-loss report for each. The report has a
// count line, then each entry's description and a second line naming the statement, batch and
// line, and these must match the script text itself. Base gives a minimal schema and Table makes
// the first column the primary key. Further tests pin the batch numbering used for that check, the
// counting queries and count lines for a live target, and how a name with line breaks is written
// into a saved script's head comment.
FxSchema Base() {
  FxSchema s;
  s.databaseName = "[shop]";
  s.version = "8.00.194";
  s.level = 80;
  s.options = {{"ansi_padding", "SET"}, {"ansi_warnings", "SET"}, {"ansi_nulls", "SET"}, {"quoted_identifier", "SET"}};
  s.users = {{"dbo", "", false, 0x01, 0, {}}};
  s.fileGroups = {{"PRIMARY", {{"shop_data", "d:\\shop.mdf", 512, -1, 10, true}}}};
  return s;
}

FxSchema WithTables(std::vector<FxTable> tables) {
  FxSchema s = Base();
  s.tables = std::move(tables);
  return s;
}

// The primary key is put on the first column, so columns must not be empty.
FxTable Table(const std::string& name, std::vector<FxColumn> columns) {
  FxTable t;
  t.name = name;
  t.columns = std::move(columns);
  t.indexes = {FxPrimaryKey("PK_" + name, {t.columns.front().name})};
  return t;
}

// The fourth FxCol argument is nullability, as the NOT NULL case below shows, so Id is not null
// and can hold the key.
FxColumn Id() { return FxCol("Id", "int", 0, false); }

FxColumn Decimal(const std::string& name, int precision, int scale) {
  FxColumn c = FxCol(name, "decimal");
  c.precision = precision;
  c.scale = scale;
  return c;
}

// Includes every script option, drop options among them. Without these a table only the target has
// stays, as the "drop options clear" case expects.
ComparisonOptions AllScriptOptions() {
  ComparisonOptions options = DefaultComparisonOptions();
  for (int i = 0; i < kScriptOptionCount; ++i) options.ScriptOptions.Include(static_cast<TScriptOption>(i));
  return options;
}

struct Entry {
  std::string what;       // the entry's first line
  std::string statement;  // the statement that does it
};

// The script turns target into source. Entries are listed in the order the report gives them.
struct LossCase {
  const char* name;
  FxSchema source, target;
  ComparisonOptions options;
  std::vector<Entry> entries;
};

std::vector<LossCase> Cases() {
  const FxTable kept = Table("Kept", {Id()});
  // Column changes report the line that opens the insert copying rows into the rebuilt table, not
  // a drop. For decimal(6, 2), 6 - 2 leaves 4 digits before the point, so values with 5 to 8
  // integer digits from decimal(10, 2) fail.
  return {
      {"a table the source lacks, with drop options",
       WithTables({kept}),
       WithTables({kept, Table("Old", {Id(), FxCol("Note", "varchar", 20)})}),
       AllScriptOptions(),
       {{"  rows dropped: [dbo].[Old]: the table is dropped with its rows (the source has no such table)",
         "drop table [dbo].[Old]"}}},
      {"a table the source lacks, drop options clear (it stays)",
       WithTables({kept}),
       WithTables({kept, Table("Old", {Id()})}),
       DefaultComparisonOptions(),
       {}},
      {"a column the source lacks",
       WithTables({Table("T", {Id()})}),
       WithTables({Table("T", {Id(), FxCol("Gone", "varchar", 10)})}),
       AllScriptOptions(),
       {{"  column values dropped: [dbo].[T].[Gone]: the column is dropped (the source has no such column)",
         "insert into [dbo].[T] ("}}},
      {"a varchar narrowed from 50 to 20",
       WithTables({Table("T", {Id(), FxCol("Name", "varchar", 20)})}),
       WithTables({Table("T", {Id(), FxCol("Name", "varchar", 50)})}),
       AllScriptOptions(),
       {{"  values may be cut: [dbo].[T].[Name]: converted to varchar(20): values longer than 20 characters are cut",
         "insert into [dbo].[T] ("}}},
      {"a decimal(10, 2) narrowed to decimal(6, 2)",
       WithTables({Table("T", {Id(), Decimal("Amount", 6, 2)})}),
       WithTables({Table("T", {Id(), Decimal("Amount", 10, 2)})}),
       AllScriptOptions(),
       {{"  copy may fail: [dbo].[T].[Amount]: converted to decimal(6, 2): values with more than 4 digits before "
         "the decimal point fail",
         "insert into [dbo].[T] ("}}},
      {"a nullable column made NOT NULL",
       WithTables({Table("T", {Id(), FxCol("Code", "int", 0, false)})}),
       WithTables({Table("T", {Id(), FxCol("Code", "int", 0, true)})}),
       AllScriptOptions(),
       {{"  copy may fail: [dbo].[T].[Code]: copied into a NOT NULL column: fails where a value is NULL",
         "insert into [dbo].[T] ("}}},
      {"a varchar widened",
       WithTables({Table("T", {Id(), FxCol("Name", "varchar", 50)})}),
       WithTables({Table("T", {Id(), FxCol("Name", "varchar", 20)})}),
       AllScriptOptions(),
       {}},
  };
}

class DataLossReport : public ::testing::TestWithParam<LossCase> {};

TEST_P(DataLossReport, ListsWhatGoesAndTheStatementThatDoesIt) {
  const LossCase& c = GetParam();
  const VerifiedScript run = BuildAndVerify(c.source, &c.target, c.options);
  ASSERT_TRUE(run.built);
  const Lines text = DataLossText(run.dataLoss);
  // There is one count line plus two lines per entry: for example, 1 entry gives 3 lines, and none
  // gives just the "none" line.
  ASSERT_EQ(text.size(), 1 + 2 * c.entries.size()) << LinesText(text);
  if (c.entries.empty()) {
    EXPECT_EQ(text[0], "Data this script destroys or may lose: none");
    return;
  }
  EXPECT_EQ(text[0], "Data this script destroys or may lose: " + std::to_string(c.entries.size()));
  // Re-splitting the joined text numbers the lines as the saved script would, even if an element
  // holds a line break.
  const Lines script = LinesFromText(LinesText(run.script));
  const std::vector<int> batches = BatchNumbers(script);
  for (std::size_t i = 0; i < c.entries.size(); ++i) {
    const TDataLoss& loss = run.dataLoss[i];
    EXPECT_EQ(text[1 + 2 * i], c.entries[i].what);
    EXPECT_EQ(loss.Statement, c.entries[i].statement);
    ASSERT_GT(loss.Line, 0);
    // Line counts from 1, hence the - 1 when indexing.
    EXPECT_EQ(script[static_cast<std::size_t>(loss.Line - 1)], c.entries[i].statement);
    EXPECT_EQ(loss.Batch, batches[static_cast<std::size_t>(loss.Line - 1)]);
    EXPECT_EQ(text[2 + 2 * i], "    batch " + std::to_string(loss.Batch) + " (line " + std::to_string(loss.Line) +
                                   "): " + c.entries[i].statement);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, DataLossReport, ::testing::ValuesIn(Cases()), [](const auto& param) {
  std::string name = param.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// The batches of a text as the execution engine numbers them: blank lines
// and go lines between batches belong to none.
TEST(DataLossReport, BatchNumbersFollowTheGoLines) {
  const Lines text = {"-- head", "", "print 1", "go", "", "print 2", "print 3", "go", "go", "", "print 4"};
  // The head comment and the blank line before the first go belong to batch 1. A blank after a go,
  // or a go with nothing before it, gets 0. A last batch without a closing go still counts, as
  // with "print 4" in batch 3.
  EXPECT_EQ(BatchNumbers(text), (std::vector<int>{1, 1, 1, 1, 0, 2, 2, 2, 0, 0, 3}));
}

TEST(DataLossReport, CountingQueriesAndTheirLines) {
  TDataLoss dropped;
  dropped.Table = "[dbo].[Old]";
  dropped.Detail = "the table is dropped with its rows";
  dropped.SourceLacksIt = true;
  dropped.Batch = 3;
  dropped.Line = 12;
  dropped.Statement = "drop table [dbo].[Old]";
  // A dropped table is counted by rows alone.
  EXPECT_EQ(DataLossCountQuery(dropped), "select count(*) as [Rows] from [dbo].[Old]");

  TDataLoss cut;
  cut.Effect = TDataEffect::ValuesMayBeCut;
  cut.Table = "[dbo].[T]";
  // The ] in the name is doubled inside the brackets, so Na]me becomes [Na]]me] in both the query
  // and the report.
  cut.Column = "Na]me";
  cut.ColumnType = "varchar";
  cut.CutAt = 20;
  cut.Detail = "converted to varchar(20): values longer than 20 characters are cut";
  // Rows, non-null values, longest length and the count longer than CutAt (20) come from one pass
  // over the table.
  EXPECT_EQ(DataLossCountQuery(cut),
            "select count(*) as [Rows], sum(case when [Na]]me] is null then 0 else 1 end) as [Values], "
            "max(len([Na]]me])) as [Longest], sum(case when len([Na]]me]) > 20 then 1 else 0 end) as [Longer] "
            "from [dbo].[T]");
  cut.ColumnType = "ntext";
  // For ntext the length is taken as datalength / 2, since LEN does not accept ntext and
  // datalength counts two bytes per character.
  EXPECT_NE(DataLossCountQuery(cut).find("max(datalength([Na]]me]) / 2)"), std::string::npos);

  // These stand for counts read from a live target; cut has no batch or line, so its line reads
  // "by the script as a whole".
  dropped.Rows = 120;
  cut.Rows = 8;
  cut.Values = 7;
  cut.Longest = 57;
  cut.Longer = 3;
  cut.ColumnType = "varchar";
  EXPECT_EQ(DataLossText({dropped, cut}),
            (Lines{"Data this script destroys or may lose: 2",
                   "  rows dropped: [dbo].[Old]: the table is dropped with its rows (the source has no such table)",
                   "    batch 3 (line 12): drop table [dbo].[Old]; on the target: 120 rows",
                   "  values may be cut: [dbo].[T].[Na]]me]: converted to varchar(20): values longer than 20 characters "
                   "are cut",
                   "    by the script as a whole; on the target: 8 rows, 7 with a value, longest 57 characters, 3 "
                   "longer than 20"}));
}

// A name holding a line break cannot end the head comment of a saved script.
TEST(DataLossReport, TheHeadCommentHoldsNoLineBreak) {
  TDataLoss loss;
  // Each \r\n in the name becomes two spaces in the comment, so "a\r\ngo" cannot start a line of
  // its own.
  loss.Table = "[dbo].[a\r\ngo\r\ndrop table x]";
  loss.Detail = "the table is dropped with its rows";
  const TSavedScript saved = SavedScript({"print 1", "go"}, {loss}, false);
  ASSERT_GE(saved.Text.size(), 4u);
  EXPECT_EQ(saved.Text[1], "--   rows dropped: [dbo].[a  go  drop table x]: the table is dropped with its rows");
  std::vector<int> goLines;
  FindGoLines(saved.Text, goLines);
  // Only one go line is found, the script's own, so the name did not make a batch break in the
  // head.
  EXPECT_EQ(goLines, std::vector<int>{6});
}

}  // namespace
}  // namespace dbv::testing
