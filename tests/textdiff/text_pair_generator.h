#pragma once
// Random pairs of texts for the differential tests: a left text of lines
// drawn from a small vocabulary (so lines repeat) and a right text made from
// it by insertions, deletions, block moves, duplications, case changes,
// character edits and trailing blanks.

#include <cstdint>
#include <string>
#include <vector>

namespace dbv::testing {

struct TextPair {
  std::vector<std::string> Left;
  std::vector<std::string> Right;
  bool IgnoreCase = false;
};

TextPair GenerateTextPair(std::uint64_t seed);

// A random line of `length` characters from the first `alphabetSize`
// characters of a fixed alphabet (blank first, then letters of both cases
// and a few non-ASCII ones).
std::string RandomLine(std::uint64_t seed, int length, int alphabetSize);

std::string Describe(const TextPair& pair);

}  // namespace dbv::testing
