#pragma once
// One side's rows of the server catalogue tree. The catalogue tells nobody
// when its nodes change, so the model keeps rows of its own (each naming its
// node) and Refresh() brings them in line with the tree after every change:
// rows of nodes that went are removed, rows of new nodes inserted, rows of
// nodes that moved are moved, and rows whose name, picture or cut mark changed
// report dataChanged. The rows are never reset, so the view keeps its
// expansion, selection and scroll position through every change. A label edit
// changes nothing itself: it is reported by Renamed.

#include <QAbstractItemModel>
#include <QBrush>
#include <QIcon>

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "connections/catalogue.h"

namespace dbv::app {

class TCatalogueTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit TCatalogueTreeModel(TCatalogueSide& side, QObject* parent = nullptr);
  ~TCatalogueTreeModel() override;

  TCatalogueSide& Side() const { return side_; }
  // The rows after nodes were added, moved, deleted, renamed, cut or copied,
  // or expanded (the folder's picture) on either side.
  void Refresh();
  // The node of a row; none for an invalid index.
  TCatalogueNode* NodeAt(const QModelIndex& index) const;
  // The row of a node; invalid for a node without row.
  QModelIndex IndexOf(const TCatalogueNode* node) const;
  // The text colour of a cut-marked row.
  void SetCutForeground(const QBrush& brush) { cutForeground_ = brush; }

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  Qt::DropActions supportedDropActions() const override;

 signals:
  // A label was edited to `text` (different from the node's name).
  void Renamed(TCatalogueNode* node, const QString& text);

 private:
  // What a row shows, as last reported to the views. The views ask for it
  // while a removed node's row goes too: it never reads the node.
  struct TShown {
    QString Name;
    int Image = 0;
    bool Cut = false;
    bool Editable = false;
    bool operator==(const TShown&) const = default;
  };
  struct TRow {
    TCatalogueNode* Node = nullptr;
    TRow* Parent = nullptr;
    std::vector<std::unique_ptr<TRow>> Children;
    TShown Shown;
  };

  TShown ShownOf(const TCatalogueNode& node) const;
  TRow* RowAt(const QModelIndex& index) const;
  QModelIndex IndexOfRow(const TRow& row) const;
  static int PositionOf(const TRow& row);
  std::unique_ptr<TRow> NewRow(TCatalogueNode& node, TRow& parent);
  void Forget(const TRow& row);
  void RemoveGone(TRow& parent, const std::unordered_set<const TCatalogueNode*>& live);
  void RemoveRow(TRow& parent, int position);
  void Arrange(TRow& parent, const std::vector<std::unique_ptr<TCatalogueNode>>& nodes);
  void InsertRow(TRow& parent, int position, TCatalogueNode& node);
  void MoveRow(TRow& row, TRow& parent, int position);
  void ReportChangedData(TRow& parent);

  TCatalogueSide& side_;
  TRow root_;
  std::unordered_map<const TCatalogueNode*, TRow*> rows_;
  std::array<QIcon, 5> images_;
  QBrush cutForeground_;
};

}  // namespace dbv::app
