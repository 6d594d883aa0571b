#pragma once
// The tokens of a T-SQL batch: words (keywords, names, @variables,
// #temporary names), quoted identifiers ([...] with "]]", "..." with ""),
// string literals ('...' and N'...' with ''), numbers and symbols. Comments
// (block comments nest, line comments end at the line's end) and blanks
// separate tokens and are dropped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dbv {

enum class TSqlTokenKind : unsigned char { Word, QuotedName, String, Number, Symbol, End };

struct TSqlToken {
  TSqlTokenKind Kind = TSqlTokenKind::End;
  std::string Text;          // a name without its quotes, a string's value, a word or symbol as written
  std::size_t Start = 0;     // byte offset of the token in the batch
  std::size_t End = 0;       // byte offset just past it
  bool Unicode = false;      // an N'...' literal

  // A plain word equal to `word` case-insensitively (ASCII).
  bool IsWord(std::string_view word) const;
  bool IsSymbol(std::string_view symbol) const { return Kind == TSqlTokenKind::Symbol && Text == symbol; }
  // A word or a quoted identifier: something that can name an object.
  bool IsName() const { return Kind == TSqlTokenKind::Word || Kind == TSqlTokenKind::QuotedName; }
};

// The tokens of `text`, ending with one End token at the text's end. An
// unterminated string, identifier or comment runs to the end of the text.
std::vector<TSqlToken> TokenizeSql(std::string_view text);

}  // namespace dbv
