#include "sync/difference_ticks.h"

#include <algorithm>
#include <vector>

namespace dbv {
namespace {

using Nodes = std::vector<std::unique_ptr<TDifferenceNode>>;

const Nodes& Siblings(const TDifferenceTree& tree, const TDifferenceNode& node) {
  return node.Parent ? node.Parent->Children : tree.Roots();
}

// The ticked nodes from `row` on in steps of `step`, passing over nodes
// without a first object, up to the first unticked one; empty when the walk
// leaves the siblings without meeting one.
std::vector<TDifferenceNode*> TickedRun(const Nodes& siblings, int row, int step) {
  std::vector<TDifferenceNode*> run;
  for (int i = row; i >= 0 && i < static_cast<int>(siblings.size()); i += step) {
    TDifferenceNode* node = siblings[i].get();
    if (!node->First) continue;
    if (!node->First->IsChecked()) return run;
    run.push_back(node);
  }
  return {};
}

void Toggle(TCustomSQLObject* object) {
  if (object) object->SetChecked(!object->IsChecked());
}

}  // namespace

std::string_view TickRefusalText(TTickRefusal refusal) {
  switch (refusal) {
    case TTickRefusal::Encrypted:
      return "You are trying to select the object that cannot be created in the destination database.\r\n"
             " Reason: the object is encrypted and cannot be decrypted.";
    case TTickRefusal::NoPermission:
      return "You are trying to select the object that cannot be created in the destination database.\r\n"
             " Reason: the database user has not permission to create the object on destination database.";
    case TTickRefusal::None: break;
  }
  return {};
}

TTickRefusal TickRefusalOf(TCustomSQLObject* first) {
  if (!first || first->MayScript()) return TTickRefusal::None;
  return first->Encrypted ? TTickRefusal::Encrypted : TTickRefusal::NoPermission;
}

void ToggleTicks(TDifferenceNode& node) {
  Toggle(node.First);
  Toggle(node.Second);
}

bool UntickRange(const TDifferenceTree& tree, TDifferenceNode& node) {
  const Nodes& siblings = Siblings(tree, node);
  const std::vector<TDifferenceNode*> backward = TickedRun(siblings, node.Row, -1);
  const std::vector<TDifferenceNode*> forward = TickedRun(siblings, node.Row, +1);
  for (TDifferenceNode* ticked : forward.size() < backward.size() ? backward : forward) ticked->First->SetChecked(false);
  return !backward.empty() || !forward.empty();
}

bool ApplyTicks(const TDifferenceTree& tree, TTickMode mode) {
  std::vector<TDifferenceNode*> nodes;
  tree.ForEachNode([&nodes](TDifferenceNode& node) { nodes.push_back(&node); });
  // A child cannot be ticked under an unticked parent, so ticking goes from
  // parents to children; the other modes go from children to parents.
  if (mode != TTickMode::Select) std::reverse(nodes.begin(), nodes.end());
  bool changed = false;
  for (TDifferenceNode* node : nodes) {
    TCustomSQLObject* first = node->First;
    if (!first) continue;
    const bool before = first->IsChecked();
    first->SetChecked(mode == TTickMode::Select ? true : mode == TTickMode::Unselect ? false : !before);
    changed = changed || first->IsChecked() != before;
  }
  return changed;
}

}  // namespace dbv
