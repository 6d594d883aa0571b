/*
 * Presents a difference tree to Qt views as a three-column item model, and each index carries its
 * node pointer as the internal pointer. index() takes a child of the parent's node, or a root, and
 * parent() climbs through the node's Parent and its stored Row. Fill, Clear and AddRequiredUsers
 * change the tree inside Qt's reset or row insert and remove notifications. ChangeTicks records
 * every node's tick before a change and then repaints each row whose tick flipped. Column 0 gets
 * its cell data from LabelData and the two object columns get theirs from ObjectData.
 */
#include "differences/difference_tree_model.h"

#include <QGuiApplication>

#include "differences/difference_colours.h"
#include "differences/difference_images.h"

namespace dbv::app {
namespace {

QString LabelText(const dbv::TDifferenceNode& node) { return QString::fromStdString(node.Text); }

// A node with no first object counts as ticked; otherwise the first object's check state decides,
// and the second object never matters.
bool Ticked(const dbv::TDifferenceNode& node) { return !node.First || node.First->IsChecked(); }

}  // namespace

TDifferenceTreeModel::TDifferenceTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void TDifferenceTreeModel::Fill(dbv::TDatabaseComparator& comparator) {
  beginResetModel();
  tree_.Fill(comparator);
  endResetModel();
  // The header texts come from the newly filled tree, so views are told to re-read sections 0 to
  // 2.
  emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void TDifferenceTreeModel::Clear() {
  beginResetModel();
  tree_.Clear();
  endResetModel();
}

// Works in two steps so that views always see matching row counts: first the existing user rows
// are removed, then the new users are inserted.
void TDifferenceTreeModel::AddRequiredUsers(const dbv::TComparableObjectPairs& userPairs) {
  if (dbv::TDifferenceNode* users = tree_.RequiredUsersNode(); users && !users->Children.empty()) {
    // The node's current rows 0 to n-1 go; with 3 children that is rows 0 to 2.
    beginRemoveRows(IndexOf(users), 0, static_cast<int>(users->Children.size()) - 1);
    // Passing an empty list clears the existing users before the new ones arrive.
    tree_.AddRequiredUsers({});
    endRemoveRows();
  }
  // With no users, only the removal step takes place.
  if (userPairs.empty()) return;
  const int count = static_cast<int>(userPairs.size());
  // If the node exists, the new users become its rows 0 to count-1; otherwise one new root row is
  // announced at the end, e.g. row 5 when there are 5 roots.
  if (dbv::TDifferenceNode* users = tree_.RequiredUsersNode()) {
    beginInsertRows(IndexOf(users), 0, count - 1);
  } else {
    const int row = static_cast<int>(tree_.Roots().size());
    beginInsertRows({}, row, row);
  }
  tree_.AddRequiredUsers(userPairs);
  endInsertRows();
}

// change must only alter check states and not the tree's shape, because the saved node pointers
// are read again after it runs.
bool TDifferenceTreeModel::ChangeTicks(const std::function<bool()>& change) {
  std::vector<const dbv::TDifferenceNode*> nodes;
  std::vector<bool> before;
  tree_.ForEachNode([&nodes, &before](dbv::TDifferenceNode& node) {
    nodes.push_back(&node);
    before.push_back(Ticked(node));
  });
  const bool answer = change();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (Ticked(*nodes[i]) != before[i]) emit dataChanged(IndexOf(nodes[i], LabelColumn), IndexOf(nodes[i], SecondColumn));
  return answer;
}

dbv::TDifferenceNode* TDifferenceTreeModel::NodeAt(const QModelIndex& index) {
  // A valid index from this model always holds its node here; the invalid root index maps to null.
  return index.isValid() ? static_cast<dbv::TDifferenceNode*>(index.internalPointer()) : nullptr;
}

// Relies on the tree keeping each node's Row equal to its position among its siblings; a null node
// gives the invalid root index.
QModelIndex TDifferenceTreeModel::IndexOf(const dbv::TDifferenceNode* node, int column) const {
  if (!node) return {};
  return createIndex(node->Row, column, const_cast<dbv::TDifferenceNode*>(node));
}

const std::vector<std::unique_ptr<dbv::TDifferenceNode>>& TDifferenceTreeModel::ChildrenOf(
    const QModelIndex& parent) const {
  const dbv::TDifferenceNode* node = NodeAt(parent);
  return node ? node->Children : tree_.Roots();
}

QModelIndex TDifferenceTreeModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 indexes have children, which is the convention QTreeView uses, so children of a
  // column 1 or 2 index are refused.
  if (column < 0 || column >= ColumnCount || (parent.isValid() && parent.column() != LabelColumn)) return {};
  const auto& children = ChildrenOf(parent);
  if (row < 0 || row >= static_cast<int>(children.size())) return {};
  return createIndex(row, column, children[static_cast<std::size_t>(row)].get());
}

QModelIndex TDifferenceTreeModel::parent(const QModelIndex& child) const {
  const dbv::TDifferenceNode* node = NodeAt(child);
  // A root node's Parent is null, and IndexOf turns that into the invalid index.
  return node ? IndexOf(node->Parent) : QModelIndex();
}

int TDifferenceTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != LabelColumn) return 0;
  return static_cast<int>(ChildrenOf(parent).size());
}

int TDifferenceTreeModel::columnCount(const QModelIndex&) const { return ColumnCount; }

QVariant TDifferenceTreeModel::data(const QModelIndex& index, int role) const {
  const dbv::TDifferenceNode* node = NodeAt(index);
  if (!node) return {};
  return index.column() == LabelColumn ? LabelData(*node, role) : ObjectData(*node, index.column(), role);
}

QVariant TDifferenceTreeModel::LabelData(const dbv::TDifferenceNode& node, int role) const {
  switch (role) {
    case Qt::DisplayRole: return LabelText(node);
    case Qt::DecorationRole: return DifferenceIcon(dbv::TDifferenceTree::ImageIndex(node));
    case Qt::ForegroundRole:
      // Hidden labels are drawn in the base colour, so they blend into the background while the
      // row keeps its place.
      return QGuiApplication::palette().color(node.TextHidden ? QPalette::Base : QPalette::Text);
    case HiddenTextRole: return node.TextHidden;
    default: return {};
  }
}

QVariant TDifferenceTreeModel::ObjectData(const dbv::TDifferenceNode& node, int column, int role) const {
  // Nodes without a pair, such as categories, leave both object columns empty.
  if (!node.HasPair) return {};
  // Either side may be null when the object exists in one database only.
  dbv::TCustomSQLObject* object = column == FirstColumn ? node.First : node.Second;
  const bool ticked = Ticked(node);
  switch (role) {
    case Qt::DisplayRole:
      return object ? QStringLiteral("   ") + QString::fromStdString(object->GetQualifiedName()) : QString();
    // The background follows the tick even when the object is missing, so the whole row shows its
    // tick state.
    case Qt::BackgroundRole: return CellBackground(ticked, QGuiApplication::palette());
    case Qt::ForegroundRole:
      if (!object) return {};
      return CellTextColour(dbv::TDifferenceTree::CellColour(*object), ticked, QGuiApplication::palette());
    case TickedRole: return ticked;
    case CellColourRole:
      if (!object) return {};
      return static_cast<int>(dbv::TDifferenceTree::CellColour(*object));
    default: return {};
  }
}

QVariant TDifferenceTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const auto& header = tree_.Header();
  // Before Fill the header list may be shorter than the column count, and sections past its end
  // get no text.
  if (section < 0 || section >= static_cast<int>(header.size())) return {};
  return QString::fromStdString(header[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags TDifferenceTreeModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace dbv::app
