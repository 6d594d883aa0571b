#pragma once
// The Qt item model over a difference tree: three columns (the node's label,
// the first object, the second object), rows made from the tree's nodes when
// the view asks for them. The model owns the tree; the objects belong to the
// comparator's database models.

#include <QAbstractItemModel>

#include <functional>

#include "sync/difference_tree.h"

namespace dbv::app {

class TDifferenceTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum Column { LabelColumn = 0, FirstColumn = 1, SecondColumn = 2, ColumnCount = 3 };
  enum Role {
    HiddenTextRole = Qt::UserRole + 1,  // bool: the label is painted invisibly
    TickedRole,                         // bool: the node's first object is ticked (or absent)
    CellColourRole,                     // int: dbv::TCellColour of the column's object
  };

  explicit TDifferenceTreeModel(QObject* parent = nullptr);

  const dbv::TDifferenceTree& Tree() const { return tree_; }

  // Clears and fills the tree from the comparator's pairs.
  void Fill(dbv::TDatabaseComparator& comparator);
  void Clear();
  // Replaces the children of the "Required Users" node, adding it at the end
  // when needed; the rest of the tree keeps its rows.
  void AddRequiredUsers(const dbv::TComparableObjectPairs& userPairs);
  // Runs `change` on the objects' ticks and tells the views of every row
  // whose tick it changed; answers what `change` answered.
  bool ChangeTicks(const std::function<bool()>& change);

  static dbv::TDifferenceNode* NodeAt(const QModelIndex& index);
  QModelIndex IndexOf(const dbv::TDifferenceNode* node, int column = LabelColumn) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  const std::vector<std::unique_ptr<dbv::TDifferenceNode>>& ChildrenOf(const QModelIndex& parent) const;
  QVariant LabelData(const dbv::TDifferenceNode& node, int role) const;
  QVariant ObjectData(const dbv::TDifferenceNode& node, int column, int role) const;

  dbv::TDifferenceTree tree_;
};

}  // namespace dbv::app
