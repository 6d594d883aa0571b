/*
 * Keeps the catalogue as a tree in which nodes own their records and children, and the tree itself
 * holds the top-level nodes. Adding wraps a record in a node and points the record back at it.
 * Copying first snapshots a whole subtree, then rebuilds it through Add. Moving and deleting
 * detach a node from its parent's child list. Every removal first reports each node of the subtree
 * to the removal handler, parents before children, while the nodes still exist. Absolute indexes
 * come from one depth-first walk that is rebuilt on each call.
 */
#include "connections/catalogue_tree.h"

#include <algorithm>

namespace dbv {

// The types are tried in this order and the first match decides; a record of none of them is
// Other.
TNodeKind NodeKindOf(const TNodeInfo& info) {
  if (dynamic_cast<const TRootInfo*>(&info) != nullptr) return TNodeKind::Root;
  if (dynamic_cast<const TFolderInfo*>(&info) != nullptr) return TNodeKind::Folder;
  if (dynamic_cast<const TServerInfo*>(&info) != nullptr) return TNodeKind::Server;
  if (dynamic_cast<const TDatabaseInfo*>(&info) != nullptr) return TNodeKind::Database;
  return TNodeKind::Other;
}

TCatalogueNode::TCatalogueNode(std::unique_ptr<TNodeInfo> info) : info_(std::move(info)) { info_->Node = this; }

bool TCatalogueNode::IsDescendantOf(const TCatalogueNode& other) const {
  for (const TCatalogueNode* p = parent_; p != nullptr; p = p->parent_) {
    if (p == &other) return true;
  }
  return false;
}

TCatalogueTree::TCatalogueTree() = default;

// The handler is dropped before the nodes are freed, so destroying the tree reports nothing; in
// TCatalogue the two sides are destroyed before the tree.
TCatalogueTree::~TCatalogueTree() {
  onRemove_ = nullptr;
  top_.clear();
}

std::vector<std::unique_ptr<TCatalogueNode>>& TCatalogueTree::SiblingsOf(TCatalogueNode* parent) {
  return parent != nullptr ? parent->children_ : top_;
}

TCatalogueNode* TCatalogueTree::Add(TCatalogueNode* parent, std::unique_ptr<TNodeInfo> info, TPlace place) {
  std::unique_ptr<TCatalogueNode> node(new TCatalogueNode(std::move(info)));
  node->parent_ = parent;
  auto& siblings = SiblingsOf(parent);
  auto where = place == TPlace::First ? siblings.begin() : siblings.end();
  return siblings.insert(where, std::move(node))->get();
}

namespace {

struct SubtreeCopy {
  std::unique_ptr<TNodeInfo> info;
  std::vector<SubtreeCopy> children;
};

SubtreeCopy Snapshot(const TCatalogueNode& node) {
  SubtreeCopy copy{node.Info().Clone(), {}};
  // Cleared so the copied record refers to no node until the new node's constructor points it at
  // that node.
  copy.info->Node = nullptr;
  for (const auto& child : node.Children()) copy.children.push_back(Snapshot(*child));
  return copy;
}

}  // namespace

TCatalogueNode* TCatalogueTree::AddCopy(TCatalogueNode* parent, const TCatalogueNode& source) {
  // Taken before anything is added, so that copying into the source's own
  // subtree ends.
  SubtreeCopy snapshot = Snapshot(source);
  // Rebuilds the snapshot depth first, adding each child last under its freshly added parent, so
  // siblings keep their order.
  std::function<TCatalogueNode*(TCatalogueNode*, SubtreeCopy&)> attach = [&](TCatalogueNode* under,
                                                                              SubtreeCopy& copy) {
    TCatalogueNode* added = Add(under, std::move(copy.info));
    for (SubtreeCopy& child : copy.children) attach(added, child);
    return added;
  };
  return attach(parent, snapshot);
}

std::unique_ptr<TCatalogueNode> TCatalogueTree::Detach(TCatalogueNode& node) {
  auto& siblings = SiblingsOf(node.parent_);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &node; });
  std::unique_ptr<TCatalogueNode> owned = std::move(*it);
  siblings.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

bool TCatalogueTree::Move(TCatalogueNode& node, TCatalogueNode* parent) {
  // Refusing a parent inside the node's own subtree keeps the tree free of cycles; moving a node
  // under its current parent just makes it the last child.
  if (parent != nullptr && (parent == &node || parent->IsDescendantOf(node))) return false;
  std::unique_ptr<TCatalogueNode> owned = Detach(node);
  owned->parent_ = parent;
  SiblingsOf(parent).push_back(std::move(owned));
  return true;
}

void TCatalogueTree::NotifyRemoval(const TCatalogueNode& node) const {
  if (!onRemove_) return;
  onRemove_(node);
  for (const auto& child : node.Children()) NotifyRemoval(*child);
}

void TCatalogueTree::Delete(TCatalogueNode& node) {
  NotifyRemoval(node);
  // The detached owner is a temporary, so the subtree is freed at the end of this statement, after
  // every node in it was reported.
  Detach(node);
}

void TCatalogueTree::DeleteChildren(TCatalogueNode& node) {
  for (const auto& child : node.children_) NotifyRemoval(*child);
  node.children_.clear();
}

void TCatalogueTree::Clear() {
  for (const auto& node : top_) NotifyRemoval(*node);
  top_.clear();
}

int TCatalogueTree::Count() const { return static_cast<int>(Nodes().size()); }

std::vector<TCatalogueNode*> TCatalogueTree::Nodes() const {
  std::vector<TCatalogueNode*> nodes;
  std::vector<TCatalogueNode*> pending;
  // Siblings are pushed in reverse so that the first one is popped first; with top-level A and B
  // and a child C under A, the order is A, C, B, which gives C index 1.
  for (auto it = top_.rbegin(); it != top_.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    TCatalogueNode* node = pending.back();
    pending.pop_back();
    nodes.push_back(node);
    for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) pending.push_back(it->get());
  }
  return nodes;
}

TCatalogueNode* TCatalogueTree::NodeAt(int absoluteIndex) const {
  const auto nodes = Nodes();
  // A negative or too large index gives no node instead of failing.
  if (absoluteIndex < 0 || absoluteIndex >= static_cast<int>(nodes.size())) return nullptr;
  return nodes[static_cast<std::size_t>(absoluteIndex)];
}

int TCatalogueTree::AbsoluteIndexOf(const TCatalogueNode& node) const {
  const auto nodes = Nodes();
  auto it = std::find(nodes.begin(), nodes.end(), &node);
  return it == nodes.end() ? -1 : static_cast<int>(it - nodes.begin());
}

TCatalogueNode* TCatalogueTree::LastNode() const {
  const auto nodes = Nodes();
  return nodes.empty() ? nullptr : nodes.back();
}

}  // namespace dbv
