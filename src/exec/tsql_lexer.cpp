/*
 * Tracks T-SQL lexical state across lines: code, nested block comments, strings, double-quoted
 * identifiers and bracketed identifiers. state_ and depth_ persist between Feed calls, so a
 * comment or string opened on one line continues on the next. Step dispatches on the state to a
 * step function that returns the index of the next character to read. The sink form of Feed also
 * reports runs of one kind as start, length and kind spans. A line comment leaves no state because
 * it ends with its line.
 */
#include "exec/tsql_lexer.h"

namespace dbv {
namespace {

bool PairAt(std::string_view line, std::size_t i, char a, char b) {
  return i + 1 < line.size() && line[i] == a && line[i + 1] == b;
}

TSqlSpanKind KindOf(TSqlLexState state) {
  switch (state) {
    case TSqlLexState::Code: return TSqlSpanKind::Code;
    case TSqlLexState::BlockComment: return TSqlSpanKind::Comment;
    case TSqlLexState::String: return TSqlSpanKind::String;
    case TSqlLexState::QuotedIdentifier: return TSqlSpanKind::QuotedIdentifier;
    case TSqlLexState::BracketedIdentifier: return TSqlSpanKind::BracketedIdentifier;
  }
  return TSqlSpanKind::Code;
}

}  // namespace

std::size_t TSqlLineLexer::Step(std::string_view line, std::size_t i) {
  switch (state_) {
    case TSqlLexState::Code: return StepCode(line, i);
    case TSqlLexState::BlockComment: return StepComment(line, i);
    case TSqlLexState::String: return StepQuoted(line, i, '\'');
    case TSqlLexState::QuotedIdentifier: return StepQuoted(line, i, '"');
    case TSqlLexState::BracketedIdentifier: return StepQuoted(line, i, ']');
  }
  return line.size();
}

void TSqlLineLexer::Feed(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size()) i = Step(line, i);
}

void TSqlLineLexer::Feed(std::string_view line, const TSqlSpanSink& sink) {
  std::size_t runStart = 0;
  TSqlSpanKind runKind = KindOf(state_);
  std::size_t i = 0;
  while (i < line.size()) {
    const TSqlLexState before = state_;
    const std::size_t next = Step(line, i);
    // Characters that leave code open what they start; all others belong to
    // the state they were read in (closing delimiters included).
    TSqlSpanKind kind = KindOf(before == TSqlLexState::Code ? state_ : before);
    // A "--" in code makes StepCode jump to the line's end without changing state, so its run is
    // marked here; "select 1 -- x" gives a Code span 0..8 and a Comment span from 9.
    if (before == TSqlLexState::Code && next == line.size() && PairAt(line, i, '-', '-')) kind = TSqlSpanKind::Comment;
    if (kind != runKind) {
      if (i > runStart) sink(runStart, i - runStart, runKind);
      runStart = i;
      runKind = kind;
    }
    i = next;
  }
  // Reports the last run, which is still open when the line ends.
  if (line.size() > runStart) sink(runStart, line.size() - runStart, runKind);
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
  // A doubled closer stays inside, so 'it''s' is one string and "a]]b" inside brackets stays one
  // identifier.
  if (i + 1 < line.size() && line[i + 1] == close) return i + 2;  // doubled: part of the text
  state_ = TSqlLexState::Code;
  return i + 1;
}

}  // namespace dbv
