// StripComments and NormalizeBlanks on lists at the edges of what they
// leave as it is, each result worked out by hand from the algorithms.
#include <gtest/gtest.h>

#include <string>

#include "model/text.h"

namespace dbv {
namespace {

std::string Shown(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += "[";
    for (char c : line) text += static_cast<unsigned char>(c) < ' ' ? "\\" + std::to_string(c) : std::string(1, c);
    text += "]";
  }
  return text;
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
      // A block comment over two lines joins them; markers in a string count.
      {{"a /* x", "y */ b"}, {"a  b"}, {"a /* x", "y */ b"}},
      {{"'/* in a string */'"}, {"''"}, {"'/* in a string */'"}},
      {{"a /* 1 /* 2 */ 3 */ b -- c"}, {"a  b "}, {"a /* 1 /* 2 */ 3 */ b -- c"}},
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
