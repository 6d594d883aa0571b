#pragma once
// Words for compare statuses, difference sets and column flags, for reports
// and machine-readable output.

#include <cstdint>
#include <string>
#include <vector>

#include "model/database.h"

namespace dbv {

std::string StatusWord(TCompareStatus status);
// The elements of a table's, view's or filegroup's difference set; empty for other kinds.
std::vector<std::string> DifferenceWords(const TCustomSQLObject& object);
std::vector<std::string> ColumnFlagWords(std::uint32_t flags);

}  // namespace dbv
