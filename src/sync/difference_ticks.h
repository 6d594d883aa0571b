#pragma once
// What the user's ticks in the difference tree do to the objects: toggling a
// node's pair, unticking a run of siblings, and select, unselect or invert
// over the whole tree. The tree window turns clicks and commands into these
// calls and repaints when they report a change.

#include <string_view>

#include "sync/difference_tree.h"

namespace dbv {

// Why an object cannot be ticked; None when it can.
enum class TTickRefusal { None, Encrypted, NoPermission };

// The information message for a refusal (empty for None).
std::string_view TickRefusalText(TTickRefusal refusal);

// The refusal for ticking `first`, the first object of the selected node:
// none without an object or when the object may be scripted.
TTickRefusal TickRefusalOf(TCustomSQLObject* first);

// Toggles the first and the second object of the node, each from its own tick.
void ToggleTicks(TDifferenceNode& node);

// The range untick of a Shift click on `node`: the run of ticked siblings
// before it (itself included) that ends at an unticked sibling, and the same
// run after it; a run that reaches the end of the siblings is discarded. The
// first objects of the longer run are unticked (of the forward run when both
// are as long). True when either run holds a node.
bool UntickRange(const TDifferenceTree& tree, TDifferenceNode& node);

enum class TTickMode { Select = 0, Unselect = 1, Invert = 2 };

// Ticks, unticks or inverts the first object of every node. Unticking and
// inverting go from the last node to the first, so that children change
// before their parents; ticking goes from the first to the last, because a
// child ticked before its parent would fall back to unticked. True when any
// tick changed.
bool ApplyTicks(const TDifferenceTree& tree, TTickMode mode);

}  // namespace dbv
