#pragma once
// A line-by-line T-SQL lexer that knows only what can span lines: block
// comments (which nest), line comments, strings ('...' with '' inside),
// quoted identifiers ("..." with "") and bracketed identifiers ([...] with ]]).
// It tells in which of these the start of each line lies, which is what the
// batch scanner needs to decide whether a `go` line counts, and, for the
// editor's colouring, which part of a line is which.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace dbv {

enum class TSqlLexState : std::uint8_t {
  Code,
  BlockComment,
  String,
  QuotedIdentifier,
  BracketedIdentifier,
};

// What a run of characters of one line is. Delimiters belong to what they
// open or close (the quotes to the string, "/*" and "*/" to the comment).
enum class TSqlSpanKind : std::uint8_t {
  Code,
  Comment,  // block or line comment
  String,
  QuotedIdentifier,
  BracketedIdentifier,
};

// Called for consecutive runs of a line, left to right, together covering it.
using TSqlSpanSink = std::function<void(std::size_t start, std::size_t length, TSqlSpanKind kind)>;

class TSqlLineLexer {
 public:
  TSqlLineLexer() = default;
  // A lexer that continues from a state a previous one reached.
  TSqlLineLexer(TSqlLexState state, int commentDepth) : state_(state), depth_(commentDepth) {}

  // The state at the start of the next line to be fed.
  TSqlLexState State() const { return state_; }
  // Nesting depth of block comments at the start of the next line.
  int CommentDepth() const { return depth_; }
  // True when the start of the next line is plain code (not inside a comment,
  // string or identifier).
  bool AtCode() const { return state_ == TSqlLexState::Code; }
  // Runs over one line (without its line break).
  void Feed(std::string_view line);
  // The same, telling `sink` the runs of the line.
  void Feed(std::string_view line, const TSqlSpanSink& sink);
  void Reset() { *this = TSqlLineLexer{}; }

 private:
  // Each returns the index of the next character to look at.
  std::size_t Step(std::string_view line, std::size_t i);
  std::size_t StepCode(std::string_view line, std::size_t i);
  std::size_t StepComment(std::string_view line, std::size_t i);
  std::size_t StepQuoted(std::string_view line, std::size_t i, char close);

  TSqlLexState state_ = TSqlLexState::Code;
  int depth_ = 0;
};

}  // namespace dbv
