/*
 * Checks which script lines count as GO batch separators, how TSqlLineLexer carries comment,
 * string and identifier state from one line to the next, and the marks that ScanScript places on a
 * TScriptDocument. FindGoLines and the marks use 1-based line numbers. A scan keeps marks it
 * confirms, removes stale ones, and turns breakpoints that no longer sit on a batch start into
 * disabled breakpoints. An interrupted scan leaves the previous marks as they were.
 */
#include "exec/batch_scanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/tsql_lexer.h"

namespace dbv {
namespace {

struct GoCase {
  const char* name;
  const char* script;
  // The expected 1-based numbers of the lines that separate batches.
  std::vector<int> goLines;
};

const GoCase kGoCases[] = {
    {"no go line", "select 1\nselect 2\n", {}},
    {"plain go", "select 1\ngo\nselect 2\n", {2}},
    {"upper case with blanks", "select 1\n  GO  \nselect 2\n", {2}},
    {"mixed case with tabs", "select 1\n\tGo\t\nselect 2\n\t gO \n", {2, 4}},
    {"go followed by a comment", "select 1\ngo -- done\nselect 2\n", {}},
    {"go followed by a block comment", "select 1\ngo /* x */\n", {}},
    {"word starting with go", "select 1\ngoto done\ngo1\n", {}},
    {"go with a count", "select 1\ngo 5\n", {}},
    {"inside a block comment", "/*\ngo\n*/\nselect 1\ngo\n", {5}},
    {"inside a comment opened mid-line", "select 1 /* note\ngo\n*/\ngo\n", {4}},
    {"inside a nested block comment", "/* a /* b */\ngo\n*/\ngo\n", {4}},
    {"after a line comment holding an opener", "select 1 -- /* not a comment\ngo\n", {2}},
    {"inside a string", "select 'a\ngo\n'\ngo\n", {4}},
    {"inside a string with a doubled quote", "select 'it''s\ngo\n'\ngo\n", {4}},
    {"string holding a comment opener", "select '/*'\ngo\n", {2}},
    {"after a bracketed identifier holding a quote", "select [it's]\ngo\nselect 2\ngo\n", {2, 4}},
    {"inside a bracketed identifier with a doubled bracket", "select [a]]\ngo\n]\ngo\n", {4}},
    {"inside a quoted identifier", "select \"a\ngo\nb\"\ngo\n", {4}},
    {"comment closed on the line before", "/* x */\ngo\n", {2}},
};

TEST(BatchScanner, GoLines) {
  for (const GoCase& c : kGoCases) {
    std::vector<int> goLines;
    ASSERT_TRUE(FindGoLines(LinesFromText(c.script), goLines));
    EXPECT_EQ(goLines, c.goLines) << c.name;
  }
}

TEST(BatchScanner, LexerTracksNestingDepth) {
  TSqlLineLexer lexer;
  lexer.Feed("/* one /* two");
  EXPECT_EQ(lexer.State(), TSqlLexState::BlockComment);
  EXPECT_EQ(lexer.CommentDepth(), 2);
  // Inside a block comment "--" starts nothing, and one closer brings the depth from 2 down to 1.
  lexer.Feed("*/ still -- no line comment here");
  EXPECT_EQ(lexer.CommentDepth(), 1);
  lexer.Feed("*/ select 'x");
  EXPECT_EQ(lexer.State(), TSqlLexState::String);
  // The quote closes the string, and the unclosed '[' then leaves a bracketed identifier open at
  // the end of the line.
  lexer.Feed("' + [y");
  EXPECT_EQ(lexer.State(), TSqlLexState::BracketedIdentifier);
}

// Collects the lines of the batch-start marks in the order the document lists them.
std::vector<int> BatchLines(const TScriptDocument& document) {
  std::vector<int> lines;
  for (const TLineMark* mark : document.BatchMarks) lines.push_back(mark->Line);
  return lines;
}

std::vector<int> GoMarkLines(const TScriptDocument& document) {
  std::vector<int> lines;
  for (const TLineMark* mark : document.GoMarks) lines.push_back(mark->Line);
  return lines;
}

TEST(BatchScanner, BatchStartsSkipBlankLinesAndEmptySegments) {
  TScriptDocument document;
  document.SetText("\n\nselect 1\ngo\n\n  \ngo\n\t\nselect 2\n");
  ASSERT_TRUE(ScanScript(document));
  EXPECT_EQ(GoMarkLines(document), (std::vector<int>{4, 7}));
  // The blank-only segment between the GO lines on 4 and 7 gets no start. Each other segment
  // starts at its first non-blank line: 3 and 9.
  EXPECT_EQ(BatchLines(document), (std::vector<int>{3, 9}));
}

TEST(BatchScanner, ScriptWithoutGoHasNoBatches) {
  TScriptDocument document;
  document.SetText("select 1\nselect 2\n");
  ASSERT_TRUE(ScanScript(document));
  EXPECT_TRUE(document.BatchMarks.empty());
  EXPECT_FALSE(document.HasMarks());
}

TEST(BatchScanner, GoInsideACommentIsNotABatchStartEither) {
  TScriptDocument document;
  document.SetText("select 1\ngo\n/*\ngo\n*/\ngo\n");
  ASSERT_TRUE(ScanScript(document));
  EXPECT_EQ(BatchLines(document), (std::vector<int>{1, 3}));
}

TEST(BatchScanner, RescanKeepsLiveMarksAndRemovesStaleOnes) {
  TScriptDocument document;
  document.SetText("select 1\ngo\nselect 2\ngo\nselect 3\n");
  ASSERT_TRUE(ScanScript(document));
  const TLineMark* firstGo = document.FindMark(2, mkGo);
  ASSERT_EQ(BatchLines(document), (std::vector<int>{1, 3, 5}));

  document.ReplaceLines(3, 1, {"/* select 2"});  // the rest becomes a comment
  ASSERT_TRUE(ScanScript(document));
  EXPECT_EQ(document.FindMark(2, mkGo), firstGo) << "a confirmed mark is kept, not recreated";
  EXPECT_EQ(GoMarkLines(document), (std::vector<int>{2}));
  EXPECT_EQ(BatchLines(document), (std::vector<int>{1, 3}));
  EXPECT_EQ(document.FindMark(5, mkBatchStart), nullptr);
  // After a full scan every remaining mark carries the live tag.
  for (const auto& mark : document.Marks()) EXPECT_EQ(mark->Tag, kMarkLive);
}

TEST(BatchScanner, BreakpointOffABatchStartBecomesDisabled) {
  TScriptDocument document;
  document.SetText("select 1\ngo\nselect 2\ngo\nselect 3\ngo\n");
  ASSERT_TRUE(ScanScript(document));
  ASSERT_TRUE(document.ToggleBreakpoint(3));
  ASSERT_TRUE(document.ToggleBreakpoint(5));

  document.ReplaceLines(2, 1, {""});  // batches 1 and 2 become one
  ASSERT_TRUE(ScanScript(document));
  EXPECT_NE(document.FindMark(3, mkDisabledBreakpoint), nullptr);
  EXPECT_EQ(document.FindMark(3, mkBreakpoint), nullptr);
  ASSERT_EQ(document.EnabledBreakpointMarks.size(), 1u);
  EXPECT_EQ(document.EnabledBreakpointMarks[0]->Line, 5);
  EXPECT_EQ(document.BreakpointMarks.size(), 2u);

  document.EnableAllBreakpoints();
  ASSERT_TRUE(ScanScript(document));
  EXPECT_NE(document.FindMark(3, mkDisabledBreakpoint), nullptr) << "still not a batch start after enable all";
}

TEST(BatchScanner, InterruptedScanLeavesTheDocumentAlone) {
  TScriptDocument document;
  document.SetText("select 1\ngo\nselect 2\ngo\n");
  ASSERT_TRUE(ScanScript(document));
  document.ReplaceLines(2, 1, {"select 1.5"});
  int calls = 0;
  // The callback returns true from its second call on, which stops the scan, so ScanScript returns
  // false and applies nothing.
  EXPECT_FALSE(ScanScript(document, [&] { return ++calls > 1; }));
  EXPECT_EQ(GoMarkLines(document), (std::vector<int>{4}));
  EXPECT_EQ(BatchLines(document), (std::vector<int>{1, 3})) << "marks of the old scan stay until a full scan";
}

}  // namespace
}  // namespace dbv
