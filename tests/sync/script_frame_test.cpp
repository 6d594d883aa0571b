/*
 * Tests the frame TDatabaseComparator builds around a sync script. The frame has a header that
 * opens a transaction and switches to the target, blocks that run outside the transaction, and a
 * closing commit. Each such block is a warning comment, a commit, its statements, then a reopened
 * transaction. Markers tie a kind number to a script line: FindMarker returns that line, and
 * InsertIntoSyncScript puts lines before a marked line and moves the markers below it down. Each
 * test builds through ScriptPair, then locates lines with Find, Count and Block and checks their
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "support/script_fixture.h"

namespace dbv {
namespace {

using testing::ComparePair;
using testing::ModelPair;
using testing::ScriptPair;
using testing::TestDatabase;

// The first line of every warning comment, and so the line by which tests find the blocks that
// leave the transaction; the entry itself contains "\r\n" breaks.
const std::string kWarningHead =
    "/*\r\n  W A R N I N G !\r\n  Some part of the script will not be executed in the transaction due to the";

// Twelve lines: opening the transaction, setuser, use tgt and setuser, each followed by "go" and
// an empty line; index 11 is the last empty line.
const Lines kHeader{"if (@@trancount = 0) begin transaction", "go", "", "setuser", "go", "",
                    "use tgt", "go", "", "setuser", "go", ""};

// Joins the parts, in order, into one list.
Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) Append(all, part);
  return all;
}

// Equal tables produce no statements, so the script is only the 12 header lines, two empty lines
// and the closing commit block.
TEST(ScriptFrame, EqualDatabasesGiveHeaderTwoEmptyLinesAndClosingCommit) {
  ScriptPair m;
  ScriptPair::Column(*ScriptPair::Table(*m.source, "T"), "id");
  ScriptPair::Column(*ScriptPair::Table(*m.target, "T"), "id");
  const Lines& script = m.Build();
  EXPECT_EQ(script, Concat({kHeader, {"", ""}, {"while (@@trancount > 0) commit", "go", ""}}));
  EXPECT_TRUE(m.comparator.ScriptComplete);
  EXPECT_FALSE(m.comparator.HasWarnings());
  EXPECT_EQ(m.comparator.ComparatorState, csDone);
  // Marker 0 sits on the header's last line, marker 2 on the table-drop step's empty line.
  EXPECT_EQ(m.comparator.FindMarker(0), 11);
  EXPECT_EQ(m.comparator.FindMarker(2), 13);
  // A second build over the same comparison gives the same script.
  Lines first = script;
  EXPECT_EQ(m.comparator.BuildScript(), first);
}

TEST(ScriptFrame, SqlServer7TargetWithBulkCopyOffGetsTheOpeningBeforeTheMarker) {
  // Level 70 with select into/bulkcopy off: a block after the header switches the option on, and a
  // second block before the final commit switches it off. sp_dboption takes the name without
  // brackets ('tgt') even though DatabaseName is "[tgt]". The single warning has the caption
  // "reconfigure".
  ScriptPair m(70);
  m.target->SelectIntoBulkCopyOn = false;
  m.target->DatabaseName = "[tgt]";
  const Lines& script = m.Build();
  const Lines opening = Concat({{kWarningHead, "  reconfigure", "*/", ""},
                                {"while (@@trancount > 0) commit", "go", ""},
                                {"sp_dboption 'tgt', 'select into/bulkcopy', true", ""},
                                {"if (@@trancount = 0) begin transaction", "go", "", "setuser", "go", ""}});
  // Nothing was rebuilt, yet the option the opening switched on is switched
  // back off: the database keeps its setting.
  const Lines closing = Concat({{"while (@@trancount > 0) commit", "go", ""},
                                {"sp_dboption 'tgt', 'select into/bulkcopy', false", ""},
                                {"if (@@trancount = 0) begin transaction", "go", "", "setuser", "go", ""}});
  Lines header = kHeader;
  // Index 6 is the "use" line, which keeps the brackets of DatabaseName.
  header[6] = "use [tgt]";
  EXPECT_EQ(script, Concat({header, opening, {"", ""}, closing, {"while (@@trancount > 0) commit", "go", ""}}));
  ASSERT_EQ(m.comparator.Warnings.size(), 1u);
  EXPECT_EQ(m.comparator.Warnings[0].Caption, "reconfigure");
  EXPECT_EQ(m.comparator.Warnings[0].Text, (Lines{kWarningHead, "  reconfigure", "*/"}));
}

