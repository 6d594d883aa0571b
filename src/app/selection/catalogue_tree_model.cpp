/*
 * Mirrors one catalogue side as a tree of TRow objects owned from root_, each holding its node
 * pointer, its parent and the TShown values last reported. rows_ maps every node to its row, so a
 * node that changed parent can be found. Model indexes carry the TRow pointer, and root_ stands
 * for the invalid index. Refresh removes, then arranges, then reports changed data, in that order.
 */
#include "selection/catalogue_tree_model.h"

#include <QFont>

#include <algorithm>

#include "selection/catalogue_images.h"

namespace dbv::app {
namespace {

bool IsLabelEditable(const TCatalogueNode& node) {
  return node.Kind() == TNodeKind::Folder || node.Kind() == TNodeKind::Server;
}

void CollectNodes(const std::vector<std::unique_ptr<TCatalogueNode>>& nodes,
                  std::unordered_set<const TCatalogueNode*>& into) {
  for (const auto& node : nodes) {
    into.insert(node.get());
    CollectNodes(node->Children(), into);
  }
}

}  // namespace

TCatalogueTreeModel::TCatalogueTreeModel(TCatalogueSide& side, QObject* parent)
    : QAbstractItemModel(parent), side_(side) {
  // Fills the five pictures once by image index 0 to 4; data picks among them by TShown::Image.
  for (std::size_t i = 0; i < images_.size(); ++i) images_[i] = CatalogueImage(static_cast<int>(i));
  Refresh();
}

TCatalogueTreeModel::~TCatalogueTreeModel() = default;

// ---- keeping the rows in line with the tree ------------------------------------------

void TCatalogueTreeModel::Refresh() {
  std::unordered_set<const TCatalogueNode*> live;
  CollectNodes(side_.Tree().TopLevel(), live);
  // Gone rows go first, so when Arrange looks moved nodes up in rows_, it names only live nodes.
  RemoveGone(root_, live);
  Arrange(root_, side_.Tree().TopLevel());
  ReportChangedData(root_);
}

void TCatalogueTreeModel::RemoveGone(TRow& parent, const std::unordered_set<const TCatalogueNode*>& live) {
  // Walks backwards, so removing row i leaves the positions of rows still to visit unchanged. A
  // removed row takes its subtree with it, so only kept rows are descended into.
  for (int i = static_cast<int>(parent.Children.size()) - 1; i >= 0; --i) {
    TRow& child = *parent.Children[i];
    if (live.contains(child.Node)) {
      RemoveGone(child, live);
    } else {
      RemoveRow(parent, i);
    }
  }
}

void TCatalogueTreeModel::RemoveRow(TRow& parent, int position) {
  beginRemoveRows(IndexOfRow(parent), position, position);
  Forget(*parent.Children[position]);
  parent.Children.erase(parent.Children.begin() + position);
  endRemoveRows();
}

// Drops the row and its whole subtree from rows_; the rows themselves are freed when the owning
// vector erases them.
void TCatalogueTreeModel::Forget(const TRow& row) {
  rows_.erase(row.Node);
  for (const auto& child : row.Children) Forget(*child);
}

// Walks the tree in order. Every row before `position` under `parent` already
// shows its node, so a row found elsewhere is either under another parent or
// further down under this one; rows left over at the end belong to nodes that
// moved on and are moved away when their new place comes up.
void TCatalogueTreeModel::Arrange(TRow& parent, const std::vector<std::unique_ptr<TCatalogueNode>>& nodes) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    TCatalogueNode& node = *nodes[i];
    const int position = static_cast<int>(i);
    // Example: rows [A,B] under nodes [B,A]. At 0, row A differs, so B's row is found and moved to
    // 0, giving [B,A]. At 1, A already matches.
    if (i >= parent.Children.size() || parent.Children[i]->Node != &node) {
      if (const auto found = rows_.find(&node); found != rows_.end()) {
        MoveRow(*found->second, parent, position);
      } else {
        InsertRow(parent, position, node);
      }
    }
    // Every position up to i now holds the node's row, so its children are arranged below it. A
    // freshly inserted row already matches and changes nothing.
    Arrange(*parent.Children[i], node.Children());
  }
}

void TCatalogueTreeModel::InsertRow(TRow& parent, int position, TCatalogueNode& node) {
  beginInsertRows(IndexOfRow(parent), position, position);
  // NewRow builds the whole subtree before endInsertRows, so the views see the new node's
  // descendants as already present.
  parent.Children.insert(parent.Children.begin() + position, NewRow(node, parent));
  endInsertRows();
}

std::unique_ptr<TCatalogueTreeModel::TRow> TCatalogueTreeModel::NewRow(TCatalogueNode& node, TRow& parent) {
  auto row = std::make_unique<TRow>();
  row->Node = &node;
  row->Parent = &parent;
  row->Shown = ShownOf(node);
  rows_[&node] = row.get();
  for (const auto& child : node.Children()) row->Children.push_back(NewRow(*child, *row));
  return row;
}

