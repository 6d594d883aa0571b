/*
 * Finds the `go` lines of a script with the T-SQL line lexer and turns them into document marks in
 * three passes: go marks, one batch-start mark per segment, then disabled breakpoints where a
 * batch start is gone. For each rebuilt kind, every mark is tagged unconfirmed, re-added or
 * re-tagged live, and whatever is still unconfirmed is deleted. A mark that survives therefore
 * stays the same object. ScanScript collects all go lines before it touches the document, so an
 * interrupted scan changes nothing.
 */
#include "exec/batch_scanner.h"

#include "exec/tsql_lexer.h"

namespace dbv {
namespace {

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// A line can start a batch when, once trimmed, it holds text other than a lone `go` in any case.
bool IsBatchStartText(std::string_view line) {
  const std::string trimmed = Trim(line);
  return !trimmed.empty() && AsciiLower(trimmed) != "go";
}

// Step 2: `go` marks on the counting `go` lines, stale ones deleted.
void MarkGoLines(TScriptDocument& document, const std::vector<int>& goLines) {
  for (const auto& mark : document.Marks())
    if (mark->Kind == mkGo) mark->Tag = kMarkUnconfirmed;
  for (int line : goLines) document.AddMark(line, mkGo, kMarkLive);
  document.DeleteMarks([](const TLineMark& m) { return m.Kind == mkGo && m.Tag == kMarkUnconfirmed; });
}

// Batch start of the lines first..last, or none when they hold nothing but
// blanks and `go`.
void MarkSegmentStart(TScriptDocument& document, int first, int last) {
  // Returns at the first line with text, so each segment gets at most one batch start.
  for (int line = first; line <= last; ++line) {
    if (!IsBatchStartText(document.Line(line))) continue;
    document.BatchMarks.push_back(document.AddMark(line, mkBatchStart, kMarkLive));
    return;
  }
}

// Steps 3 to 5: the batch starts, the mark lists and the orphaned breakpoints.
void MarkBatches(TScriptDocument& document) {
  document.ClearMarkLists();
  for (const auto& mark : document.Marks()) {
    if (mark->Kind == mkBatchStart) mark->Tag = kMarkUnconfirmed;
    if (mark->Kind == mkGo) document.GoMarks.push_back(mark.get());
  }
  // With no go line nothing is re-added, so the deletion below removes every batch-start mark.
  if (!document.GoMarks.empty()) {
    int first = 1;
    for (const TLineMark* go : document.GoMarks) {
      MarkSegmentStart(document, first, go->Line);
      first = go->Line + 1;
    }
    MarkSegmentStart(document, first, document.LineCount());
  }
  document.DeleteMarks([](const TLineMark& m) { return m.Kind == mkBatchStart && m.Tag == kMarkUnconfirmed; });
  // ChangeKinds deletes such a breakpoint instead when its line already holds a disabled one.
  document.ChangeKinds(mkBreakpoint, mkDisabledBreakpoint, [&document](const TLineMark& m) {
    return document.FindMark(m.Line, mkBatchStart) == nullptr;
  });
  document.CollectBreakpointLists();
}

}  // namespace

bool IsGoText(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlankOrTab(line[i])) ++i;
  // Fewer than two characters after the blanks, or a first pair other than g/o, rejects the line
  // before the trimmed copy is made.
  if (i + 1 >= line.size() || (line[i] | 0x20) != 'g' || (line[i + 1] | 0x20) != 'o') return false;
  return AsciiLower(Trim(line)) == "go";
}

bool FindGoLines(const Lines& lines, std::vector<int>& goLines, const std::function<bool()>& interrupted) {
  goLines.clear();
  TSqlLineLexer lexer;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (interrupted && interrupted()) return false;
    // AtCode is asked before the line is fed, so the lexer state at the line's start decides. A
    // `go` line inside an open block comment therefore does not count.
    if (lexer.AtCode() && IsGoText(lines[i])) goLines.push_back(static_cast<int>(i) + 1);
    lexer.Feed(lines[i]);
  }
  return true;
}

bool ScanScript(TScriptDocument& document, const std::function<bool()>& interrupted) {
  std::vector<int> goLines;
  if (!FindGoLines(document.AllLines(), goLines, interrupted)) return false;
  MarkGoLines(document, goLines);
  MarkBatches(document);
  return true;
}

}  // namespace dbv
