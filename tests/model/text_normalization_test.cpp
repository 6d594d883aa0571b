// StripComments and NormalizeBlanks leave lists that need no change as they
// are without rebuilding them; checked here against the plain algorithms,
// which always rebuild the text, on many random line lists.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/text.h"

namespace dbv {
namespace {

// --- the plain algorithms, written with the standard library only ---------------

std::string PlainLinesText(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

Lines PlainLinesFromText(const std::string& text) {
  Lines lines;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.push_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
  }
  return lines;
}

void PlainStripComments(Lines& lines) {
  const std::string text = PlainLinesText(lines) + "  ";
  std::string out;
  char w1 = 0, w2 = 0, w3 = 0;
  int depth = 0;
  bool inLine = false;
  for (char c : text) {
    if (c == '\n') {
      if (inLine) w1 = w2 = w3 = 0;
      inLine = false;
    }
    w1 = w2;
    w2 = w3;
    w3 = c;
    if (!inLine && depth == 0 && w1 != 0) out += w1;
    if (!inLine) {
      if (w2 == '/' && w3 == '*') {
        ++depth;
      } else if (w2 == '*' && w3 == '/') {
        --depth;
        w1 = w2 = w3 = 0;
      }
    }
    if (depth == 0 && !inLine) inLine = w2 == '-' && w3 == '-';
  }
  lines = PlainLinesFromText(out);
}

void PlainNormalizeBlanks(Lines& lines) {
  Lines kept;
  for (const std::string& original : lines) {
    std::string line;
    for (char c : original) {
      if (c == '\t') c = ' ';
      if (c == ' ' && !line.empty() && line.back() == ' ') continue;
      line += c;
    }
    bool visible = false;
    for (char c : line) visible = visible || static_cast<unsigned char>(c) > ' ';
    if (visible) kept.push_back(line);
  }
  std::string text = PlainLinesText(kept);
  for (std::size_t at = text.find(" \r"); at != std::string::npos; at = text.find(" \r", at)) text.erase(at, 1);
  lines = PlainLinesFromText(text);
}

// --- random lists ---------------------------------------------------------------

// Lines of plain words most of the time (the lists both functions leave as
// they are), otherwise of characters that open and close comments, blanks,
// line breaks, NULs and bytes of UTF-8 characters.
Lines RandomLines(std::mt19937& random) {
  static const std::string kPlain = "ab.(),=1";
  static const std::string kAny = std::string("ab -/*\t\r\n\x01\xc3\xa9", 12) + std::string(1, '\0');
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  const bool plain = pick(3) != 0;
  Lines lines(pick(5));
  for (std::string& line : lines) {
    const std::size_t length = pick(12);
    for (std::size_t k = 0; k < length; ++k) {
      const bool blank = plain && k > 0 && k + 1 < length && line.back() != ' ' && pick(4) == 0;
      line += blank ? ' ' : plain ? kPlain[pick(kPlain.size())] : kAny[pick(kAny.size())];
    }
  }
  return lines;
}

std::string Shown(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += "[";
    for (char c : line) text += static_cast<unsigned char>(c) < ' ' ? "\\" + std::to_string(c) : std::string(1, c);
    text += "]";
  }
  return text;
}

TEST(TextNormalization, StripCommentsAndNormalizeBlanksGiveWhatThePlainAlgorithmsGive) {
  std::mt19937 random(20261213);
  for (int round = 0; round < 40000; ++round) {
    const Lines input = RandomLines(random);
    Lines stripped = input;
    Lines plainStripped = input;
    StripComments(stripped);
    PlainStripComments(plainStripped);
    ASSERT_EQ(stripped, plainStripped) << Shown(input);
    Lines normalized = input;
    Lines plainNormalized = input;
    NormalizeBlanks(normalized);
    PlainNormalizeBlanks(plainNormalized);
    ASSERT_EQ(normalized, plainNormalized) << Shown(input);
  }
}

// Hand-worked lists at the edges of what is left as it is.
TEST(TextNormalization, ListsNeedingNoChangeAndTheirNearestNeighbours) {
  struct Case {
    Lines in;
    Lines stripped;
    Lines normalized;
  } cases[] = {
      {{}, {}, {}},
      {{"select a, b", "from t"}, {"select a, b", "from t"}, {"select a, b", "from t"}},
      {{"a - b / c * d"}, {"a - b / c * d"}, {"a - b / c * d"}},
      {{"a -", "- b"}, {"a -", "- b"}, {"a -", "- b"}},
      {{"a -- b"}, {"a "}, {"a -- b"}},
      {{"x */ y"}, {"x "}, {"x */ y"}},
      {{"", "x"}, {"", "x"}, {"x"}},
      {{"x "}, {"x "}, {"x"}},
      {{" x"}, {" x"}, {" x"}},
      {{"x  y"}, {"x  y"}, {"x y"}},
      {{"x\ty"}, {"x\ty"}, {"x y"}},
      {{"x\ry"}, {"x", "y"}, {"x", "y"}},
      {{std::string("x\0y", 3)}, {"xy"}, {std::string("x\0y", 3)}},
      {{"\x01"}, {"\x01"}, {}},
  };
  for (const Case& c : cases) {
    Lines stripped = c.in;
    StripComments(stripped);
    EXPECT_EQ(stripped, c.stripped) << Shown(c.in);
    Lines normalized = c.in;
    NormalizeBlanks(normalized);
    EXPECT_EQ(normalized, c.normalized) << Shown(c.in);
  }
}

}  // namespace
}  // namespace dbv
