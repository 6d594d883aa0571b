#pragma once
// A cursor over the tokens of one batch, with the small parsing steps the
// statement handlers share, and the two ways a statement can fail to apply.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "verify/sql_tokens.h"

namespace dbv {

// The server would refuse the statement; the message says why.
class TRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The statement is outside what the application simulates.
class TNotSimulated : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TTokenCursor {
 public:
  TTokenCursor(std::string_view text, std::vector<TSqlToken> tokens);

  const TSqlToken& Peek(std::size_t ahead = 0) const;
  const TSqlToken& Take();
  bool AtEnd() const { return Peek().Kind == TSqlTokenKind::End; }
  std::size_t Position() const { return at_; }
  const TSqlToken& TokenAt(std::size_t index) const { return index < tokens_.size() ? tokens_[index] : tokens_.back(); }
  void SetPosition(std::size_t position) { at_ = position; }

  bool TakeWord(std::string_view word);
  bool TakeSymbol(std::string_view symbol);
  // Consumes a word or a symbol or throws TNotSimulated naming what was expected.
  void ExpectWord(std::string_view word);
  void ExpectSymbol(std::string_view symbol);
  // A name (word or quoted identifier); throws TNotSimulated otherwise.
  std::string TakeName(std::string_view what);
  // A dotted name of up to four parts, leading parts possibly empty ("a..b");
  // the parts in order.
  std::vector<std::string> TakeNameParts(std::string_view what);
  // A number, possibly signed.
  long long TakeInteger(std::string_view what);

  // The raw text of a balanced parenthesised group starting at the cursor
  // (which must be "("), parentheses included; the cursor moves past it.
  std::string TakeParenthesised();
  // Skips a balanced group if the cursor is at "(".
  void SkipParenthesised();
  // The raw text from the start of token `from` to the end of the token
  // before the cursor.
  std::string TextSince(std::size_t from) const;
  // The raw text from token `from` to the end of the batch.
  std::string TextToEnd(std::size_t from) const;
  std::string_view BatchText() const { return text_; }

  // Moves to the next token at parenthesis depth zero for which `stop` holds,
  // or to the end; returns the raw text skipped.
  template <typename Stop>
  std::string SkipUntil(Stop stop) {
    const std::size_t from = at_;
    int depth = 0;
    while (!AtEnd()) {
      const TSqlToken& t = Peek();
      if (depth == 0 && stop(t)) break;
      if (t.IsSymbol("(")) ++depth;
      if (t.IsSymbol(")") && depth > 0) --depth;
      Take();
    }
    return TextSince(from);
  }

 private:
  std::string_view text_;
  std::vector<TSqlToken> tokens_;
  std::size_t at_ = 0;
};

// Words that start a statement of their own.
bool StartsStatement(const TSqlToken& token);

}  // namespace dbv
