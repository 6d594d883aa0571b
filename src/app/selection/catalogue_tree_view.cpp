#include "selection/catalogue_tree_view.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

#include "selection/catalogue_images.h"

namespace dbv::app {
namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

bool IsLabelEditable(const TCatalogueNode& node) {
  return node.Kind() == TNodeKind::Folder || node.Kind() == TNodeKind::Server;
}

}  // namespace

TCatalogueTreeView::TCatalogueTreeView(TCatalogueSide& side, QWidget* parent) : QTreeWidget(parent), side_(side) {
  setColumnCount(1);
  header()->hide();
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QTreeWidget::itemSelectionChanged, this, &TCatalogueTreeView::TakeSelection);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnExpansion(item, true); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnExpansion(item, false); });
  connect(this, &QTreeWidget::itemChanged, this, &TCatalogueTreeView::OnItemChanged);
}

void TCatalogueTreeView::Rebuild() {
  const QSignalBlocker quiet(this);
  const int scrolled = verticalScrollBar()->value();
  clear();
  items_.clear();
  for (const auto& top : side_.Tree().TopLevel()) AddItem(nullptr, *top);
  for (const auto& [node, item] : items_) item->setExpanded(side_.IsExpanded(*node));
  for (TCatalogueNode* node : side_.Selections()) {
    if (QTreeWidgetItem* item = ItemOf(node)) item->setSelected(true);
  }
  if (QTreeWidgetItem* current = ItemOf(side_.Selected())) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  RefreshTexts();
  verticalScrollBar()->setValue(scrolled);
}

QTreeWidgetItem* TCatalogueTreeView::AddItem(QTreeWidgetItem* parent, TCatalogueNode& node) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(&node)));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (IsLabelEditable(node)) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  items_[&node] = item;
  for (const auto& child : node.Children()) AddItem(item, *child);
  return item;
}

void TCatalogueTreeView::ShowRecord(QTreeWidgetItem& item, const TCatalogueNode& node) const {
  const QString text = QString::fromStdString(node.Info().Name);
  if (item.text(0) != text) item.setText(0, text);
  item.setIcon(0, CatalogueImage(TCatalogueSide::ImageIndex(node, item.isExpanded())));
  const bool cut = node.IsCutMarked(side_.Index());
  QFont font = item.font(0);
  font.setItalic(cut);
  item.setFont(0, font);
  item.setForeground(0, cut ? palette().brush(QPalette::Disabled, QPalette::Text) : palette().brush(QPalette::Text));
}

void TCatalogueTreeView::RefreshTexts() {
  const QSignalBlocker quiet(this);
  for (const auto& [node, item] : items_) ShowRecord(*item, *node);
}

TCatalogueNode* TCatalogueTreeView::NodeOf(const QTreeWidgetItem* item) const {
  return item != nullptr ? static_cast<TCatalogueNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* TCatalogueTreeView::ItemOf(const TCatalogueNode* node) const {
  const auto found = items_.find(node);
  return found != items_.end() ? found->second : nullptr;
}

void TCatalogueTreeView::SelectNode(const TCatalogueNode* node) {
  QTreeWidgetItem* item = ItemOf(node);
  if (item == nullptr) return;
  setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item);
}

void TCatalogueTreeView::TakeSelection() {
  std::vector<TCatalogueNode*> nodes;
  QTreeWidgetItem* current = currentItem();
  if (current != nullptr && current->isSelected()) nodes.push_back(NodeOf(current));
  for (QTreeWidgetItem* item : selectedItems()) {
    if (item != current) nodes.push_back(NodeOf(item));
  }
  side_.SetSelections(std::move(nodes));
  emit SelectionChanged();
}

void TCatalogueTreeView::OnExpansion(QTreeWidgetItem* item, bool expanded) {
  TCatalogueNode* node = NodeOf(item);
  if (node == nullptr) return;
  side_.SetExpanded(*node, expanded);
  const QSignalBlocker quiet(this);
  ShowRecord(*item, *node);
}

void TCatalogueTreeView::OnItemChanged(QTreeWidgetItem* item) {
  TCatalogueNode* node = NodeOf(item);
  if (node == nullptr || item->text(0) == QString::fromStdString(node->Info().Name)) return;
  emit Renamed(node, item->text(0));
}

bool TCatalogueTreeView::CanDrop(const TCatalogueNode* target) const {
  if (target == nullptr || (target->Kind() != TNodeKind::Root && target->Kind() != TNodeKind::Folder)) return false;
  for (const TCatalogueNode* dragged : side_.Selections()) {
    if (dragged->Kind() == TNodeKind::Root || dragged == target || target->IsDescendantOf(*dragged)) return false;
  }
  return !side_.Selections().empty();
}

void TCatalogueTreeView::startDrag(Qt::DropActions actions) {
  for (const TCatalogueNode* node : side_.Selections()) {
    if (node->Kind() == TNodeKind::Root) return;
  }
  ctrlAtDragStart_ = (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
  QTreeWidget::startDrag(actions);
}

void TCatalogueTreeView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->source() == this) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TCatalogueTreeView::dragMoveEvent(QDragMoveEvent* event) {
  const TCatalogueNode* target = NodeOf(itemAt(event->position().toPoint()));
  if (event->source() == this && CanDrop(target)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TCatalogueTreeView::dropEvent(QDropEvent* event) {
  TCatalogueNode* target = NodeOf(itemAt(event->position().toPoint()));
  // The items are rebuilt from the catalogue; the view must not move them itself.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
  // The drop rebuilds the items: after the drag has ended.
  if (event->source() == this && CanDrop(target)) {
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
