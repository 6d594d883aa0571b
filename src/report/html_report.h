#pragma once
// The differences report as one self-contained HTML page: the two databases,
// a summary per kind, the tree of differences, and for every pair whose texts
// differ its two compare texts side by side, coloured as the side-by-side
// view colours them. The page loads nothing: no scripts, no style sheets or
// pictures from elsewhere (its content security policy forbids them).

#include <string>
#include <string_view>

#include "sync/database_comparator.h"
#include "sync/difference_tree.h"

namespace dbv {

// The text with &, <, >, " and ' written as character references, control
// characters as "?" and malformed UTF-8 bytes as U+FFFD, so that it can stand
// in an element or an attribute value.
std::string EscapeHtml(std::string_view text);

// The page of a filled tree and the comparator it was filled from. The texts
// are compared with the comparison's ignore-case option.
std::string DifferencesReportHtml(const TDifferenceTree& tree, const TDatabaseComparator& comparator);

}  // namespace dbv
