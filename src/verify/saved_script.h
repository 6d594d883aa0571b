#pragma once
// A synchronisation script as it is saved to run elsewhere: a head comment
// listing the data it destroys or may lose, then the script with its guard
// (see exec/guarded_script.h). The undo script of a synchronisation script:
// the script that takes the target back from the state the script leaves.

#include <memory>
#include <string_view>

#include "model/options.h"
#include "sync/database_comparator.h"
#include "verify/data_loss.h"

namespace dbv {

struct TSavedScript {
  Lines Text;            // the lines of the file
  TDataLosses DataLoss;  // the entries with the batches and lines the file gives them
};

// The file of `script` with the head comment of `losses` (entries whose
// lines are the script's) and, unless `guard` is false, the guard.
TSavedScript SavedScript(const Lines& script, TDataLosses losses, bool guard = true);

// A comparator for the undo of `script`: its source is `target` as it is,
// its target the state `script` leaves `target` in (the target's catalog
// with the script applied, the source lending what the server derives by
// compiling), both read back into models; `options` are set and the pair is
// compared. Building its script gives the undo script; it runs on the
// target's database. Rows a script drops do not come back with it.
std::unique_ptr<TDatabaseComparator> UndoComparator(const TCustomSQLDatabase& source,
                                                    const TCustomSQLDatabase& target, std::string_view script,
                                                    const ComparisonOptions& options);

}  // namespace dbv
