// The runs of a line the editor colours: what belongs to code, comments,
// strings and the two kinds of quoted names, also across lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/tsql_lexer.h"

namespace dbv {
namespace {

// Each run written as its kind letter and its text: C code, M comment,
// S string, Q quoted identifier, B bracketed identifier.
std::vector<std::string> Runs(TSqlLineLexer& lexer, std::string_view line) {
  static const char letters[] = {'C', 'M', 'S', 'Q', 'B'};
  std::vector<std::string> runs;
  lexer.Feed(line, [&](std::size_t start, std::size_t length, TSqlSpanKind kind) {
    runs.push_back(std::string(1, letters[static_cast<int>(kind)]) + ":" + std::string(line.substr(start, length)));
  });
  return runs;
}

using R = std::vector<std::string>;

TEST(TSqlLexerSpans, OneLineCases) {
  struct Case {
    std::string line;
    R runs;
  };
  const std::vector<Case> cases = {
      {"select 1", {"C:select 1"}},
      {"select 'it''s' from t", {"C:select ", "S:'it''s'", "C: from t"}},
      {"select [it's] -- note", {"C:select ", "B:[it's]", "C: ", "M:-- note"}},
      {"select [a]]b] from \"x\"\"y\"", {"C:select ", "B:[a]]b]", "C: from ", "Q:\"x\"\"y\""}},
      {"a /* b /* c */ d */ e", {"C:a ", "M:/* b /* c */ d */", "C: e"}},
      {"-- only a comment", {"M:-- only a comment"}},
      {"x - 1 -", {"C:x - 1 -"}},
      {"'--not a comment'", {"S:'--not a comment'"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TSqlLineLexer lexer;
    EXPECT_EQ(Runs(lexer, c.line), c.runs) << c.line;
    EXPECT_TRUE(lexer.AtCode()) << c.line;
  }
}

TEST(TSqlLexerSpans, RunsAcrossLinesFollowTheCarriedState) {
  TSqlLineLexer lexer;
  EXPECT_EQ(Runs(lexer, "select 1 /* outer /* inner */"), (R{"C:select 1 ", "M:/* outer /* inner */"}));
  EXPECT_EQ(lexer.CommentDepth(), 1);
  EXPECT_EQ(Runs(lexer, "go"), (R{"M:go"}));
  EXPECT_EQ(Runs(lexer, "still */ print 'a"), (R{"M:still */", "C: print ", "S:'a"}));
  EXPECT_EQ(lexer.State(), TSqlLexState::String);
  EXPECT_EQ(Runs(lexer, "b' + [c"), (R{"S:b'", "C: + ", "B:[c"}));
  EXPECT_EQ(Runs(lexer, "d]"), (R{"B:d]"}));
  EXPECT_TRUE(lexer.AtCode());
}

TEST(TSqlLexerSpans, ALexerMadeFromAStateGoesOnFromThere) {
  TSqlLineLexer first;
  first.Feed("/* a /* b");
  TSqlLineLexer resumed(first.State(), first.CommentDepth());
  EXPECT_EQ(Runs(resumed, "*/ still */ x"), (R{"M:*/ still */", "C: x"}));
  EXPECT_TRUE(resumed.AtCode());
}

}  // namespace
}  // namespace dbv
