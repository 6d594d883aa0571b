#include "exec/tsql_lexer.h"

namespace dbv {
namespace {

bool PairAt(std::string_view line, std::size_t i, char a, char b) {
  return i + 1 < line.size() && line[i] == a && line[i + 1] == b;
}

}  // namespace

void TSqlLineLexer::Feed(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size()) {
    switch (state_) {
      case TSqlLexState::Code: i = StepCode(line, i); break;
      case TSqlLexState::BlockComment: i = StepComment(line, i); break;
      case TSqlLexState::String: i = StepQuoted(line, i, '\''); break;
      case TSqlLexState::QuotedIdentifier: i = StepQuoted(line, i, '"'); break;
      case TSqlLexState::BracketedIdentifier: i = StepQuoted(line, i, ']'); break;
    }
  }
}

std::size_t TSqlLineLexer::StepCode(std::string_view line, std::size_t i) {
  if (PairAt(line, i, '-', '-')) return line.size();  // a line comment ends with its line
  if (PairAt(line, i, '/', '*')) {
    state_ = TSqlLexState::BlockComment;
    depth_ = 1;
    return i + 2;
  }
  switch (line[i]) {
    case '\'': state_ = TSqlLexState::String; break;
    case '"': state_ = TSqlLexState::QuotedIdentifier; break;
    case '[': state_ = TSqlLexState::BracketedIdentifier; break;
    default: break;
  }
  return i + 1;
}

std::size_t TSqlLineLexer::StepComment(std::string_view line, std::size_t i) {
  if (PairAt(line, i, '/', '*')) {
    ++depth_;
    return i + 2;
  }
  if (PairAt(line, i, '*', '/')) {
    if (--depth_ == 0) state_ = TSqlLexState::Code;
    return i + 2;
  }
  return i + 1;
}

std::size_t TSqlLineLexer::StepQuoted(std::string_view line, std::size_t i, char close) {
  if (line[i] != close) return i + 1;
  if (i + 1 < line.size() && line[i + 1] == close) return i + 2;  // doubled: part of the text
  state_ = TSqlLexState::Code;
  return i + 1;
}

}  // namespace dbv
