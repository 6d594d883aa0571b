#pragma once
// Statements of a synchronisation script that change the server rather than
// the database (logins, database options, the server configuration), and a
// build without them.

#include <string>
#include <vector>

#include "sync/database_comparator.h"

namespace dbv {

// The script's lines that create logins (sp_addlogin, sp_grantlogin), set a
// database option (sp_dboption) or change the server configuration
// (sp_configure, reconfigure), trimmed, in script order.
std::vector<std::string> ServerLevelStatements(const Lines& script);

// Builds the script with no server-level statement: after a first build, the
// objects whose statements need such a change are unticked with what needs
// them (objects of owners the owners block adds with their logins; tables
// rebuilt on a 7.0 target whose select into/bulkcopy is off; objects whose
// scripts update system tables), and the script is built again without the
// owners block, the bulk-copy switching and the system-table wrapper.
// Returns the objects so left out, with why.
TLeftOutObjects BuildWithoutServerChanges(TDatabaseComparator& comparator);

}  // namespace dbv
