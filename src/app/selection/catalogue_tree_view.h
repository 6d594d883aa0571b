#pragma once
// One side's tree of the server catalogue: an item per catalogue node,
// built from the shared catalogue tree with this side's expansion,
// selection and cut marks. The view changes nothing in the catalogue
// itself: selection, expansion, label edits and drops are handed to the
// side or reported by signals.

#include <QTreeWidget>

#include <unordered_map>

#include "connections/catalogue.h"

namespace dbv::app {

class TCatalogueTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  TCatalogueTreeView(TCatalogueSide& side, QWidget* parent = nullptr);

  // Items anew from the catalogue (after nodes were added, moved or deleted
  // on either side).
  void Rebuild();
  // Texts, pictures and cut marks from the records (after a rename).
  void RefreshTexts();
  TCatalogueNode* NodeOf(const QTreeWidgetItem* item) const;
  QTreeWidgetItem* ItemOf(const TCatalogueNode* node) const;
  // Makes `node` the current and only selected item, as a click does.
  void SelectNode(const TCatalogueNode* node);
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
  QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, TCatalogueNode& node);
  void ShowRecord(QTreeWidgetItem& item, const TCatalogueNode& node) const;
  void TakeSelection();
  void OnExpansion(QTreeWidgetItem* item, bool expanded);
  void OnItemChanged(QTreeWidgetItem* item);

  TCatalogueSide& side_;
  std::unordered_map<const TCatalogueNode*, QTreeWidgetItem*> items_;
  bool ctrlAtDragStart_ = false;
};

}  // namespace dbv::app
