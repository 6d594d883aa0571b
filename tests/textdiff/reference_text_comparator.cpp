/*
 * Computes the reference comparison by brute force. Compare expands tabs, pairs lines with
 * repeated FindNextMatch searches, lays the pairs out as aligned rows with fillers, then marks the
 * characters common to each unequal pair of rows. Engine holds the state that flows through these
 * three passes, and each pass reads what the one before it left. Every search scans from its start
 * in two orders, left-first and right-first, and picks one of the two candidates by blankness and
 * then by distance from the diagonal. The character search uses the same choice with single blanks
 * in place of blank lines.
 */
#include "reference_text_comparator.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "textdiff/text_case.h"

namespace dbv::reference {
namespace {

// Lines whose absolute indexes are more than 100 apart never match, however close they are to the
// last match.
constexpr int kWindow = 100;

// A-Z to a-z, written here so that the reference does not share the engine's helper.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return text;
}

// Each tab becomes four blanks, whatever its column; there are no tab stops, so "a\tb" becomes "a
// b".
std::string ExpandTabsOf(const std::string& line) {
  std::string out;
  for (char c : line) out += (c == '\t') ? std::string("    ") : std::string(1, c);
  return out;
}

// Strips only the ' ' character; tabs are already expanded by the time this runs.
std::string Trim(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

struct Engine {
  std::vector<std::string> left;
  std::vector<std::string> right;
  bool ignoreCase;
  // Pairs of 0-based indexes, strictly increasing on both sides.
  TLinePairs matches;
  std::vector<TCompareRow> leftRows;
  std::vector<TCompareRow> rightRows;

  // Lines are matched on their bytes, so trailing blanks and, with ignoreCase, non-ASCII case
  // differences keep two lines apart.
  bool LinesEqual(const std::string& x, const std::string& y) const {
    return ignoreCase ? LowerAscii(x) == LowerAscii(y) : x == y;
  }

  // Candidate A is the first left line from i0 that equals some right line from j0 within the
  // window, taking the earliest such j; candidate B is the first right line that equals some left
  // line, taking the earliest i.
  bool FindNextMatch(int i0, int j0, int& iOut, int& jOut) const {
    const int n = static_cast<int>(left.size());
    const int m = static_cast<int>(right.size());
    bool foundA = false;
    int iA = 0, jA = 0;
    for (int i = i0; i < n && !foundA; ++i) {
      for (int j = j0; j < m; ++j) {
        if (LinesEqual(left[i], right[j]) && std::abs(i - j) <= kWindow) {
          foundA = true;
          iA = i;
          jA = j;
          break;
        }
      }
    }
    bool foundB = false;
    int iB = 0, jB = 0;
    for (int j = j0; j < m && !foundB; ++j) {
      for (int i = i0; i < n; ++i) {
        if (LinesEqual(right[j], left[i]) && std::abs(i - j) <= kWindow) {
          foundB = true;
          iB = i;
          jB = j;
          break;
        }
      }
    }
    // Both scans test the same set of pairs, so either finds one exactly when the other does, and
    // only the case where both fail needs handling.
    if (!foundA && !foundB) return false;
    const int dA = std::abs(iA - jA);
    const int dB = std::abs(iB - jB);
    const bool blankA = Trim(left[iA]).empty();
    const bool blankB = Trim(right[jB]).empty();
    bool takeA;
    // When exactly one candidate is a blank line, the other one wins; otherwise the nearer to the
    // diagonal wins, and a tie goes to B. For left {a, b} and right {b, a}, A is (0,1) and B is
    // (1,0), both at distance 1, so B is taken.
    if (blankA == blankB) {
      takeA = dA < dB;
    } else {
      takeA = blankB;
    }
    iOut = takeA ? iA : iB;
    jOut = takeA ? jA : jB;
    return true;
  }

  // Each search starts after the last match on both sides, so the matches never cross.
  void MatchLines() {
    matches.clear();
    int i0 = 0, j0 = 0, i = 0, j = 0;
    while (FindNextMatch(i0, j0, i, j)) {
      matches.push_back({i, j});
      i0 = i + 1;
      j0 = j + 1;
    }
  }

  // Emits a lines from p on the left and b lines from q on the right, padding the shorter side
  // after its own lines to max(a, b) rows. For example, a=2 and b=3 give two left lines and then
  // one filler. Real lines get 1-based numbers and fillers get 0; every row starts as dkSame.
  void EmitStretch(int p, int a, int q, int b) {
    const int m = std::max(a, b);
    for (int k = 0; k < a; ++k) leftRows.push_back({left[p + k], {p + k + 1, {}, TDifferenceKind::dkSame}});
    for (int k = a; k < m; ++k) leftRows.push_back({"", {0, {}, TDifferenceKind::dkFiller}});
    for (int k = 0; k < b; ++k) rightRows.push_back({right[q + k], {q + k + 1, {}, TDifferenceKind::dkSame}});
    for (int k = b; k < m; ++k) rightRows.push_back({"", {0, {}, TDifferenceKind::dkFiller}});
  }

  // Each stretch after the first begins at an anchor, which is the first line on both sides of
  // that stretch, so matched lines share a row; the final stretch runs from the last anchor to the
  // end.
  void BuildRows() {
    leftRows.clear();
    rightRows.clear();
    int p = 0, q = 0;
    for (const auto& match : matches) {
      EmitStretch(p, match.LeftIndex - p, q, match.RightIndex - q);
      p = match.LeftIndex;
      q = match.RightIndex;
    }
    EmitStretch(p, static_cast<int>(left.size()) - p, q, static_cast<int>(right.size()) - q);
  }

  // Unlike LinesEqual, this folds case by Unicode code point and drops trailing blanks, so "go "
  // and "go" give equal rows.
  std::u32string Normalise(const std::string& text) const {
    std::u32string s = DecodeUtf8(text);
    if (ignoreCase) {
      for (auto& c : s) c = SimpleLowerCase(c);
    }
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
  }

  // Relies on both row lists having the same length, which EmitStretch guarantees; rows equal
  // after Normalise keep their kind.
  void CompareRows() {
    for (std::size_t r = 0; r < leftRows.size(); ++r) {
      const std::u32string x = Normalise(leftRows[r].Text);
      const std::u32string y = Normalise(rightRows[r].Text);
      if (x == y) continue;
      auto& a = leftRows[r].Difference;
      auto& b = rightRows[r].Difference;
      auto [s, t] = FindNextCharMatch(x, y, 1, 1);
      while (s != -1) {
        a.MatchPositions.push_back(s);
        b.MatchPositions.push_back(t);
        std::tie(s, t) = FindNextCharMatch(x, y, s + 1, t + 1);
      }
      // Any common character marks both rows dkChanged. With none, a filler opposite makes the
      // real line dkUnmatched, and two real lines with nothing in common stay dkSame.
      if (!a.MatchPositions.empty()) {
        a.Kind = TDifferenceKind::dkChanged;
        b.Kind = TDifferenceKind::dkChanged;
      } else {
        if (a.Kind == TDifferenceKind::dkFiller) b.Kind = TDifferenceKind::dkUnmatched;
        if (b.Kind == TDifferenceKind::dkFiller) a.Kind = TDifferenceKind::dkUnmatched;
      }
    }
  }
};

}  // namespace

// The sources are taken by value; the result reports the tab-expanded text.
ComparisonResult Compare(std::vector<std::string> left, std::vector<std::string> right, bool ignoreCase) {
  Engine engine;
  for (auto& line : left) engine.left.push_back(ExpandTabsOf(line));
  for (auto& line : right) engine.right.push_back(ExpandTabsOf(line));
  engine.ignoreCase = ignoreCase;
  engine.MatchLines();
  engine.BuildRows();
  engine.CompareRows();
  return {engine.left, engine.right, engine.matches, engine.leftRows, engine.rightRows};
}

// Uses the same two-scan choice as FindNextMatch on 1-based positions, with no window; a start
// past the end skips both loops and gives (-1, -1).
std::pair<int, int> FindNextCharMatch(const std::u32string& x, const std::u32string& y, int s0, int t0) {
  const int lx = static_cast<int>(x.size());
  const int ly = static_cast<int>(y.size());
  bool foundA = false;
  int sA = 0, tA = 0;
  for (int s = s0; s <= lx && !foundA; ++s) {
    for (int t = t0; t <= ly; ++t) {
      if (x[s - 1] == y[t - 1]) {
        foundA = true;
        sA = s;
        tA = t;
        break;
      }
    }
  }
  bool foundB = false;
  int sB = 0, tB = 0;
  for (int t = t0; t <= ly && !foundB; ++t) {
    for (int s = s0; s <= lx; ++s) {
      if (y[t - 1] == x[s - 1]) {
        foundB = true;
        sB = s;
        tB = t;
        break;
      }
    }
  }
  if (!foundA && !foundB) return {-1, -1};
  // Both candidates are set whenever either is found, because both scans test the same pairs.
  const bool spaceA = x[sA - 1] == U' ';
  const bool spaceB = y[tB - 1] == U' ';
  bool takeA;
  if (spaceA == spaceB) {
    takeA = std::abs(sA - tA) < std::abs(sB - tB);
  } else {
    takeA = spaceB;
  }
  return takeA ? std::make_pair(sA, tA) : std::make_pair(sB, tB);
}

// Each step searches past the previous pair on both sides, so both position lists rise strictly;
// texts with no common character give two empty lists.
std::pair<TArrayOfInt, TArrayOfInt> CommonCharacters(const std::u32string& x, const std::u32string& y) {
  std::pair<TArrayOfInt, TArrayOfInt> positions;
  auto [s, t] = FindNextCharMatch(x, y, 1, 1);
  while (s != -1) {
    positions.first.push_back(s);
    positions.second.push_back(t);
    std::tie(s, t) = FindNextCharMatch(x, y, s + 1, t + 1);
  }
  return positions;
}

}  // namespace dbv::reference
