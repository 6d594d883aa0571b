/*
 * Turns a batch into tokens in one left-to-right pass: blanks and comments are skipped between
 * tokens, and the first character of each token picks its kind. Each token keeps its byte offsets
 * so callers can cut the raw text back out. The list always ends with an End token at the text's
 * length.
 */
#include "verify/sql_tokens.h"

#include <cctype>

namespace dbv {
namespace {

// The characters @ and # and bytes from 0x80 up start words, so variables, temporary names and
// non-ASCII letters stay one word; $ may follow but not start one.
bool IsWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c == '@' || c == '#' || c >= 0x80; }
bool IsWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c == '@' || c == '#' || c == '$' || c >= 0x80; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : t_(text) {}

  std::vector<TSqlToken> Run() {
    std::vector<TSqlToken> tokens;
    while (SkipBlanksAndComments()) tokens.push_back(Next());
    tokens.push_back({TSqlTokenKind::End, "", t_.size(), t_.size(), false});
    return tokens;
  }

 private:
  char At(std::size_t i) const { return i < t_.size() ? t_[i] : '\0'; }

  // False at the end of the text.
  bool SkipBlanksAndComments() {
    while (i_ < t_.size()) {
      const unsigned char c = static_cast<unsigned char>(t_[i_]);
      // Every byte up to the space, control characters included, is a blank; a line comment stops
      // before its newline, which the next pass then skips as a blank.
      if (c <= ' ') {
        ++i_;
      } else if (c == '-' && At(i_ + 1) == '-') {
        while (i_ < t_.size() && t_[i_] != '\n') ++i_;
      } else if (c == '/' && At(i_ + 1) == '*') {
        SkipBlockComment();
      } else {
        return true;
      }
    }
    return false;
  }

  void SkipBlockComment() {
    int depth = 0;
    while (i_ < t_.size()) {
      if (t_[i_] == '/' && At(i_ + 1) == '*') {
        ++depth;
        i_ += 2;
      } else if (t_[i_] == '*' && At(i_ + 1) == '/') {
        i_ += 2;
        if (--depth == 0) return;
      } else {
        ++i_;
      }
    }
  }

  // Text up to `close`, a doubled `close` standing for one.
  std::string Quoted(char close) {
    std::string value;
    ++i_;
    while (i_ < t_.size()) {
      if (t_[i_] == close) {
        // A doubled closer stands for one: 'it''s' gives it's and [a]]b] gives a]b.
        if (At(i_ + 1) == close) {
          value += close;
          i_ += 2;
          continue;
        }
        ++i_;
        return value;
      }
      value += t_[i_++];
    }
    // Unterminated: the value read so far, with the position at the end of the text.
    return value;
  }

  TSqlToken Next() {
    const std::size_t start = i_;
    const unsigned char c = static_cast<unsigned char>(t_[i_]);
    TSqlToken token;
    token.Start = start;
    // Checked before words, so N'x' is one Unicode string and not the word N followed by a string.
    if ((c == 'N' || c == 'n') && At(i_ + 1) == '\'') {
      ++i_;
      token.Kind = TSqlTokenKind::String;
      token.Unicode = true;
      token.Text = Quoted('\'');
    } else if (c == '\'') {
      token.Kind = TSqlTokenKind::String;
      token.Text = Quoted('\'');
    } else if (c == '[') {
      token.Kind = TSqlTokenKind::QuotedName;
      token.Text = Quoted(']');
    } else if (c == '"') {
      token.Kind = TSqlTokenKind::QuotedName;
      token.Text = Quoted('"');
    } else if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(At(i_ + 1))))) {
      token.Kind = TSqlTokenKind::Number;
      while (i_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '.')) ++i_;
      token.Text = std::string(t_.substr(start, i_ - start));
    } else if (IsWordStart(c)) {
      token.Kind = TSqlTokenKind::Word;
      while (i_ < t_.size() && IsWordChar(static_cast<unsigned char>(t_[i_]))) ++i_;
      token.Text = std::string(t_.substr(start, i_ - start));
    } else {
      token.Kind = TSqlTokenKind::Symbol;
      static constexpr std::string_view kPairs[] = {"<>", "!=", ">=", "<=", "!<", "!>", "*="};
      token.Text = std::string(1, static_cast<char>(c));
      // The two-character operators are tried first, and at most one can match at a position;
      // otherwise the single character is the symbol.
      for (std::string_view pair : kPairs)
        if (t_.substr(i_, 2) == pair) token.Text = std::string(pair);
      i_ += token.Text.size();
    }
    token.End = i_;
    return token;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

bool TSqlToken::IsWord(std::string_view word) const {
  // Case folding is ASCII, byte by byte through tolower, so the lengths must match first.
  if (Kind != TSqlTokenKind::Word || Text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(Text[i])) != std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

std::vector<TSqlToken> TokenizeSql(std::string_view text) { return Tokenizer(text).Run(); }

}  // namespace dbv
