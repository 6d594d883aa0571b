#pragma once
// The tree of the server catalogue: nodes that own their record and their
// children, addressed by absolute index (the position in tree order, parents
// before children). Both sides of the selection dialog show this one tree;
// what differs per side (expansion, cut marks) is kept per node and side.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "connections/node_info.h"

namespace dbv {

// The two sides that show the catalogue.
enum TCatalogueSideIndex : int { kSourceSide = 0, kTargetSide = 1 };

enum class TNodeKind { Root, Folder, Server, Database, Other };
TNodeKind NodeKindOf(const TNodeInfo& info);

class TCatalogueNode {
 public:
  TCatalogueNode(const TCatalogueNode&) = delete;
  TCatalogueNode& operator=(const TCatalogueNode&) = delete;

  TNodeInfo& Info() const { return *info_; }
  TNodeKind Kind() const { return NodeKindOf(*info_); }
  // The parent node; none for a top-level node.
  TCatalogueNode* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<TCatalogueNode>>& Children() const { return children_; }
  bool IsDescendantOf(const TCatalogueNode& other) const;

  bool IsExpanded(int side) const { return sides_[side].expanded; }
  void SetExpanded(int side, bool expanded) { sides_[side].expanded = expanded; }
  bool IsCutMarked(int side) const { return sides_[side].cutMarked; }
  void SetCutMarked(int side, bool marked) { sides_[side].cutMarked = marked; }

 private:
  friend class TCatalogueTree;
  explicit TCatalogueNode(std::unique_ptr<TNodeInfo> info);

  struct SideState {
    bool expanded = false;
    bool cutMarked = false;
  };
  std::unique_ptr<TNodeInfo> info_;
  TCatalogueNode* parent_ = nullptr;
  std::vector<std::unique_ptr<TCatalogueNode>> children_;
  std::array<SideState, 2> sides_{};
};

class TCatalogueTree {
 public:
  enum class TPlace { First, Last };

  TCatalogueTree();
  ~TCatalogueTree();
  TCatalogueTree(const TCatalogueTree&) = delete;
  TCatalogueTree& operator=(const TCatalogueTree&) = delete;

  // Called for every node of a subtree just before it is freed.
  void SetRemovalHandler(std::function<void(const TCatalogueNode&)> handler) { onRemove_ = std::move(handler); }

  // Adds a node for `info` under `parent` (top level when none). The record's
  // Node refers to its node from then on.
  TCatalogueNode* Add(TCatalogueNode* parent, std::unique_ptr<TNodeInfo> info, TPlace place = TPlace::Last);
  // Adds under `parent` a copy of `source` and of all its children, each with
  // a copy of its record; a subtree copied into itself is copied as it was.
  TCatalogueNode* AddCopy(TCatalogueNode* parent, const TCatalogueNode& source);
  // Moves `node` to be the last child of `parent` (top level when none);
  // refused (false) when `parent` is the node itself or one of its children.
  bool Move(TCatalogueNode& node, TCatalogueNode* parent);
  void Delete(TCatalogueNode& node);
  void DeleteChildren(TCatalogueNode& node);
  void Clear();

  const std::vector<std::unique_ptr<TCatalogueNode>>& TopLevel() const { return top_; }
  int Count() const;
  bool Empty() const { return top_.empty(); }
  // The nodes in tree order.
  std::vector<TCatalogueNode*> Nodes() const;
  TCatalogueNode* NodeAt(int absoluteIndex) const;
  int AbsoluteIndexOf(const TCatalogueNode& node) const;
  TCatalogueNode* LastNode() const;

 private:
  std::vector<std::unique_ptr<TCatalogueNode>>& SiblingsOf(TCatalogueNode* parent);
  std::unique_ptr<TCatalogueNode> Detach(TCatalogueNode& node);
  void NotifyRemoval(const TCatalogueNode& node) const;

  std::vector<std::unique_ptr<TCatalogueNode>> top_;
  std::function<void(const TCatalogueNode&)> onRemove_;
};

}  // namespace dbv
