/*
 * Tests the script document's line marks. Marks are kept sorted by line, then by kind, with at
 * most one per kind on a line, and a key of line * 16 + kind refuses kinds it cannot hold. Edits
 * move marks with their lines, and a mark on a deleted line is also dropped from the GoMarks and
 * BatchMarks lists. Breakpoints are allowed only on batch-start lines made by ScanScript, and they
 * move between the enabled and disabled kinds.
 */
#include "exec/script_document.h"

#include <gtest/gtest.h>

#include <vector>

#include "exec/batch_scanner.h"

namespace dbv {
namespace {

std::vector<std::pair<int, int>> LinesAndKinds(const TScriptDocument& document) {
  std::vector<std::pair<int, int>> result;
  // Pairs of line and numeric kind, in the order Marks() keeps them. The expected lists below show
  // kinds 0, 2, 3 and 5 for batch start, go, breakpoint and disabled breakpoint.
  for (const auto& mark : document.Marks()) result.emplace_back(mark->Line, mark->Kind);
  return result;
}

TEST(ScriptDocument, MarksStaySortedByLineThenKindAndAreUniquePerKind) {
  TScriptDocument document;
  document.SetText("a\nb\nc\n");
  document.AddMark(3, mkGo);
  document.AddMark(1, mkDisabledBreakpoint);
  document.AddMark(1, mkBatchStart);
  document.AddMark(2, mkBreakpoint);
  // Adding a (line, kind) pair that already exists returns the existing mark and sets its tag,
  // instead of adding a second mark.
  TLineMark* again = document.AddMark(1, mkBatchStart, kMarkUnconfirmed);
  EXPECT_EQ(LinesAndKinds(document), (std::vector<std::pair<int, int>>{{1, 0}, {1, 5}, {2, 3}, {3, 2}}));
  EXPECT_EQ(again, document.FindMark(1, mkBatchStart));
  EXPECT_EQ(again->Tag, kMarkUnconfirmed);
  EXPECT_EQ(document.FindMark(2, mkBatchStart), nullptr);
  EXPECT_EQ(document.FirstMarkAfter(1)->Line, 2);
  EXPECT_EQ(document.FirstMarkAfter(3), nullptr);
}

TEST(ScriptDocument, KindOutsideTheKeyRangeIsRefused) {
  // 7 * 16 + 3 = 115: the kind fills the low four bits of the key.
  EXPECT_EQ(TScriptDocument::MarkKey(7, 3), 7 * 16 + 3);
  TScriptDocument document;
  for (int kind : {-1, 17}) {
    try {
      document.FindMark(1, kind);
      ADD_FAILURE() << "kind " << kind << " accepted";
    } catch (const EMarkKindError& error) {
      // The error text is checked exactly as the document raises it.
      EXPECT_STREQ(error.what(), "function GetLineImageIndex: improper ImageIndex value");
    }
  }
  EXPECT_THROW(document.AddMark(1, 99), EMarkKindError);
}

TEST(ScriptDocument, EditsMoveMarksWithTheirLinesAndDropThoseOnDeletedLines) {
  TScriptDocument document;
  document.SetText("l1\nl2\nl3\nl4\n");
  document.AddMark(1, mkGo);
  TLineMark* onDeleted = document.AddMark(2, mkGo);
  TLineMark* below = document.AddMark(4, mkBatchStart);
  document.GoMarks = {onDeleted};
  document.BatchMarks = {below};
  document.ReplaceLines(2, 1, {"x", "y", "z"});
  EXPECT_EQ(document.AllLines(), (Lines{"l1", "x", "y", "z", "l3", "l4"}));
  EXPECT_EQ(LinesAndKinds(document), (std::vector<std::pair<int, int>>{{1, 2}, {6, 0}}));
  EXPECT_TRUE(document.GoMarks.empty()) << "a deleted mark must leave the lists";
  ASSERT_EQ(document.BatchMarks.size(), 1u);
  EXPECT_EQ(document.BatchMarks[0]->Line, 6);
}

// The status bar's position within the batch: [1] on a batch's first line,
// [3] two lines below it; above the first batch the line + 1.
TEST(ScriptDocument, LineInBatchCountsFromTheBatchStart) {
  TScriptDocument document;
  document.SetText("\n\nselect 1\ngo\n\nselect 2\nfrom t\nwhere 1 = 1\ngo\n");
  ASSERT_TRUE(ScanScript(document));
  const std::vector<std::pair<int, int>> expected = {{1, 2}, {2, 3}, {3, 1}, {4, 2}, {5, 3},
                                                     {6, 1}, {7, 2}, {8, 3}, {9, 4}};
  for (const auto& [line, position] : expected) EXPECT_EQ(document.LineInBatch(line), position) << "line " << line;
}

TEST(ScriptDocument, BreakpointCommands) {
  TScriptDocument document;
  document.SetText("select 1\ngo\nselect 2\nselect 3\ngo\n");
  ScanScript(document);
  // ToggleBreakpoint refuses any line without a batch-start mark and returns false.
  EXPECT_FALSE(document.ToggleBreakpoint(4)) << "line 4 does not start a batch";
  EXPECT_TRUE(document.ToggleBreakpoint(3));
  EXPECT_TRUE(document.ToggleBreakpoint(1));
  EXPECT_EQ(document.EnabledBreakpointMarks.size(), 2u);

  // Disabling changes each breakpoint to the disabled kind. The enabled list empties, but
  // BreakpointMarks still holds both.
  document.DisableAllBreakpoints();
  EXPECT_NE(document.FindMark(1, mkDisabledBreakpoint), nullptr);
  EXPECT_TRUE(document.EnabledBreakpointMarks.empty());
  EXPECT_EQ(document.BreakpointMarks.size(), 2u);

  EXPECT_TRUE(document.FlipBreakpoint(3));
  EXPECT_NE(document.FindMark(3, mkBreakpoint), nullptr);
  ASSERT_EQ(document.EnabledBreakpointMarks.size(), 1u);
  EXPECT_EQ(document.EnabledBreakpointMarks[0]->Line, 3);

  EXPECT_TRUE(document.ToggleBreakpoint(1)) << "a disabled breakpoint is removed by a toggle";
  EXPECT_EQ(document.FindMark(1, mkDisabledBreakpoint), nullptr);
  // Clearing removes breakpoints of both kinds but leaves the batch-start marks that ScanScript
  // made.
  document.ClearAllBreakpoints();
  EXPECT_TRUE(document.BreakpointMarks.empty());
  EXPECT_EQ(document.FindMark(3, mkBreakpoint), nullptr);
  EXPECT_NE(document.FindMark(3, mkBatchStart), nullptr);
}

TEST(ScriptDocument, EnablingMeetsAnExistingEnabledMarkWithoutDuplicating) {
  TScriptDocument document;
  document.SetText("a\n");
  document.AddMark(1, mkBreakpoint);
  document.AddMark(1, mkDisabledBreakpoint);
  document.EnableAllBreakpoints();
  // An enabled and a disabled breakpoint on the same line become one enabled mark of kind 3.
  EXPECT_EQ(LinesAndKinds(document), (std::vector<std::pair<int, int>>{{1, 3}}));
}

}  // namespace
}  // namespace dbv
