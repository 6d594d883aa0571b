#pragma once
// The databases of a server as the catalogue lists them: the list query run
// on an open connection (to master) and its rows kept by the listing rule.

#include <string>
#include <vector>

#include "db/connection.h"

namespace dbv {

// The names (without brackets), in the order of the query's result.
std::vector<std::string> ListServerDatabases(TDbConnection& connection);

}  // namespace dbv