// A target whose server major version is 8 gets no sp_dboption line, even with the option off.
TEST(ScriptFrame, SqlServer2000TargetNeverGetsDbOption) {
  ScriptPair m(80);
  m.target->SelectIntoBulkCopyOn = false;
  m.target->Server.Version.Major = 8;
  m.Build();
  for (const std::string& line : m.Script()) EXPECT_EQ(line.find("sp_dboption"), std::string::npos) << line;
}

// Column "name" is varchar 20 on the source and 10 on the target; the later tests expect this
// table to be copied through _TmpTable_1.
struct RebuiltTable {
  explicit RebuiltTable(ScriptPair& m) {
    TSQLTable* s = ScriptPair::Table(*m.source, "T");
    TSQLTable* t = ScriptPair::Table(*m.target, "T");
    ScriptPair::Column(*s, "id");
    ScriptPair::Column(*t, "id");
    ScriptPair::Column(*s, "name", "varchar", 20);
    ScriptPair::Column(*t, "name", "varchar", 10);
  }
};

// With an empty ServerRoles list, the script opens with the three-line comment that is also the
// only warning, and its last three lines are the closing commit, "go" and an empty line.
TEST(ScriptFrame, NonSysadminLoginOnSqlServer7) {
  {
    ScriptPair m(70);
    m.target->SelectIntoBulkCopyOn = false;
    m.target->CurrentUser->ServerRoles = {};
    m.Build();
    const Lines comment{"/*", "  User is not dbo, call your sa", "*/"};
    EXPECT_EQ(Lines(m.Script().begin(), m.Script().begin() + 3), comment);
    EXPECT_EQ(m.Script().back(), "");
    EXPECT_EQ(m.Find("while (@@trancount > 0) commit"), static_cast<std::ptrdiff_t>(m.Script().size()) - 3);
    ASSERT_EQ(m.comparator.Warnings.size(), 1u);
    EXPECT_EQ(m.comparator.Warnings[0].Caption, "user is not dbo");
    EXPECT_EQ(m.comparator.Warnings[0].Text, comment);
  }
  {
    // With data copied back, the final script is the comment alone.
    ScriptPair m(70);
    // The same non-dbo setup, now with the table that needs a copy.
    m.target->SelectIntoBulkCopyOn = false;
    m.target->CurrentUser->ServerRoles = {};
    RebuiltTable tables(m);
    m.Build();
    EXPECT_EQ(m.Script(), (Lines{"/*", "  User is not dbo, call your sa", "*/"}));
  }
}

// The option is switched on before data goes into _TmpTable_1 and off after it comes back. The
// three commits start the on block and the off block and close the script.
TEST(ScriptFrame, RebuildOnSqlServer7SwitchesBulkCopyBackOff) {
  ScriptPair m(70);
  m.target->SelectIntoBulkCopyOn = false;
  RebuiltTable tables(m);
  m.Build();
  std::ptrdiff_t on = m.Find("sp_dboption 'tgt', 'select into/bulkcopy', true");
  std::ptrdiff_t copy = m.Find("into [_TmpTable_1]");
  std::ptrdiff_t off = m.Find("sp_dboption 'tgt', 'select into/bulkcopy', false");
  ASSERT_GE(on, 0);
  EXPECT_LT(on, copy);
  EXPECT_LT(m.Find("from _TmpTable_1"), off);
  EXPECT_EQ(m.Count("while (@@trancount > 0) commit"), 3u);
}

// The source's sales user has db_datareader while the target's has no roles, so sales is scripted
// with sp_addrolemember. That block lies after "use tgt", before marker 0 and before the create of
// [sales].[Orders], and sales is marked Created.
TEST(ScriptFrame, OwnersBlockStandsAboveMarkerZero) {
  ScriptPair m;
  TUser* sales = ModelPair::User(*m.source, "sales");
  sales->DbRoles = {TDbRole::db_datareader};
  ScriptPair::Column(*ScriptPair::Table(*m.source, "Orders", "sales"), "id");
  m.target->Users.FindUser("sales")->DbRoles = {};
  m.Build();
  std::ptrdiff_t warning = m.Find(kWarningHead);
  std::ptrdiff_t create = m.Find("create table [sales].[Orders] (");
  ASSERT_GE(warning, 0);
  ASSERT_GE(create, 0);
  EXPECT_LT(warning, create);
  // The block sits right above the header's last line, which carries marker 0.
  EXPECT_EQ(m.Script()[static_cast<std::size_t>(m.comparator.FindMarker(0))], "");
  EXPECT_LT(warning, m.comparator.FindMarker(0));
  EXPECT_GT(warning, m.Find("use tgt"));
  ASSERT_EQ(m.comparator.OwnerPairs.size(), 1u);
  ASSERT_EQ(m.comparator.Warnings.size(), 1u);
  EXPECT_EQ(m.comparator.Warnings[0].Text, (Lines{kWarningHead, "  system stored procedure sp_addrolemember", "*/"}));
  EXPECT_TRUE(sales->Created);
}

