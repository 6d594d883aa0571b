/*
 * Walks the token list of one batch with an index that never passes the last token, so reading
 * beyond the end keeps yielding that final End token. The Take steps consume a token only on a
 * match. The Expect, name and integer steps throw TNotSimulated, naming what was wanted and the
 * token found instead. Raw text is cut from the batch by token offsets, so comments and spacing
 * inside a span are kept as written.
 */
#include "verify/token_cursor.h"

#include <array>

#include "model/text.h"

namespace dbv {

TTokenCursor::TTokenCursor(std::string_view text, std::vector<TSqlToken> tokens)
    : text_(text), tokens_(std::move(tokens)) {}

const TSqlToken& TTokenCursor::Peek(std::size_t ahead) const {
  const std::size_t i = at_ + ahead;
  // Past the end the last token stands in, which is End for any list from TokenizeSql.
  return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

const TSqlToken& TTokenCursor::Take() {
  const TSqlToken& t = Peek();
  // At the last token, Take returns it without moving.
  if (at_ + 1 < tokens_.size()) ++at_;
  return t;
}

bool TTokenCursor::TakeWord(std::string_view word) {
  if (!Peek().IsWord(word)) return false;
  Take();
  return true;
}

bool TTokenCursor::TakeSymbol(std::string_view symbol) {
  if (!Peek().IsSymbol(symbol)) return false;
  Take();
  return true;
}

void TTokenCursor::ExpectWord(std::string_view word) {
  if (!TakeWord(word)) throw TNotSimulated("expected " + AsciiUpper(word) + " before \"" + Peek().Text + "\"");
}

void TTokenCursor::ExpectSymbol(std::string_view symbol) {
  if (!TakeSymbol(symbol)) throw TNotSimulated("expected \"" + std::string(symbol) + "\" before \"" + Peek().Text + "\"");
}

std::string TTokenCursor::TakeName(std::string_view what) {
  if (!Peek().IsName()) throw TNotSimulated("expected " + std::string(what) + " before \"" + Peek().Text + "\"");
  return Take().Text;
}

std::vector<std::string> TTokenCursor::TakeNameParts(std::string_view what) {
  std::vector<std::string> parts;
  // A leading dot gives an empty first part.
  if (Peek().IsSymbol(".")) {
    parts.emplace_back();
  } else {
    parts.push_back(TakeName(what));
  }
  // Stops at four parts, leaving a further dot unread. For a..b: a is taken, the first dot is
  // consumed, the next dot adds an empty part, then b is taken, giving a, empty, b.
  while (Peek().IsSymbol(".") && parts.size() < 4) {
    Take();
    if (Peek().IsSymbol(".")) {
      parts.emplace_back();
      continue;
    }
    parts.push_back(TakeName(what));
  }
  return parts;
}

long long TTokenCursor::TakeInteger(std::string_view what) {
  bool negative = false;
  if (TakeSymbol("-")) negative = true;
  else TakeSymbol("+");
  // IsDigits rejects number tokens such as 1.5 or 1e5, which the tokenizer keeps whole.
  if (Peek().Kind != TSqlTokenKind::Number || !IsDigits(Peek().Text))
    throw TNotSimulated("expected " + std::string(what) + " before \"" + Peek().Text + "\"");
  const long long value = std::stoll(Take().Text);
  return negative ? -value : value;
}

std::string TTokenCursor::TakeParenthesised() {
  const std::size_t from = at_;
  ExpectSymbol("(");
  // Depth starts at 1 for the opener just consumed; reaching End first throws instead of returning
  // a partial group.
  int depth = 1;
  while (depth > 0) {
    if (AtEnd()) throw TNotSimulated("unbalanced parentheses");
    const TSqlToken& t = Take();
    if (t.IsSymbol("(")) ++depth;
    if (t.IsSymbol(")")) --depth;
  }
  return TextSince(from);
}

void TTokenCursor::SkipParenthesised() {
  if (Peek().IsSymbol("(")) TakeParenthesised();
}

std::string TTokenCursor::TextSince(std::size_t from) const {
  // Empty when the cursor has not moved past `from`.
  if (from >= at_) return {};
  const std::size_t start = tokens_[from].Start;
  const std::size_t end = tokens_[at_ - 1].End;
  return std::string(text_.substr(start, end - start));
}

std::string TTokenCursor::TextToEnd(std::size_t from) const {
  // A position beyond the tokens gives an empty tail.
  const std::size_t start = from < tokens_.size() ? tokens_[from].Start : text_.size();
  return std::string(text_.substr(start));
}

bool StartsStatement(const TSqlToken& token) {
  static constexpr std::array<std::string_view, 27> kWords = {
      "create", "alter",  "drop",     "exec",  "execute",  "grant",    "revoke", "deny",    "insert",
      "update", "delete", "select",   "set",   "if",       "while",    "begin",  "commit",  "rollback",
      "use",    "setuser", "print",   "declare", "truncate", "return", "reconfigure", "dbcc", "else"};
  if (token.Kind != TSqlTokenKind::Word) return false;
  for (std::string_view word : kWords)
    if (token.IsWord(word)) return true;
  // END is matched apart from the list, with the same case-insensitive test.
  return token.IsWord("end");
}

}  // namespace dbv
