#pragma once
// The columns of each result set the reading stores in a schema file, named
// and typed as the reading queries return them. A schema file whose result
// set has other columns was damaged or never written by a reading.

#include <string>

#include "db/result_set.h"

namespace dbv {

// Empty when the result set of `key` has the columns of its query, else
// what differs ("column 3 is \"rowz\" (integer), not \"rows\" (integer)").
// A key without a known shape gives "no result set of a schema file".
std::string ResultShapeFault(const std::string& key, const ResultSet& resultSet);

}  // namespace dbv
