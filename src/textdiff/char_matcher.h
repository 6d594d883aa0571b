#pragma once
// Indexed search for the characters two lines have in common, in the order
// the greedy character matching takes them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "textdiff/text_comparator.h"

namespace dbv {

class TCharMatcher {
 public:
  // Both texts must outlive the matcher.
  TCharMatcher(std::u32string_view x, std::u32string_view y);

  // The next pair of equal characters (s, t), 1-based, with s >= s0 and
  // t >= t0: the x-first and y-first scans' candidates, blanks last, then
  // the shorter distance, the y-first scan winning ties; (-1, -1) when
  // there is none. The scans remember how far they found nothing while s0
  // and t0 grow; a smaller s0 or t0 starts over.
  std::pair<int, int> FindNextCharMatch(int s0, int t0);

 private:
  using CharIndex = std::vector<std::pair<char32_t, int>>;  // (character, position), sorted
  static CharIndex BuildIndex(std::u32string_view text);
  // Scans `from` from `start` for the first character that occurs in the
  // other text at or after `toStart`; returns (position in from, position in
  // to), or (-1, -1); `start` is advanced to the position found.
  static std::pair<int, int> Scan(std::u32string_view from, const CharIndex& to, int& start, int fromStart,
                                  int toStart);

  std::u32string_view x_;
  std::u32string_view y_;
  CharIndex xIndex_;
  CharIndex yIndex_;
  int xScan_ = 1;
  int yScan_ = 1;
  int lastS0_ = 1;
  int lastT0_ = 1;
};

// The 1-based positions of the common characters of x and y, as the greedy
// matching pairs them: first of x, second of y.
std::pair<TArrayOfInt, TArrayOfInt> CommonCharacterPositions(std::u32string_view x, std::u32string_view y);

}  // namespace dbv
