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

// The kind's name: its caption, or a name for the kinds without one
// ("Full-Text Column", "User", ...).
std::string KindName(const TCustomSQLObject& object);
// The table, view or type a child belongs to (the object an extended
// property describes), or null.
TCustomSQLObject* ParentOf(const TCustomSQLObject& object);
// The kind and qualified name, with " on " and the parent's qualified name
// for a child: "Bind Rule [dbo].[r_code] on [dbo].[Customers]".
std::string ObjectTitle(const TCustomSQLObject& object);

}  // namespace dbv
