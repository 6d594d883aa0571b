/*
 * Pairs up characters of two texts, finding common positions one match at a time. Each text is
 * indexed as (character, 1-based position) pairs sorted together. FindNextCharMatch scans x for
 * the next character with a partner in y at or after t0, and y likewise against x.
 * PreferFirstCandidate then chooses between the two by distance and blankness. Scan cursors
 * persist across calls and are reset when a call starts behind the last one.
 */
#include "textdiff/char_matcher.h"

#include <algorithm>
#include <cstdlib>

#include "textdiff/match_choice.h"
#include "textdiff/text_case.h"

namespace dbv {

TCharMatcher::TCharMatcher(std::u32string_view x, std::u32string_view y)
    : x_(x), y_(y), xIndex_(BuildIndex(x)), yIndex_(BuildIndex(y)) {}

TCharMatcher::CharIndex TCharMatcher::BuildIndex(std::u32string_view text) {
  CharIndex index;
  index.reserve(text.size());
  // Sorting by character, then position, lets lower_bound find the first occurrence at or after a
  // position. For y "abca" the index is (a,1),(a,4),(b,2),(c,3), so (a,2) lands on (a,4).
  for (std::size_t k = 0; k < text.size(); ++k) index.emplace_back(text[k], static_cast<int>(k) + 1);
  std::sort(index.begin(), index.end());
  return index;
}

std::pair<int, int> TCharMatcher::Scan(std::u32string_view from, const CharIndex& to, int& start, int fromStart,
                                       int toStart) {
  // Positions skipped by earlier calls found no partner at an earlier
  // toStart, so they find none now.
  start = std::max(start, fromStart);
  for (; start <= static_cast<int>(from.size()); ++start) {
    const char32_t c = from[start - 1];
    const auto it = std::lower_bound(to.begin(), to.end(), std::make_pair(c, toStart));
    if (it != to.end() && it->first == c) return {start, it->second};
  }
  // Returned when no character from the cursor on has a partner; start is then one past the end.
  return {-1, -1};
}

std::pair<int, int> TCharMatcher::FindNextCharMatch(int s0, int t0) {
  if (s0 < lastS0_ || t0 < lastT0_) xScan_ = yScan_ = 1;  // what the scans skipped no longer holds
  lastS0_ = s0;
  lastT0_ = t0;
  const auto a = Scan(x_, yIndex_, xScan_, s0, t0);  // (x, y)
  const auto b = Scan(y_, xIndex_, yScan_, t0, s0);  // (y, x)
  // When one scan fails the other wins, swapped back into (x, y) order. When both fail the result
  // is (-1, -1).
  if (a.first < 0 || b.first < 0) return a.first < 0 ? std::make_pair(b.second, b.first) : a;
  // Each candidate is weighed by how far apart its two positions lie and whether its character is
  // blank.
  const bool takeA = PreferFirstCandidate(std::abs(a.first - a.second), IsBlank(x_[a.first - 1]),
                                          std::abs(b.second - b.first), IsBlank(y_[b.first - 1]));
  return takeA ? a : std::make_pair(b.second, b.first);
}

std::pair<TArrayOfInt, TArrayOfInt> CommonCharacterPositions(std::u32string_view x, std::u32string_view y) {
  std::pair<TArrayOfInt, TArrayOfInt> positions;
  TCharMatcher matcher(x, y);
  auto match = matcher.FindNextCharMatch(1, 1);
  while (match.first != -1) {
    positions.first.push_back(match.first);
    positions.second.push_back(match.second);
    // The next search begins past both matched positions, so the matches increase strictly in both
    // texts.
    match = matcher.FindNextCharMatch(match.first + 1, match.second + 1);
  }
  return positions;
}

}  // namespace dbv
