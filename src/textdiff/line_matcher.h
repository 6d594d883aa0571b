#pragma once
// Indexed search for the next pair of matching lines. Equal lines are
// grouped by their normalised text, each group with the sorted positions of
// its lines on both sides, so a candidate partner is a binary search away.

#include <optional>
#include <string>
#include <vector>

#include "textdiff/text_comparator.h"

namespace dbv {

class TLineMatcher {
 public:
  TLineMatcher(const std::vector<std::string>& left, const std::vector<std::string>& right, bool ignoreCase);

  // The next pair (i, j) with i >= i0 and j >= j0 chosen by the left-first
  // and right-first scans (blank lines last, then the shorter distance, the
  // right-first scan winning ties), or nothing. The scans remember how far
  // they found nothing while i0 and j0 grow; a smaller i0 or j0 starts over.
  std::optional<TLinePair> FindNextMatch(int i0, int j0);

  // All matches from the start, as MatchLines collects them.
  TLinePairs MatchAll();

 private:
  // Sorted positions of each line group on one side (compressed rows).
  struct SideIndex {
    std::vector<int> Group;      // group of each line
    std::vector<int> Offsets;    // Offsets[g] .. Offsets[g+1] index Positions
    std::vector<int> Positions;  // line indexes, sorted within each group
    std::vector<bool> Blank;     // line is empty or blanks only
  };

  static void BuildPositions(SideIndex& side, int groupCount);
  // First line of group `group` on `side` within [low, high], or -1.
  static int FirstInRange(const SideIndex& side, int group, int low, int high);
  // First line of `from` from position `start` on that has a partner on
  // `to` at or after `toStart` within the window; `start` is advanced to it.
  static std::optional<TLinePair> Scan(const SideIndex& from, const SideIndex& to, int& start, int fromStart,
                                       int toStart);

  SideIndex left_;
  SideIndex right_;
  int leftScan_ = 0;
  int rightScan_ = 0;
  int lastI0_ = 0;
  int lastJ0_ = 0;
};

}  // namespace dbv
