/*
 * Keeps a script's lines and its line marks. Each mark is owned by a unique_ptr in a vector sorted
 * by MarkKey, so a line holds at most one mark of each kind and lookups are binary searches. Four
 * public lists hold raw pointers into these marks. Every deletion goes through DeleteMarks, which
 * removes the pointer from the lists first. A change of kind re-sorts the marks and rebuilds the
 * breakpoint lists. Line edits drop the marks on deleted lines and shift those below.
 */
#include "exec/script_document.h"

#include <algorithm>

namespace dbv {
namespace {

// Line returns a reference to this empty string for a line out of range, so the reference it
// returns stays valid.
const std::string kNoLine;

bool IsBreakpointKind(int kind) { return kind == mkBreakpoint || kind == mkDisabledBreakpoint; }

long long KeyOf(const TLineMark& mark) { return TScriptDocument::MarkKey(mark.Line, mark.Kind); }

void Forget(TExternalMarkList& list, const TLineMark* mark) { std::erase(list, mark); }

}  // namespace

void TScriptDocument::SetText(std::string_view text) {
  DeleteAllMarks();
  lines_ = LinesFromText(text);
}

const std::string& TScriptDocument::Line(int line) const {
  if (line < 1 || line > LineCount()) return kNoLine;
  return lines_[static_cast<std::size_t>(line - 1)];
}

void TScriptDocument::ReplaceLines(int firstLine, int deleteCount, const Lines& insert) {
  firstLine = std::clamp(firstLine, 1, LineCount() + 1);
  deleteCount = std::clamp(deleteCount, 0, LineCount() - firstLine + 1);
  const int endLine = firstLine + deleteCount;  // first line kept below the edit
  DeleteMarks([&](const TLineMark& m) { return m.Line >= firstLine && m.Line < endLine; });
  const int shift = static_cast<int>(insert.size()) - deleteCount;
  // All marks below the edit move by the same shift and stay at or after firstLine, so the sort
  // order holds without a re-sort.
  for (auto& mark : marks_)
    if (mark->Line >= endLine) mark->Line += shift;
  const auto at = lines_.begin() + (firstLine - 1);
  lines_.insert(lines_.erase(at, at + deleteCount), insert.begin(), insert.end());
}

long long TScriptDocument::MarkKey(int line, int kind) {
  if (kind < 0 || kind > kMaxMarkKind) throw EMarkKindError("function GetLineImageIndex: improper ImageIndex value");
  return static_cast<long long>(line) * 16 + kind;
}

std::vector<std::unique_ptr<TLineMark>>::iterator TScriptDocument::LowerBound(long long key) {
  return std::lower_bound(marks_.begin(), marks_.end(), key,
                          [](const std::unique_ptr<TLineMark>& m, long long k) { return KeyOf(*m) < k; });
}

std::vector<std::unique_ptr<TLineMark>>::const_iterator TScriptDocument::LowerBound(long long key) const {
  return std::lower_bound(marks_.begin(), marks_.end(), key,
                          [](const std::unique_ptr<TLineMark>& m, long long k) { return KeyOf(*m) < k; });
}

TLineMark* TScriptDocument::FindMark(int line, int kind) const {
  const long long key = MarkKey(line, kind);
  const auto it = LowerBound(key);
  return it != marks_.end() && KeyOf(**it) == key ? it->get() : nullptr;
}

TLineMark* TScriptDocument::AddMark(int line, int kind, int tag) {
  const long long key = MarkKey(line, kind);
  auto it = LowerBound(key);
  // An existing mark with the same line and kind is only re-tagged, so pointers to it stay valid;
  // the batch scan confirms its marks this way.
  if (it != marks_.end() && KeyOf(**it) == key) {
    (*it)->Tag = tag;
    return it->get();
  }
  // Inserting at the lower bound keeps the vector sorted.
  it = marks_.insert(it, std::make_unique<TLineMark>(TLineMark{line, kind, tag}));
  return it->get();
}

void TScriptDocument::ForgetInLists(const TLineMark* mark) {
  for (TExternalMarkList* list : {&GoMarks, &BatchMarks, &BreakpointMarks, &EnabledBreakpointMarks})
    Forget(*list, mark);
}

void TScriptDocument::DeleteMark(TLineMark* mark) {
  DeleteMarks([mark](const TLineMark& m) { return &m == mark; });
}

void TScriptDocument::DeleteMarks(const std::function<bool(const TLineMark&)>& doomed) {
  // Pointers are purged from the lists before the unique_ptr is destroyed, so no list holds a
  // freed mark.
  std::erase_if(marks_, [&](const std::unique_ptr<TLineMark>& m) {
    if (!doomed(*m)) return false;
    ForgetInLists(m.get());
    return true;
  });
}

void TScriptDocument::DeleteAllMarks() {
  ClearMarkLists();
  marks_.clear();
}

void TScriptDocument::Resort() {
  std::stable_sort(marks_.begin(), marks_.end(),
                   [](const std::unique_ptr<TLineMark>& a, const std::unique_ptr<TLineMark>& b) {
                     return KeyOf(*a) < KeyOf(*b);
                   });
}

void TScriptDocument::SetMarkKind(TLineMark* mark, int kind) {
  // Validates before anything changes, so a throw leaves the mark as it was.
  MarkKey(mark->Line, kind);  // validates the kind
  if (mark->Kind == kind) return;
  if (FindMark(mark->Line, kind) != nullptr)
    throw std::logic_error("SetMarkKind: line " + std::to_string(mark->Line) + " already has a mark of kind " +
                           std::to_string(kind));
  const bool breakpointBefore = IsBreakpointKind(mark->Kind);
  ForgetInLists(mark);
  mark->Kind = kind;
  // The key changed with the kind, so the vector must be sorted again.
  Resort();
  // The breakpoint lists are rebuilt only when the old or new kind is a breakpoint kind.
  if (breakpointBefore || IsBreakpointKind(kind)) CollectBreakpointLists();
}

const TLineMark* TScriptDocument::FirstMarkAfter(int line) const {
  // Line + 1 with kind 0 is the smallest key past `line`, so this finds the first mark on a later
  // line.
  const auto it = LowerBound(MarkKey(line + 1, 0));
  return it == marks_.end() ? nullptr : it->get();
}

const TLineMark* TScriptDocument::FirstMarkAfter(int line, const std::function<bool(const TLineMark&)>& which) const {
  for (auto it = LowerBound(MarkKey(line + 1, 0)); it != marks_.end(); ++it)
    if (which(**it)) return it->get();
  return nullptr;
}

bool TScriptDocument::ToggleBreakpoint(int line) {
  bool changed = false;
  // Removes a breakpoint of either kind. A breakpoint is added only when none was there and the
  // line starts a batch; false means nothing changed.
  for (int kind : {mkBreakpoint, mkDisabledBreakpoint})
    if (TLineMark* mark = FindMark(line, kind)) {
      DeleteMark(mark);
      changed = true;
    }
  if (changed) return true;
  if (FindMark(line, mkBatchStart) == nullptr) return false;
  AddMark(line, mkBreakpoint);
  // AddMark does not touch the lists, so they are rebuilt here.
  CollectBreakpointLists();
  return true;
}

bool TScriptDocument::FlipBreakpoint(int line) {
  if (TLineMark* mark = FindMark(line, mkBreakpoint)) {
    SetMarkKind(mark, mkDisabledBreakpoint);
    return true;
  }
  if (TLineMark* mark = FindMark(line, mkDisabledBreakpoint)) {
    SetMarkKind(mark, mkBreakpoint);
    return true;
  }
  return false;
}

void TScriptDocument::ChangeKinds(int from, int to, const std::function<bool(const TLineMark&)>& which) {
  // The marks are chosen first, because SetMarkKind re-sorts marks_ and DeleteMark erases from it,
  // which would disturb a loop over it.
  std::vector<TLineMark*> chosen;
  for (auto& mark : marks_)
    if (mark->Kind == from && which(*mark)) chosen.push_back(mark.get());
  for (TLineMark* mark : chosen) {
    if (FindMark(mark->Line, to) != nullptr)
      DeleteMark(mark);  // the line already has a mark of the new kind
    else
      SetMarkKind(mark, to);
  }
}

void TScriptDocument::DisableAllBreakpoints() {
  ChangeKinds(mkBreakpoint, mkDisabledBreakpoint, [](const TLineMark&) { return true; });
}

void TScriptDocument::EnableAllBreakpoints() {
  ChangeKinds(mkDisabledBreakpoint, mkBreakpoint, [](const TLineMark&) { return true; });
}

void TScriptDocument::ClearAllBreakpoints() {
  DeleteMarks([](const TLineMark& m) { return IsBreakpointKind(m.Kind); });
}

int TScriptDocument::LineInBatch(int line) const {
  const auto after = std::upper_bound(BatchMarks.begin(), BatchMarks.end(), line,
                                      [](int l, const TLineMark* mark) { return l < mark->Line; });
  if (after == BatchMarks.begin()) return line + 1;
  return line - (*std::prev(after))->Line + 1;
}

void TScriptDocument::ClearMarkLists() {
  GoMarks.clear();
  BatchMarks.clear();
  BreakpointMarks.clear();
  EnabledBreakpointMarks.clear();
}

void TScriptDocument::CollectBreakpointLists() {
  BreakpointMarks.clear();
  EnabledBreakpointMarks.clear();
  // Filled in marks_ order, so both lists are sorted by line.
  for (auto& mark : marks_) {
    if (IsBreakpointKind(mark->Kind)) BreakpointMarks.push_back(mark.get());
    if (mark->Kind == mkBreakpoint) EnabledBreakpointMarks.push_back(mark.get());
  }
}

}  // namespace dbv
