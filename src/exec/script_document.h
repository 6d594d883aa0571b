#pragma once
// The script being executed, without any widget: its lines (1-based) and the
// line marks the batch scanner and the user put on them. Marks are kept sorted
// by line and then by kind; at most one mark of a kind sits on a line. The
// document owns its marks and keeps the four non-owning mark lists that each
// scan rebuilds (go lines, batch starts, all breakpoints, enabled breakpoints).

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/text.h"

namespace dbv {

// Mark kinds. Kinds 1 and 4 are pictures of the view only.
enum TMarkKind : int {
  mkBatchStart = 0,
  mkGo = 2,
  mkBreakpoint = 3,
  mkDisabledBreakpoint = 5,
};

// Mark tags: live, or not yet confirmed by a running scan.
inline constexpr int kMarkLive = -2;
inline constexpr int kMarkUnconfirmed = -1;
inline constexpr int kMaxMarkKind = 16;

struct TLineMark {
  int Line = 0;
  int Kind = 0;
  int Tag = kMarkLive;
};

// Non-owning list of marks.
using TExternalMarkList = std::vector<TLineMark*>;

// Raised for a mark kind outside 0..16.
class EMarkKindError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class TScriptDocument {
 public:
  TScriptDocument() = default;
  TScriptDocument(const TScriptDocument&) = delete;
  TScriptDocument& operator=(const TScriptDocument&) = delete;

  // Lines. SetText replaces the whole text and deletes every mark.
  void SetText(std::string_view text);
  std::string Text() const { return LinesText(lines_); }
  const Lines& AllLines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // The text of a 1-based line; empty outside the document.
  const std::string& Line(int line) const;
  // An edit: deletes `deleteCount` lines from `firstLine` on and inserts
  // `insert` there. Marks on deleted lines go; marks below move with their lines.
  void ReplaceLines(int firstLine, int deleteCount, const Lines& insert);

  // The search key of a mark: line * 16 + kind. Throws EMarkKindError for a
  // kind outside 0..16.
  static long long MarkKey(int line, int kind);

  bool HasMarks() const { return !marks_.empty(); }
  const std::vector<std::unique_ptr<TLineMark>>& Marks() const { return marks_; }
  TLineMark* FindMark(int line, int kind) const;
  // Adds a mark, or returns the existing one of that line and kind with its
  // tag set to `tag`.
  TLineMark* AddMark(int line, int kind, int tag = kMarkLive);
  void DeleteMark(TLineMark* mark);
  // Deletes every mark for which `doomed` holds.
  void DeleteMarks(const std::function<bool(const TLineMark&)>& doomed);
  void DeleteAllMarks();
  // Changes a mark's kind (the new kind must be free on its line).
  void SetMarkKind(TLineMark* mark, int kind);
  // The first mark of any kind on a line after `line`, or none.
  const TLineMark* FirstMarkAfter(int line) const;
  // The first mark after `line` for which `which` holds, or none.
  const TLineMark* FirstMarkAfter(int line, const std::function<bool(const TLineMark&)>& which) const;

  // Breakpoint commands of the view.
  // Toggle at a line: delete a breakpoint (enabled or disabled) there, else add
  // an enabled one when the line starts a batch. Returns true when something changed.
  bool ToggleBreakpoint(int line);
  // Enabled becomes disabled and back; false when the line has no breakpoint.
  bool FlipBreakpoint(int line);
  void DisableAllBreakpoints();
  void EnableAllBreakpoints();
  void ClearAllBreakpoints();
  // Every mark of kind `from` for which `which` holds gets kind `to`; one that
  // would meet a mark of kind `to` on its line is deleted instead.
  void ChangeKinds(int from, int to, const std::function<bool(const TLineMark&)>& which);

  // The position of a line within its batch as the status bar shows it: 1 on
  // a batch-start line, growing by one per line below it; above the first
  // batch start, the line + 1.
  int LineInBatch(int line) const;

  // The mark lists, rebuilt by each scan.
  TExternalMarkList GoMarks;
  TExternalMarkList BatchMarks;
  TExternalMarkList BreakpointMarks;
  TExternalMarkList EnabledBreakpointMarks;
  void ClearMarkLists();
  // Fills the two breakpoint lists from the marks, in line order.
  void CollectBreakpointLists();

 private:
  std::vector<std::unique_ptr<TLineMark>>::iterator LowerBound(long long key);
  std::vector<std::unique_ptr<TLineMark>>::const_iterator LowerBound(long long key) const;
  void ForgetInLists(const TLineMark* mark);
  void Resort();

  Lines lines_;
  std::vector<std::unique_ptr<TLineMark>> marks_;
};

}  // namespace dbv
