#pragma once
// Terminal rendering of a text comparison: both sides in columns with line
// numbers, " | " between them and a marker column in front ("~" changed,
// "<" line on the left only, ">" line on the right only), optionally with
// ANSI colours for the differing characters.

#include <iosfwd>
#include <string>

#include "textdiff/text_comparator.h"

namespace dbv::cli {

struct SideBySideOptions {
  bool Color = false;
  int Width = 0;           // total columns of a row; 0: no limit, nothing cut
  std::string LeftTitle;   // header line above the columns when either is set
  std::string RightTitle;
};

// Writes the rows of a finished comparison; returns the number of rows that
// differ. Throws std::invalid_argument when Width leaves no room for text.
int WriteSideBySide(std::ostream& out, const TTextComparator& comparator, const SideBySideOptions& options);

// ' ' for a row whose sides are equal, otherwise its marker ('~', '<', '>').
char RowMarker(const TTextComparator& comparator, std::size_t row);

}  // namespace dbv::cli
