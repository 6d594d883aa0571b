#pragma once
// The text comparison written out step by step exactly as it is defined,
// without any index: every search visits all remaining lines or characters.
// Slow on long texts; the tests hold the product's comparator to it.

#include <string>
#include <utility>
#include <vector>

#include "textdiff/text_comparator.h"

namespace dbv::reference {

struct ComparisonResult {
  std::vector<std::string> LeftSource;  // after tab expansion
  std::vector<std::string> RightSource;
  TLinePairs Matches;
  std::vector<TCompareRow> LeftRows;
  std::vector<TCompareRow> RightRows;
};

ComparisonResult Compare(std::vector<std::string> left, std::vector<std::string> right, bool ignoreCase);

// (s, t), 1-based, or (-1, -1); x and y already normalised.
std::pair<int, int> FindNextCharMatch(const std::u32string& x, const std::u32string& y, int s0, int t0);

// All pairs FindNextCharMatch yields from (1, 1) on.
std::pair<TArrayOfInt, TArrayOfInt> CommonCharacters(const std::u32string& x, const std::u32string& y);

}  // namespace dbv::reference
