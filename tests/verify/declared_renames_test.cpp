// A table and a column declared renamed: the script renames them with
// sp_rename instead of dropping and creating the table, and applied to the
// target as the server would, it leaves nothing different and loses no row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/strings.h"
#include "support/example_schemas.h"
#include "support/script_pairs.h"
#include "sync/difference_tree.h"
#include "sync/script_omissions.h"
#include "sync/value_proposals.h"
#include "verify/declared_renames.h"
#include "verify_fixture.h"

namespace dbv::testing {
namespace {

// Checks that a table and a column declared renamed are synced with sp_rename rather than a drop
// and create. ApplyDeclaredRenames runs on the comparator before Compare, and the script is built
// from that. It is then verified against the target as it was before the renames, which the call
// returns. A run with no declarations shows the table dropped with its rows. Renames the target
// cannot take must throw runtime_error with a message naming the cause.
FxSchema BeforeTheRenames() { return ExampleBeforeRenames(); }

// built stays false when the script is still incomplete after values are proposed; script and
// report are then left empty.
struct RenamedRun {
  bool built = false;
  Lines script;
  TVerifyReport report;
};

RenamedRun BuildWithRenames(const FxSchema& source, const FxSchema& target,
                            const std::vector<TDeclaredRename>& renames) {
  RenamedRun run;
  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(source, "SRC"));
  comparator.SetTarget(ReadSchemaModel(target, "TGT"));
  // Every script and drop option: a table only one side has may be dropped.
  ComparisonOptions options = DefaultComparisonOptions();
  for (int i = 0; i < kScriptOptionCount; ++i) options.ScriptOptions.Include(static_cast<TScriptOption>(i));
  comparator.SetOptions(options);
  // Must come before Compare so the comparison sees the renamed target.
  const std::unique_ptr<TSQLDatabase> before = ApplyDeclaredRenames(comparator, renames);
  comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(comparator);
  comparator.BuildScript();
  // An incomplete script gets every proposed value for its new columns and is built once more; a
  // second failure returns built false.
  if (!comparator.ScriptComplete) {
    RecommendAllValues(comparator.NewFieldList);
    comparator.BuildScript();
  }
  if (!comparator.ScriptComplete) return run;
  run.built = true;
  run.script = comparator.SyncScript;
  // Verifies against the target before the renames when ApplyDeclaredRenames returned one, so the
  // sp_rename lines find the old names.
  const TCustomSQLDatabase& original = before ? *before : *comparator.Target();
  run.report = VerifyScript(*comparator.Source(), original, LinesText(run.script), comparator.Options,
                            AnnouncedOmissions(CollectOmissions(tree, comparator), comparator.LeftOut));
  return run;
}

bool Has(const Lines& script, const std::string& line) {
  return std::find(script.begin(), script.end(), line) != script.end();
}

bool Mentions(const Lines& script, const std::string& text) {
  return std::any_of(script.begin(), script.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Script and report together, printed when an expectation fails.
std::string Text(const RenamedRun& run) {
  std::string text;
  for (const std::string& line : run.script) text += line + "\n";
  return text + ReportText({run.built, run.script, run.report, {}, {}});
}

TEST(DeclaredRenames, RenameTheTableAndTheColumnAndKeepEveryRow) {
  const RenamedRun run = BuildWithRenames(
      ExampleShopV1(), BeforeTheRenames(),
      {ParseTableRename("[dbo].[Clients]=[dbo].[Customers]"), ParseColumnRename("[dbo].[Customers].[Nm]=[Name]")});
  ASSERT_TRUE(run.built);
  EXPECT_TRUE(Has(run.script, "exec sp_rename N'[dbo].[Clients]', N'Customers'")) << Text(run);
  EXPECT_TRUE(Has(run.script, "exec sp_rename N'[dbo].[Customers].[Nm]', N'Name', N'COLUMN'")) << Text(run);
  EXPECT_FALSE(Mentions(run.script, "drop table")) << Text(run);
  EXPECT_FALSE(Mentions(run.script, "create table")) << Text(run);
  EXPECT_TRUE(run.report.Passed()) << Text(run);
  EXPECT_TRUE(run.report.Remaining.empty()) << Text(run);
  // Every table keeps its rows: nothing is dropped, nothing replaced.
  for (const TDataNote& note : run.report.Applied.Data)
    EXPECT_NE(note.Effect, TDataEffect::RowsDropped) << note.Table << ": " << note.Detail;
  EXPECT_EQ(run.report.LostDataCount(), 0) << Text(run);
}

TEST(DeclaredRenames, WithoutThemTheTableIsDroppedAndCreated) {
  // The same pair undeclared: the old table goes with its rows (what the
  // declaration is for).
  const RenamedRun run = BuildWithRenames(ExampleShopV1(), BeforeTheRenames(), {});
  ASSERT_TRUE(run.built);
  EXPECT_TRUE(Has(run.script, "drop table [dbo].[Clients]")) << Text(run);
  EXPECT_FALSE(Mentions(run.script, "sp_rename")) << Text(run);
  const bool dropsRows = std::any_of(run.report.Applied.Data.begin(), run.report.Applied.Data.end(),
                                     [](const TDataNote& note) { return note.Effect == TDataEffect::RowsDropped; });
  EXPECT_TRUE(dropsRows) << Text(run);
}

// Both declarations must throw before any comparison runs.
TEST(DeclaredRenames, ARenameTheTargetCannotTakeIsAnError) {
  TDatabaseComparator comparator;
  comparator.SetSource(ReadSchemaModel(ExampleShopV1(), "SRC"));
  comparator.SetTarget(ReadSchemaModel(ExampleShopV1(), "TGT"));
  try {
    ApplyDeclaredRenames(comparator, {ParseTableRename("[dbo].[Nothing]=[dbo].[Customers2]")});
    // Reached only if no exception was thrown.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(
        std::string(error.what()).find("rename [dbo].[Nothing]=[dbo].[Customers2] cannot be applied to the target"),
        std::string::npos)
        << error.what();
  }
  try {
    ApplyDeclaredRenames(comparator, {ParseColumnRename("[dbo].[Customers].[Name]=[Email]")});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    // A column rename onto an existing name is refused with the server's wording.
    EXPECT_NE(std::string(error.what()).find("Column name 'Email' already exists"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace dbv::testing
