/*
 * Builds reproducible pairs of line lists from a 64-bit seed with a Mersenne Twister engine, for
 * differential tests of a text diff. GenerateTextPair draws a left text with RandomLines, then
 * either draws an unrelated right text or copies the left one and applies up to twelve Mutate
 * calls. Every draw goes through one engine in a fixed order, so a seed always gives the same
 * pair, and reordering any draw changes every pair drawn from that seed. Describe prints a pair
 * for failure messages.
 */
#include "text_pair_generator.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace dbv::testing {
namespace {

using Rng = std::mt19937_64;

// Lines repeat and differ only in case, blanks, tabs or accents, so the diff meets many equal or
// nearly equal lines; the empty string is listed twice, which doubles its chance of being picked.
const std::vector<std::string> kVocabulary = {
    "", "", "   ", "go", "go ", "GO", "begin", "end", "END", "\tset @a = 1", "    set @a = 1",
    "select a from t", "select b from t", "SELECT A FROM T", "Select a From t", "  where x = 1",
    "  where x = 2", "create procedure p as", "return", "é", "É", "Ärger über Öl", "ärger über öl",
    "abc", "xyz", "\t", "--", "-- comment", "insert t values (1)", "insert t values (2)",
};

// RandomText takes a prefix of this string, so its order decides what small alphabet sizes allow:
// a size of 2 gives only the blank and a.
const std::u32string kAlphabet = U" abcABC\u00e9\u00c9xyz\t-()0";

int Uniform(Rng& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// Encodes one code point in one byte below 0x80 and otherwise in the two-byte UTF-8 form, which
// covers the non-ASCII characters of kAlphabet, all below 0x800.
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Requires alphabetSize from 1 to kAlphabet's size; length counts characters, so a non-ASCII pick
// adds two bytes.
std::string RandomText(Rng& rng, int length, int alphabetSize) {
  std::string line;
  for (int k = 0; k < length; ++k) line += Utf8Of(kAlphabet[Uniform(rng, 0, alphabetSize - 1)]);
  return line;
}

// Of 100 outcomes, 70 pick a vocabulary line, 27 a random line of up to 30 characters, and 3 a
// line of 100 to 400 characters over 2 to 8 symbols.
std::string RandomLineOf(Rng& rng) {
  const int pick = Uniform(rng, 0, 99);
  if (pick < 70) return kVocabulary[Uniform(rng, 0, static_cast<int>(kVocabulary.size()) - 1)];
  if (pick < 97) return RandomText(rng, Uniform(rng, 0, 30), Uniform(rng, 1, static_cast<int>(kAlphabet.size())));
  return RandomText(rng, Uniform(rng, 100, 400), Uniform(rng, 2, 8));
}

std::vector<std::string> RandomLines(Rng& rng, int count) {
  std::vector<std::string> lines;
  for (int k = 0; k < count; ++k) lines.push_back(RandomLineOf(rng));
  return lines;
}

// Flips each ASCII letter with probability one half; the bytes of non-ASCII characters fall
// outside both ranges and stay as they are.
void ChangeCase(std::string& line, Rng& rng) {
  for (char& c : line) {
    if (Uniform(rng, 0, 1) == 0) continue;
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
}

// A position equal to the size lets an insertion append; a deletion skips it, and the third kind
// appends one to three blanks whatever the position.
void EditCharacters(std::string& line, Rng& rng) {
  const int edits = Uniform(rng, 1, 3);
  for (int k = 0; k < edits; ++k) {
    const int at = Uniform(rng, 0, static_cast<int>(line.size()));
    switch (Uniform(rng, 0, 2)) {
      case 0:
        line.insert(static_cast<std::size_t>(at), 1, "xq Z"[Uniform(rng, 0, 3)]);
        break;
      case 1:
        if (at < static_cast<int>(line.size())) line.erase(static_cast<std::size_t>(at), 1);
        break;
      default:
        line += std::string(static_cast<std::size_t>(Uniform(rng, 1, 3)), ' ');
        break;
    }
  }
}

// One random change of `lines`; block sizes reach past the matching window.
void Mutate(std::vector<std::string>& lines, Rng& rng) {
  const int size = static_cast<int>(lines.size());
  const int at = Uniform(rng, 0, size);
  // A fifth of the blocks are 90 to 130 lines; at 8 in a 10-line list blockEnd clamps to 10, so a
  // deletion removes 2 lines while an insertion still adds the full count.
  const int blockSize = Uniform(rng, 0, 4) == 0 ? Uniform(rng, 90, 130) : Uniform(rng, 1, 5);
  const int blockEnd = std::min(size, at + blockSize);
  // Values 5 and 6 both reach the character edit, so it is twice as likely as each other change;
  // with at equal to the size, the block cases move or copy nothing and the line changes are
  // skipped.
  switch (Uniform(rng, 0, 6)) {
    case 0: {  // insertion
      auto added = RandomLines(rng, blockSize);
      lines.insert(lines.begin() + at, added.begin(), added.end());
      break;
    }
    case 1:  // deletion
      lines.erase(lines.begin() + at, lines.begin() + blockEnd);
      break;
    case 2: {  // block move
      std::vector<std::string> block(lines.begin() + at, lines.begin() + blockEnd);
      lines.erase(lines.begin() + at, lines.begin() + blockEnd);
      const int to = Uniform(rng, 0, static_cast<int>(lines.size()));
      lines.insert(lines.begin() + to, block.begin(), block.end());
      break;
    }
    case 3: {  // duplication
      std::vector<std::string> block(lines.begin() + at, lines.begin() + blockEnd);
      lines.insert(lines.begin() + Uniform(rng, 0, size), block.begin(), block.end());
      break;
    }
    case 4:
      if (at < size) ChangeCase(lines[at], rng);
      break;
    default:
      if (at < size) EditCharacters(lines[at], rng);
      break;
  }
}

int RandomLineCount(Rng& rng) {
  const int pick = Uniform(rng, 0, 9);
  if (pick == 0) return Uniform(rng, 0, 2);
  if (pick < 8) return Uniform(rng, 3, 60);
  return Uniform(rng, 150, 320);
}

}  // namespace

TextPair GenerateTextPair(std::uint64_t seed) {
  Rng rng(seed);
  TextPair pair;
  pair.IgnoreCase = Uniform(rng, 0, 2) == 0;
  pair.Left = RandomLines(rng, RandomLineCount(rng));
  if (Uniform(rng, 0, 19) == 0) {
    pair.Right = RandomLines(rng, RandomLineCount(rng));  // unrelated texts
  } else {
    pair.Right = pair.Left;
    const int changes = Uniform(rng, 0, 12);
    for (int k = 0; k < changes; ++k) Mutate(pair.Right, rng);
  }
  // Swapping makes every insertion also appear as a deletion seen from the other side.
  if (Uniform(rng, 0, 1) == 0) std::swap(pair.Left, pair.Right);
  return pair;
}

std::string RandomLine(std::uint64_t seed, int length, int alphabetSize) {
  Rng rng(seed);
  return RandomText(rng, length, std::min(alphabetSize, static_cast<int>(kAlphabet.size())));
}

std::string Describe(const TextPair& pair) {
  std::ostringstream out;
  out << "ignore case: " << pair.IgnoreCase << "\nleft (" << pair.Left.size() << " lines):\n";
  for (const auto& line : pair.Left) out << "  [" << line << "]\n";
  out << "right (" << pair.Right.size() << " lines):\n";
  for (const auto& line : pair.Right) out << "  [" << line << "]\n";
  return out.str();
}

}  // namespace dbv::testing