// Nothing here changes sales on either side, so the new table owned by sales gives no owner pairs
// and no warnings.
TEST(ScriptFrame, OwnersEqualOnBothSidesAreNotScripted) {
  ScriptPair m;
  ScriptPair::Column(*ScriptPair::Table(*m.source, "Orders", "sales"), "id");
  m.Build();
  EXPECT_TRUE(m.comparator.OwnerPairs.empty());
  EXPECT_FALSE(m.comparator.HasWarnings());
}

// The target's Docs table has full-text column body with its own drop script. The drop block is a
// warning, a commit, the column drop, the table's full-text drop and a reopened transaction. It
// ends on the line of marker 2, so it sits just before the first table-drop step.
TEST(ScriptFrame, FullTextDropBlockStandsAboveTheFirstTableDropStep) {
  ScriptPair m;
  TSQLTable* s = ScriptPair::Table(*m.source, "Docs");
  TSQLTable* t = ScriptPair::Table(*m.target, "Docs");
  ScriptPair::Column(*s, "id");
  ScriptPair::Column(*t, "id");
  ScriptPair::Column(*s, "body", "varchar", 100);
  TSQLField* body = ScriptPair::Column(*t, "body", "varchar", 100);
  TFullTextColumn* column = ComparePair::AddChild<TFullTextColumn>(*t, t->FullTextColumns, "body", {"ft body"});
  column->Column = body;
  column->DropScript = {"exec sp_fulltext_column '[dbo].[Docs]', 'body', 'drop'"};
  // A type used by the table makes it rebuilt in requested mode, the only way
  // full-text columns are dropped.
  testing::AddUserType(*m.source, "code", "int");
  // The type is int on the source and bigint on the target, and the target's copy lists Docs among
  // the tables that use it.
  testing::AddUserType(*m.target, "code", "bigint")->UsedByTables.Add(t);
  m.Build();
  std::ptrdiff_t warning = m.Find(kWarningHead);
  std::ptrdiff_t firstDropStep = m.comparator.FindMarker(2);
  ASSERT_GE(warning, 0);
  const Lines expected = Concat({{kWarningHead, "  Full-Text Columns droping", "*/", ""},
                                 {"while (@@trancount > 0) commit", "go", ""},
                                 {"exec sp_fulltext_column '[dbo].[Docs]', 'body', 'drop'", "go", ""},
                                 {"sp_fulltext_table '[dbo].[Docs]', 'drop'", "go", ""},
                                 {"if (@@trancount = 0) begin transaction", "go", "", "setuser", "go", ""}});
  EXPECT_EQ(m.Block(kWarningHead, expected.size()), expected);
  // Start plus block length lands exactly on marker 2, so no line separates the block from the
  // step.
  EXPECT_EQ(warning + static_cast<std::ptrdiff_t>(expected.size()), firstDropStep);
  EXPECT_LT(firstDropStep, m.Find("drop table [dbo].[Docs]"));
  EXPECT_EQ(m.comparator.Warnings.back().Caption, "Full-Text Columns droping");
}

TEST(ScriptFrame, MarkersAndTheirMessages) {
  ScriptPair m;
  TDatabaseComparator& c = m.comparator;
  try {
    c.MarkScript(0, 0);
    FAIL() << "marking an empty script";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "procedure TDatabaseComparator.MarkScript: index out of bounds!");
  }
  c.SyncScript = {"a", "b", "c"};
  EXPECT_THROW(c.MarkScript(0, 3), std::out_of_range);
  EXPECT_THROW(c.MarkScript(0, -1), std::out_of_range);
  c.MarkScript(2, 2);
  c.MarkScript(2, 1);
  c.MarkScript(0, 0);
  EXPECT_EQ(c.FindMarker(2), 1);
  EXPECT_EQ(c.FindMarker(1), -1);
  c.InsertIntoSyncScript({"x", "y"}, 2);
  EXPECT_EQ(c.SyncScript, (Lines{"a", "x", "y", "b", "c"}));
  EXPECT_EQ(c.FindMarker(2), 3);  // the marker moved with its line
  EXPECT_EQ(c.FindMarker(0), 0);
  try {
    c.InsertIntoSyncScript({"z"}, 1);
    FAIL() << "no marker of kind 1";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "InsertIntoSyncScript: Marker not found !");
  }
}

