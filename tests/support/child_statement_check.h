#pragma once
// An independent reading of a synchronisation script: it follows, batch by
// batch, which tables (with their columns), views, rules, defaults and user
// types exist, starting from the target's schema, and finds every statement
// that adds a child (key, index, default, check, foreign key, trigger,
// binding, full-text column, column property) to something that is not there
// at that point of the script.

#include <string>
#include <vector>

#include "schema_fixture.h"

namespace dbv::testing {

// One line per statement that adds a child to a missing table, view, column,
// rule, default or type: "batch N: <what is missing>: <first line>". The
// target is the schema the script runs on; none for an empty database.
std::vector<std::string> OrphanChildStatements(const FxSchema* target, const std::string& script);

}  // namespace dbv::testing
