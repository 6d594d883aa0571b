/*
 * Finds the matching lines of two texts greedily. GroupNumbers turns each line, ASCII-lowercased
 * when case is ignored, into a group number that both sides share. BuildPositions then lists each
 * group's line positions in order, so FirstInRange finds a partner by binary search. FindNextMatch
 * runs a left-first and a right-first Scan and lets PreferFirstCandidate choose between them, and
 * MatchAll repeats it from just past each match. The scan cursors persist between calls and hold
 * only while i0 and j0 do not shrink.
 */
#include "textdiff/line_matcher.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "model/text.h"
#include "textdiff/match_choice.h"
#include "textdiff/text_case.h"

namespace dbv {
namespace {

// Gives every distinct normalised line a group number, shared by both sides.
class GroupNumbers {
 public:
  explicit GroupNumbers(bool ignoreCase) : ignoreCase_(ignoreCase) {}

  std::vector<int> Assign(const std::vector<std::string>& lines) {
    std::vector<int> groups;
    groups.reserve(lines.size());
    for (const auto& line : lines) {
      // try_emplace numbers only texts not seen before, in first-seen order, so a right line equal
      // to a left line gets the left line's group: left {"a","b"} and right {"b","c"} give {0,1}
      // and {1,2}.
      auto [it, inserted] = numbers_.try_emplace(ignoreCase_ ? AsciiLower(line) : line,
                                                 static_cast<int>(numbers_.size()));
      groups.push_back(it->second);
    }
    return groups;
  }

  int Count() const { return static_cast<int>(numbers_.size()); }

 private:
  bool ignoreCase_;
  std::unordered_map<std::string, int> numbers_;
};

}  // namespace

TLineMatcher::TLineMatcher(const std::vector<std::string>& left, const std::vector<std::string>& right,
                           bool ignoreCase) {
  GroupNumbers numbers(ignoreCase);
  left_.Group = numbers.Assign(left);
  right_.Group = numbers.Assign(right);
  // Both sides are sized by the count over both texts, since a group may occur on one side only;
  // its range on the other side is then empty.
  BuildPositions(left_, numbers.Count());
  BuildPositions(right_, numbers.Count());
  for (const auto& line : left) left_.Blank.push_back(IsBlankLine(line));
  for (const auto& line : right) right_.Blank.push_back(IsBlankLine(line));
}

void TLineMatcher::BuildPositions(SideIndex& side, int groupCount) {
  side.Offsets.assign(groupCount + 1, 0);
  // A counting sort: groups {0,1,0} count up to Offsets {0,2,1}, sum to {0,2,3}, and Positions
  // becomes {0,2,1}.
  for (int group : side.Group) ++side.Offsets[group + 1];
  for (int g = 0; g < groupCount; ++g) side.Offsets[g + 1] += side.Offsets[g];
  side.Positions.resize(side.Group.size());
  std::vector<int> next(side.Offsets.begin(), side.Offsets.end() - 1);
  for (int line = 0; line < static_cast<int>(side.Group.size()); ++line) {
    side.Positions[next[side.Group[line]]++] = line;  // lines in order, so each group stays sorted
  }
}

int TLineMatcher::FirstInRange(const SideIndex& side, int group, int low, int high) {
  // The range is empty when toStart is past the last line of `to`, and then there is no partner.
  if (low > high) return -1;
  const auto first = side.Positions.begin() + side.Offsets[group];
  const auto last = side.Positions.begin() + side.Offsets[group + 1];
  const auto it = std::lower_bound(first, last, low);
  return (it != last && *it <= high) ? *it : -1;
}

std::optional<TLinePair> TLineMatcher::Scan(const SideIndex& from, const SideIndex& to, int& start,
                                            int fromStart, int toStart) {
  const int fromSize = static_cast<int>(from.Group.size());
  const int toLast = static_cast<int>(to.Group.size()) - 1;
  // Lines before toStart - window, and lines skipped by earlier calls, have
  // no partner now or later: the starts only grow.
  start = std::max({start, fromStart, toStart - kLineMatchWindow});
  // Past toLast + window, every range would begin beyond the last line of `to`.
  for (; start < fromSize && start <= toLast + kLineMatchWindow; ++start) {
    const int low = std::max(toStart, start - kLineMatchWindow);
    const int high = std::min(toLast, start + kLineMatchWindow);
    const int partner = FirstInRange(to, from.Group[start], low, high);
    if (partner >= 0) return TLinePair{start, partner};
  }
  // Nothing was found up to the end, so later calls with larger starts return at once.
  start = fromSize;
  return std::nullopt;
}

std::optional<TLinePair> TLineMatcher::FindNextMatch(int i0, int j0) {
  if (i0 < lastI0_ || j0 < lastJ0_) leftScan_ = rightScan_ = 0;  // what the scans skipped no longer holds
  lastI0_ = i0;
  lastJ0_ = j0;
  const auto a = Scan(left_, right_, leftScan_, i0, j0);  // (left, right)
  auto b = Scan(right_, left_, rightScan_, j0, i0);       // (right, left)
  // Turns b's (right, left) order into (left, right).
  if (b) b = TLinePair{b->RightIndex, b->LeftIndex};
  if (!a || !b) return a ? a : b;
  // Distance is |left - right|: a at (3,5) with distance 2 loses to b at (4,4) with distance 0,
  // unless b alone is on a blank line.
  const bool takeA = PreferFirstCandidate(std::abs(a->LeftIndex - a->RightIndex), left_.Blank[a->LeftIndex],
                                          std::abs(b->LeftIndex - b->RightIndex), right_.Blank[b->RightIndex]);
  return takeA ? a : b;
}

TLinePairs TLineMatcher::MatchAll() {
  TLinePairs matches;
  int i0 = 0;
  int j0 = 0;
  while (auto match = FindNextMatch(i0, j0)) {
    matches.push_back(*match);
    // Both starts move past the match, so matches increase on both sides and FindNextMatch keeps
    // its scan cursors.
    i0 = match->LeftIndex + 1;
    j0 = match->RightIndex + 1;
  }
  return matches;
}

}  // namespace dbv