TEST(ScriptFrame, SystemTableWrapperOpensAboveTheHeader) {
  ScriptPair m;
  m.target->Server.AllowUpdates = false;
  m.comparator.Compare();
  m.target->NeedsFunctionCollationFix = true;
  m.comparator.BuildScript();
  ASSERT_FALSE(m.Script().empty());
  EXPECT_EQ(m.Script()[0], kWarningHead);
  EXPECT_LT(m.Find("exec sp_configure N'allow updates', 1"), m.Find("use tgt"));
  std::ptrdiff_t close = m.Find("exec sp_configure N'allow updates', 0");
  EXPECT_GT(close, m.Find("use tgt"));
  EXPECT_EQ(m.comparator.Warnings[0].Caption, "function collation FuncWarning");
  // The markers moved down with their lines.
  EXPECT_EQ(m.Script()[static_cast<std::size_t>(m.comparator.FindMarker(0))], "");
  EXPECT_EQ(m.Script()[static_cast<std::size_t>(m.comparator.FindMarker(0)) - 1], "go");
}

// A new table with a char column whose ANSI_PADDING is off opens system-table updates at the very
// start. The close, followed by "reconfigure with override", comes after the "update syscolumns"
// line and before a later commit.
TEST(ScriptFrame, AnsiPaddingOffColumnOfANewTableOpensSystemTableUpdates) {
  ScriptPair m;
  m.target->Server.AllowUpdates = false;
  TSQLTable* table = ScriptPair::Table(*m.source, "Codes");
  ScriptPair::Column(*table, "code", "char", 3)->AnsiPadding = false;
  m.Build();
  const Lines opening = Concat({{kWarningHead,
                                 "  SET ANSI_PADDING OFF for particular table column can not be achieved by regular "
                                 "'create table' statement",
                                 "*/", ""},
                                {"while (@@trancount > 0) commit", "go", ""},
                                {"exec sp_configure N'allow updates', 1", "reconfigure with override", "go", ""},
                                {"if (@@trancount = 0) begin transaction", "go", "", "setuser", "go", ""}});
  EXPECT_EQ(Lines(m.Script().begin(), m.Script().begin() + static_cast<std::ptrdiff_t>(opening.size())), opening);
  ASSERT_EQ(m.comparator.Warnings.size(), 1u);
  EXPECT_EQ(m.comparator.Warnings[0].Caption, "table column ANSI_PADDING OFF AnsiPaddingWarning");
  std::ptrdiff_t close = m.Find("exec sp_configure N'allow updates', 0");
  EXPECT_GT(close, m.Find("update syscolumns"));
  EXPECT_EQ(m.Script()[static_cast<std::size_t>(close) + 1], "reconfigure with override");
  // The search for the commit starts at close, so it finds one further down.
  EXPECT_LT(close, m.Find("while (@@trancount > 0) commit", static_cast<std::size_t>(close)));
}

TEST(ScriptFrame, FullTextCatalogBlock) {
  // Runs once with full-text off and once with it on on the target; only the disabled run gets
  // sp_fulltext_database 'enable' before the catalog create.
  for (bool enabled : {false, true}) {
    ScriptPair m;
    m.target->IsFullTextEnabled = enabled;
    auto* catalog = ModelPair::Add<TFullTextCatalog>(*m.source, m.source->FullTextCatalogs, "cat", "");
    // The catalog's scripts are built before the comparison uses them.
    catalog->BuildScripts();
    m.Build();
    Lines expected = Concat({{kWarningHead, "  Full-Text Catalogs creation", "*/", ""},
                             {"while (@@trancount > 0) commit", "go", ""}});
    if (!enabled) Append(expected, {"sp_fulltext_database 'enable'", "go", ""});
    Append(expected, {"sp_fulltext_catalog N'cat', N'create'", "go", ""});
    Append(expected, {"if (@@trancount = 0) begin transaction", "go", "", "setuser", "go", ""});
    EXPECT_EQ(m.Block(kWarningHead, expected.size()), expected) << enabled;
    // 12 is the length of kHeader, so the block starts on the first line after the header.
    EXPECT_EQ(m.Find(kWarningHead), 12) << "right after the header";
    EXPECT_EQ(m.comparator.Warnings[0].Caption, "Full-Text Catalogs creation warning");
    EXPECT_TRUE(catalog->Created);
  }
}

