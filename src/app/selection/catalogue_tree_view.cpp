/*
 * Shows one catalogue side through TCatalogueTreeModel and keeps expansion and selection in step
 * both ways. What the user selects or expands is written into the side, and Refresh writes the
 * side's state back into the view. showing_ marks that write-back, so the signals it causes are
 * not fed back. Drags work only within this view, and a valid drop is announced through Dropped
 * after the event returns.
 */
#include "selection/catalogue_tree_view.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelection>

#include "selection/catalogue_tree_model.h"

namespace dbv::app {

TCatalogueTreeView::TCatalogueTreeView(TCatalogueSide& side, QWidget* parent)
    : QTreeView(parent), side_(side), model_(new TCatalogueTreeModel(side, this)) {
  model_->SetCutForeground(palette().brush(QPalette::Disabled, QPalette::Text));
  setModel(model_);
  header()->hide();
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  // Editing starts by the edit key or by a click on an already selected row, never by a double
  // click.
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TCatalogueTreeView::TakeSelection);
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { OnExpansion(index, true); });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { OnExpansion(index, false); });
  connect(model_, &TCatalogueTreeModel::Renamed, this, &TCatalogueTreeView::Renamed);
}

void TCatalogueTreeView::Refresh() {
  showing_ = true;
  model_->Refresh();
  ShowSideState();
  showing_ = false;
}

void TCatalogueTreeView::ShowSideState() {
  ShowExpansion(QModelIndex());
  QItemSelection selection;
  // Nodes without a row are skipped, and the whole selection replaces the view's in one call.
  for (const TCatalogueNode* node : side_.Selections()) {
    if (const QModelIndex index = IndexOf(node); index.isValid()) selection.select(index, index);
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  // NoUpdate moves the current row without touching the selection just set.
  if (const QModelIndex current = IndexOf(side_.Selected()); current.isValid())
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void TCatalogueTreeView::ShowExpansion(const QModelIndex& parent) {
  for (int row = 0; row < model_->rowCount(parent); ++row) {
    const QModelIndex index = model_->index(row, 0, parent);
    const bool expanded = side_.IsExpanded(*model_->NodeAt(index));
    // Only rows whose state differs are changed. Children are visited even when collapsed, so
    // their stored state is already in place when they are shown.
    if (isExpanded(index) != expanded) setExpanded(index, expanded);
    ShowExpansion(index);
  }
}

TCatalogueNode* TCatalogueTreeView::NodeOf(const QModelIndex& index) const { return model_->NodeAt(index); }

QModelIndex TCatalogueTreeView::IndexOf(const TCatalogueNode* node) const { return model_->IndexOf(node); }

void TCatalogueTreeView::SelectNode(const TCatalogueNode* node) {
  const QModelIndex index = IndexOf(node);
  if (!index.isValid()) return;
  // ClearAndSelect leaves this node as the only selection, and TakeSelection passes that on to the
  // side.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void TCatalogueTreeView::EditLabel(const TCatalogueNode* node) {
  const QModelIndex index = IndexOf(node);
  // Only folders and servers are editable, so other nodes open no editor.
  if (!index.isValid() || !(model_->flags(index) & Qt::ItemIsEditable)) return;
  setFocus();
  edit(index);
}

void TCatalogueTreeView::TakeSelection() {
  if (showing_) return;
  std::vector<TCatalogueNode*> nodes;
  const QModelIndex current = currentIndex();
  // The current row, when selected, comes first; the other selected rows follow in the selection
  // model's order.
  if (current.isValid() && selectionModel()->isSelected(current)) nodes.push_back(NodeOf(current));
  for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
    if (index != current) nodes.push_back(NodeOf(index));
  }
  side_.SetSelections(std::move(nodes));
  emit SelectionChanged();
}

void TCatalogueTreeView::OnExpansion(const QModelIndex& index, bool expanded) {
  TCatalogueNode* node = NodeOf(index);
  // Skipped while Refresh applies the side's own expansion, which the side already holds.
  if (node == nullptr || showing_) return;
  side_.SetExpanded(*node, expanded);
  // The folder's picture opens and closes with it.
  model_->Refresh();
}

bool TCatalogueTreeView::CanDrop(const TCatalogueNode* target) const {
  // Only the root or a folder takes a drop. No dragged node may be the root, the target itself or
  // an ancestor of it, and an empty selection allows nothing.
  if (target == nullptr || (target->Kind() != TNodeKind::Root && target->Kind() != TNodeKind::Folder)) return false;
  for (const TCatalogueNode* dragged : side_.Selections()) {
    if (dragged->Kind() == TNodeKind::Root || dragged == target || target->IsDescendantOf(*dragged)) return false;
  }
  return !side_.Selections().empty();
}

void TCatalogueTreeView::startDrag(Qt::DropActions actions) {
  for (const TCatalogueNode* node : side_.Selections()) {
    // A selection holding the root starts no drag at all.
    if (node->Kind() == TNodeKind::Root) return;
  }
  // Ctrl is taken here and handed to the queued drop call, which runs after the drag has ended.
  ctrlAtDragStart_ = (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
  QTreeView::startDrag(actions);
}

void TCatalogueTreeView::dragEnterEvent(QDragEnterEvent* event) {
  // Drags from other widgets or programs are refused.
  if (event->source() == this) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TCatalogueTreeView::dragMoveEvent(QDragMoveEvent* event) {
  if (event->source() == this && CanDrop(NodeAt(event->position().toPoint()))) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TCatalogueTreeView::dropEvent(QDropEvent* event) {
  TCatalogueNode* target = NodeAt(event->position().toPoint());
  // The rows follow the catalogue; the view must not move them itself.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  // The catalogue changes after the drag has ended.
  if (event->source() == this && CanDrop(target)) {
    // The target goes to the queued call as its absolute index in the tree, not as a pointer. It
    // is looked up and checked by CanDrop again when the call runs.
    const int index = side_.Tree().AbsoluteIndexOf(*target);
    QMetaObject::invokeMethod(
        this,
        [this, index, ctrl = ctrlAtDragStart_] {
          if (TCatalogueNode* node = side_.Tree().NodeAt(index); CanDrop(node)) emit Dropped(node, ctrl);
        },
        Qt::QueuedConnection);
  }
}

}  // namespace dbv::app
