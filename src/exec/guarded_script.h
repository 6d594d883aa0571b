#pragma once
// The guard of a script saved to run elsewhere (osql, isql, Query Analyzer, a
// deployment job), which go on to the next batch after one fails. The guarded
// script switches XACT_ABORT on and keeps an error marker in a temporary
// table: after every batch of the script a check batch notes a failure of
// that batch (@@error, or a transaction the batch should have left open is
// gone) and, once a failure is noted, sets NOEXEC on, so every later batch is
// compiled but does nothing. The closing batches set NOEXEC off again and,
// when a failure was noted, roll the open transaction back and raise an
// error naming the batch that failed and its line.

#include <string_view>
#include <vector>

#include "model/text.h"

namespace dbv {

// The temporary table of the error marker.
inline constexpr std::string_view kGuardTable = "#DBVeltrixGuard";

struct TGuardedScript {
  Lines Text;  // the lines of the guarded script, without line breaks inside
  // For each line of Text, the 1-based line of the script it comes from; 0
  // for a line of the guard.
  std::vector<int> SourceLine;

  // The line of Text that holds the script's line `line`; 0 when none does.
  int LineOf(int line) const;
};

// Guards `script` (its lines; a line holding line breaks counts as several).
// `firstLine` is the line of the saved file at which the guarded text will
// start (lines put above it, such as a header comment, shift the batch
// lines the failure message names). A script without a go line has no
// batches and is returned as it is.
TGuardedScript GuardScript(const Lines& script, int firstLine = 1);

// The text holds the guard's opening (it was guarded already).
bool IsGuarded(std::string_view text);

// The batch is one of the guard's opening batches, which set up the
// session (XACT_ABORT and the marker table); a run resumed on a new
// session runs them again.
bool IsGuardOpeningBatch(std::string_view batchText);

}  // namespace dbv
