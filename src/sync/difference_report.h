#pragma once
// The differences report a person reads: a header naming both databases and
// the options in force, one line per pair with its state, children indented
// under their parent, and a summary line per kind.

#include <string>

#include "model/text.h"
#include "sync/database_comparator.h"
#include "sync/difference_tree.h"

namespace dbv {

// The state of an object node: "source only" or "target only" for an object
// on one side; for a pair, "different structure" / "equal structure" (tables,
// filegroups) or "different text" / "equal text" (every other kind).
std::string PairState(const TDifferenceNode& node, const TDatabaseComparator& comparator);

// The report of a filled tree. The extended properties of the summary
// category appear once: under their object, or (with the object they
// describe) at the top level when the tree has no node for that object.
// An equal pair gives the header and "No differences".
Lines ReadableReport(const TDifferenceTree& tree, const TDatabaseComparator& comparator);

}  // namespace dbv
