#pragma once
// The rule that picks between the two candidates of a greedy match search
// (first-side scan A, second-side scan B), for lines and for characters.

namespace dbv {

// True to take candidate A: a candidate on a blank line (or a blank
// character) gives way to one that is not blank; otherwise the shorter
// distance wins and B wins ties.
inline bool PreferFirstCandidate(int distanceA, bool blankA, int distanceB, bool blankB) {
  if (blankA == blankB) return distanceA < distanceB;
  return blankB;
}

}  // namespace dbv
