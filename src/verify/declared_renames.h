#pragma once
// Declared renames applied to a comparison: the target is compared as the
// renames leave it (its catalog renamed as sp_rename renames it, then read
// back into a model), and the script begins with the sp_rename batches, so
// that the table keeps its rows and its dependents instead of being dropped
// and created.

#include <memory>
#include <vector>

#include "reader/database.h"
#include "sync/database_comparator.h"
#include "sync/declared_rename.h"

namespace dbv {

// Replaces the comparator's target by the target as the renames leave it
// (table renames first, then column renames) and gives the comparator their
// statements (DeclaredRenames); answers a model of the target as it was, for
// verifying the script. Throws std::runtime_error naming the rename the
// target refuses (no such table or column, the new name already taken).
std::unique_ptr<TSQLDatabase> ApplyDeclaredRenames(TDatabaseComparator& comparator,
                                                   const std::vector<TDeclaredRename>& renames);

}  // namespace dbv