void TCatalogueTreeModel::MoveRow(TRow& row, TRow& parent, int position) {
  TRow& from = *row.Parent;
  const int source = PositionOf(row);
  // Qt refuses, among others, a destination inside the moved row's own subtree.
  if (!beginMoveRows(IndexOfRow(from), source, source, IndexOfRow(parent), position)) {
    // Not a move the views can follow: the row goes and comes back.
    TCatalogueNode& node = *row.Node;
    // RemoveRow forgets the subtree and InsertRow rebuilds it from the node, so rows_ stays in
    // step.
    RemoveRow(from, source);
    InsertRow(parent, position, node);
    return;
  }
  std::unique_ptr<TRow> owned = std::move(from.Children[source]);
  from.Children.erase(from.Children.begin() + source);
  owned->Parent = &parent;
  parent.Children.insert(parent.Children.begin() + position, std::move(owned));
  endMoveRows();
}

void TCatalogueTreeModel::ReportChangedData(TRow& parent) {
  for (const auto& child : parent.Children) {
    // Only rows whose name, image, cut mark or editability changed are reported; children are
    // checked either way.
    if (TShown shown = ShownOf(*child->Node); !(shown == child->Shown)) {
      child->Shown = std::move(shown);
      const QModelIndex index = IndexOfRow(*child);
      emit dataChanged(index, index, {Qt::DisplayRole, Qt::DecorationRole, Qt::FontRole, Qt::ForegroundRole});
    }
    ReportChangedData(*child);
  }
}

TCatalogueTreeModel::TShown TCatalogueTreeModel::ShownOf(const TCatalogueNode& node) const {
  // The image index follows the side's expansion state, so expanding a folder changes Image and
  // yields a dataChanged.
  return {QString::fromStdString(node.Info().Name), TCatalogueSide::ImageIndex(node, side_.IsExpanded(node)),
          node.IsCutMarked(side_.Index()), IsLabelEditable(node)};
}

// ---- rows and indexes ----------------------------------------------------------------

TCatalogueTreeModel::TRow* TCatalogueTreeModel::RowAt(const QModelIndex& index) const {
  // Valid indexes carry the row pointer given to createIndex.
  return index.isValid() ? static_cast<TRow*>(index.internalPointer()) : const_cast<TRow*>(&root_);
}

// Linear search among the siblings, so building an index costs up to the number of siblings.
int TCatalogueTreeModel::PositionOf(const TRow& row) {
  const auto& siblings = row.Parent->Children;
  const auto found = std::find_if(siblings.begin(), siblings.end(), [&row](const auto& r) { return r.get() == &row; });
  return static_cast<int>(found - siblings.begin());
}

QModelIndex TCatalogueTreeModel::IndexOfRow(const TRow& row) const {
  if (&row == &root_) return {};
  return createIndex(PositionOf(row), 0, const_cast<TRow*>(&row));
}

TCatalogueNode* TCatalogueTreeModel::NodeAt(const QModelIndex& index) const {
  // Rejects indexes of other models, whose internal pointer is not a TRow.
  return index.isValid() && index.model() == this ? RowAt(index)->Node : nullptr;
}

QModelIndex TCatalogueTreeModel::IndexOf(const TCatalogueNode* node) const {
  const auto found = rows_.find(node);
  return found != rows_.end() ? IndexOfRow(*found->second) : QModelIndex();
}

QModelIndex TCatalogueTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const TRow* above = RowAt(parent);
  // Only column 0 exists; any other column, or a row out of range, gives the invalid index.
  if (column != 0 || row < 0 || row >= static_cast<int>(above->Children.size())) return {};
  return createIndex(row, 0, above->Children[row].get());
}

QModelIndex TCatalogueTreeModel::parent(const QModelIndex& child) const {
  return child.isValid() ? IndexOfRow(*RowAt(child)->Parent) : QModelIndex();
}

int TCatalogueTreeModel::rowCount(const QModelIndex& parent) const {
  return parent.column() > 0 ? 0 : static_cast<int>(RowAt(parent)->Children.size());
}

int TCatalogueTreeModel::columnCount(const QModelIndex&) const { return 1; }

// ---- what a row shows ----------------------------------------------------------------

QVariant TCatalogueTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TShown& shown = RowAt(index)->Shown;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return shown.Name;
    // The modulo keeps any image index inside the five pictures; for example, 7 gives picture 2.
    case Qt::DecorationRole: return images_[static_cast<std::size_t>(shown.Image) % images_.size()];
    case Qt::FontRole: {
      // Cut-marked rows show in italics and in the cut foreground; other rows keep the view's
      // defaults.
      if (!shown.Cut) return {};
      QFont font;
      font.setItalic(true);
      return font;
    }
    case Qt::ForegroundRole: return shown.Cut ? QVariant(cutForeground_) : QVariant();
    default: return {};
  }
}

bool TCatalogueTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  TCatalogueNode* node = NodeAt(index);
  if (node == nullptr || role != Qt::EditRole) return false;
  const QString text = value.toString();
  // The node is not renamed here. An unchanged text sends nothing, yet the edit still counts as
  // accepted.
  if (text != RowAt(index)->Shown.Name) emit Renamed(node, text);
  return true;
}

Qt::ItemFlags TCatalogueTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (RowAt(index)->Shown.Editable) flags |= Qt::ItemIsEditable;
  return flags;
}

Qt::DropActions TCatalogueTreeModel::supportedDropActions() const { return Qt::MoveAction | Qt::CopyAction; }

}  // namespace dbv::app
