#pragma once
// One side's tree of the server catalogue, over that side's rows
// (TCatalogueTreeModel) with this side's expansion, selection and cut marks.
// The view changes nothing in the catalogue itself: selection, expansion,
// label edits and drops are handed to the side or reported by signals.

#include <QTreeView>

#include "connections/catalogue.h"

namespace dbv::app {

class TCatalogueTreeModel;

class TCatalogueTreeView : public QTreeView {
  Q_OBJECT

 public:
  TCatalogueTreeView(TCatalogueSide& side, QWidget* parent = nullptr);

  TCatalogueTreeModel* Model() const { return model_; }
  // The rows after a change of the catalogue on either side (nodes added,
  // moved, deleted or renamed, cut marks), then this side's expansion,
  // selection and current node.
  void Refresh();
  TCatalogueNode* NodeOf(const QModelIndex& index) const;
  TCatalogueNode* NodeAt(const QPoint& point) const { return NodeOf(indexAt(point)); }
  QModelIndex IndexOf(const TCatalogueNode* node) const;
  // Makes `node` the current and only selected node, as a click does.
  void SelectNode(const TCatalogueNode* node);
  // Starts editing the label of `node` when it has an editable one.
  void EditLabel(const TCatalogueNode* node);
  // Whether the selection may be dropped on `target`: a root or folder that
  // is neither dragged itself nor inside a dragged node; the root is never
  // dragged.
  bool CanDrop(const TCatalogueNode* target) const;

 signals:
  // The side's selection changed by the user.
  void SelectionChanged();
  void Renamed(TCatalogueNode* node, const QString& text);
  // The selection was dropped onto `target` (Ctrl held at the start: a copy).
  void Dropped(TCatalogueNode* target, bool ctrlHeld);

 protected:
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ShowSideState();
  void ShowExpansion(const QModelIndex& parent);
  void TakeSelection();
  void OnExpansion(const QModelIndex& index, bool expanded);

  TCatalogueSide& side_;
  TCatalogueTreeModel* model_ = nullptr;
  // Set while the view shows the side's state: nothing goes back to the side.
  bool showing_ = false;
  bool ctrlAtDragStart_ = false;
};

}  // namespace dbv::app