// PRIMARY exists on both sides, while ARCHIVE with one file exists only on the source. The
// warning's second line shows the ALTER DATABASE placeholder, ADD FILEGROUP [ARCHIVE] follows the
// warning and comes before marker 0, and archive is marked Created.
TEST(ScriptFrame, FileGroupBlockCreatesGroupsWithNewFiles) {
  ScriptPair m;
  m.SetOptions(DefaultCompareOptions() | TCompareOptions{TCompareOption::coFileGroupAware});
  for (TestDatabase* db : {m.source, m.target}) ComparePair::AddFileGroup(*db, "PRIMARY");
  TFileGroup* archive = ComparePair::AddFileGroup(*m.source, "ARCHIVE");
  ComparePair::AddFile(*archive, "arch1", "e:\\arch1.ndf");
  m.Build();
  std::ptrdiff_t warning = m.Find(kWarningHead);
  ASSERT_GE(warning, 0);
  EXPECT_EQ(m.Script()[static_cast<std::size_t>(warning) + 1], "  ALTER DATABASE [<DatabaseName>] ADD FILEGROUP...");
  EXPECT_EQ(m.comparator.Warnings[0].Caption, "filegroup warning");
  const Lines& script = m.Script();
  auto line = std::find_if(script.begin(), script.end(), [](const std::string& l) {
    return l.find("ADD FILEGROUP [ARCHIVE]") != std::string::npos;
  });
  // When no line is found, -1 makes ASSERT_GT fail.
  std::ptrdiff_t group = line == script.end() ? -1 : line - script.begin();
  ASSERT_GT(group, warning);
  EXPECT_TRUE(archive->Created);
  EXPECT_LT(group, m.comparator.FindMarker(0));
}

// coCollate with a source collation of Latin1_General_BIN. Calc has the same computed column b on
// both sides. The expected order is: copy into the temporary table, drop Calc, alter the database
// collation, create Calc, insert the rows back.
TEST(ScriptFrame, CollationBlock) {
  ScriptPair m;
  m.SetOptions(DefaultCompareOptions() | TCompareOptions{TCompareOption::coCollate});
  m.source->Collation = "Latin1_General_BIN";
  TSQLTable* t = ScriptPair::Table(*m.target, "Calc");
  ScriptPair::Column(*t, "a");
  TSQLField* doubled = ScriptPair::Column(*t, "b");
  doubled->IsComputed = true;
  doubled->ComputedText = "([a] * 2)";
  TSQLTable* s = ScriptPair::Table(*m.source, "Calc");
  ScriptPair::Column(*s, "a");
  TSQLField* same = ScriptPair::Column(*s, "b");
  same->IsComputed = true;
  same->ComputedText = "([a] * 2)";
  m.Build();
  ASSERT_GE(m.Find(kWarningHead), 0);
  EXPECT_EQ(m.comparator.Warnings[0].Caption, "Collation warning");
  std::ptrdiff_t copy = m.Find("into [_TmpTable_1]");
  std::ptrdiff_t drop = m.Find("drop table [dbo].[Calc]");
  std::ptrdiff_t alter = m.Find("alter database tgt collate Latin1_General_BIN");
  std::ptrdiff_t create = m.Find("create table [dbo].[Calc] (");
  std::ptrdiff_t back = m.Find("insert into [dbo].[Calc] (");
  for (std::ptrdiff_t at : {copy, drop, alter, create, back}) ASSERT_GE(at, 0);
  EXPECT_LT(copy, drop);
  EXPECT_LT(drop, alter);
  // The alter is preceded by the commit, "go" and an empty line, so it runs outside the
  // transaction.
  EXPECT_EQ(m.Script()[static_cast<std::size_t>(alter) - 3], "while (@@trancount > 0) commit");
  EXPECT_LT(alter, create);
  EXPECT_LT(create, back);
  // The computed column is not copied; the table's copy comes back once.
  EXPECT_EQ(m.Block("insert into [dbo].[Calc] (", 6),
            (Lines{"insert into [dbo].[Calc] (", "  [a]", ")", "select", "  [a]", "from _TmpTable_1"}));
  EXPECT_EQ(m.Count("insert into [dbo].[Calc] ("), 1u);
  EXPECT_LT(back, m.comparator.FindMarker(0));
  // The temporary table is dropped once.
  EXPECT_EQ(m.Count("drop table [_TmpTable_1]"), 1u);
}

}  // namespace
}  // namespace dbv
