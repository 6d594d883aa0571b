#pragma once
// Connection strings of "name=value;" pairs. A value may be enclosed in " or
// ' (that quote doubled inside), so that it may hold ";" or keep blanks at
// its ends.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dbv {

// The pairs in order, names trimmed and lower-cased (ASCII), values trimmed
// unless quoted. Text without "=" up to the next ";" is skipped.
std::vector<std::pair<std::string, std::string>> SplitConnectionString(std::string_view text);

// The value as a connection string holds it: as is, or enclosed in " (with
// " doubled) when it holds ";", starts with a quote or has blanks at its ends.
std::string ConnectionStringValue(std::string_view value);

}  // namespace dbv
