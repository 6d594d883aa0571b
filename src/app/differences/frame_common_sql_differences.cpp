/*
 * Hosts the difference tree: it builds the model and the view, keeps the selected pair's two
 * objects in step with the view's current row, and passes their compare texts to an optional
 * side-by-side view. Every tick change goes through the model's ChangeTicks so that flipped rows
 * repaint. TicksChanged is emitted when a change reports success. A mouse release with Ctrl
 * toggles the current pair's ticks, and one with Shift unticks a range. Viewport resizes recompute
 * the widths of the two object columns.
 */
#include "differences/frame_common_sql_differences.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QVBoxLayout>

#include "differences/difference_item_delegate.h"
#include "differences/difference_tree_model.h"
#include "differences/difference_tree_view.h"
#include "differences/frame_text_compare.h"
#include "shell/user_prompts.h"

namespace dbv::app {

TFrameCommonSQLDifferences::TFrameCommonSQLDifferences(QWidget* parent) : QWidget(parent) {
  model_ = new TDifferenceTreeModel(this);
  tree_ = new TDifferenceTreeView(this);
  tree_->setModel(model_);
  tree_->setItemDelegate(new TDifferenceItemDelegate(tree_));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
  // Connected after setModel, because the view's selection model only exists from then on.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrameCommonSQLDifferences::OnCurrentChanged);
  connect(tree_, &TDifferenceTreeView::MouseReleased, this, &TFrameCommonSQLDifferences::OnMouseUp);
  connect(tree_, &TDifferenceTreeView::ViewportResized, this, &TFrameCommonSQLDifferences::FrameResize);
  // Sets the column widths before the first resize event arrives.
  FrameResize();
}

TFrameCommonSQLDifferences::~TFrameCommonSQLDifferences() = default;

void TFrameCommonSQLDifferences::SetCompareView(TFrameTextCompare* view) { compareView_ = view; }

void TFrameCommonSQLDifferences::FillTree() { ClearTree(); }

void TFrameCommonSQLDifferences::ClearTree() {
  const bool hidden = tree_->isHidden();
  // The tree is hidden during the reset and then returned to its earlier visibility, so a hidden
  // tree stays hidden.
  tree_->hide();
  model_->Clear();
  tree_->setHidden(hidden);
  // The current row is gone after the reset, so the cached pair is dropped as well.
  selectedFirst_ = selectedSecond_ = nullptr;
  if (compareView_) compareView_->Clear();
}

void TFrameCommonSQLDifferences::SelectAll() { ApplyTicks(dbv::TTickMode::Select); }
void TFrameCommonSQLDifferences::UnselectAll() { ApplyTicks(dbv::TTickMode::Unselect); }
void TFrameCommonSQLDifferences::InvertSelection() { ApplyTicks(dbv::TTickMode::Invert); }

void TFrameCommonSQLDifferences::ApplyTicks(dbv::TTickMode mode) {
  // The mode is applied to the whole tree inside ChangeTicks, so every row whose tick flips is
  // repainted.
  TicksDone(model_->ChangeTicks([this, mode] { return dbv::ApplyTicks(model_->Tree(), mode); }));
}

void TFrameCommonSQLDifferences::TicksDone(bool changed) {
  if (changed) emit TicksChanged();
}

dbv::TDifferenceNode* TFrameCommonSQLDifferences::FindObjectNode(const dbv::TCustomSQLObject& object) const {
  return model_->Tree().FindObjectNode(object);
}

void TFrameCommonSQLDifferences::ShowInformation(const QString& text) {
  if (prompts_ != nullptr) return prompts_->Message(QMessageBox::Information, text);
  // With no prompts set, a temporary TUserPrompts shows the message.
  TUserPrompts().Message(QMessageBox::Information, text);
}

void TFrameCommonSQLDifferences::SelectNode(const dbv::TDifferenceNode* node) {
  const QModelIndex index = model_->IndexOf(node);
  tree_->setCurrentIndex(index);
  // A null node gives an invalid index, which clears the current row, and nothing is scrolled.
  if (index.isValid()) tree_->scrollTo(index);
}

dbv::TDifferenceNode* TFrameCommonSQLDifferences::SelectedNode() const {
  return TDifferenceTreeModel::NodeAt(tree_->currentIndex());
}

void TFrameCommonSQLDifferences::ShowHeader() { tree_->setHeaderHidden(false); }

void TFrameCommonSQLDifferences::FrameResize() {
  // E.g. a 590-pixel viewport leaves 400 after the 190-pixel label column, so each object column
  // gets 200; any viewport up to 290 pixels gives 50.
  columnWidth_ = ObjectColumnWidth(tree_->viewport()->width());
  tree_->setColumnWidth(TDifferenceTreeModel::LabelColumn, kLabelColumnWidth);
  tree_->setColumnWidth(TDifferenceTreeModel::FirstColumn, columnWidth_);
  tree_->setColumnWidth(TDifferenceTreeModel::SecondColumn, columnWidth_);
  tree_->viewport()->update();
}

void TFrameCommonSQLDifferences::OnCurrentChanged(const QModelIndex& current) {
  const dbv::TDifferenceNode* node = TDifferenceTreeModel::NodeAt(current);
  // Only pair nodes supply objects; other nodes give the side-by-side view two empty texts.
  const bool pair = node && node->HasPair;
  selectedFirst_ = pair ? node->First : nullptr;
  selectedSecond_ = pair ? node->Second : nullptr;
  if (compareView_) {
    compareView_->SetTexts(selectedFirst_ ? selectedFirst_->GetCompareText() : dbv::Lines{},
                           selectedSecond_ ? selectedSecond_->GetCompareText() : dbv::Lines{});
    compareView_->ShowComparison();
  }
  emit NodeSelected();
}

void TFrameCommonSQLDifferences::OnMouseUp(Qt::KeyboardModifiers modifiers) {
  dbv::TDifferenceNode* node = SelectedNode();
  if (modifiers & Qt::ControlModifier) {
    // Any refusal for the first object is shown first; a pair node is then toggled, and
    // TicksChanged is emitted whether or not a toggle happened.
    const dbv::TTickRefusal refusal = dbv::TickRefusalOf(selectedFirst_);
    if (refusal != dbv::TTickRefusal::None) ShowInformation(QString::fromUtf8(dbv::TickRefusalText(refusal)));
    if (node && node->HasPair) model_->ChangeTicks([node] {
        dbv::ToggleTicks(*node);
        return true;
      });
    TicksDone(true);
  } else if ((modifiers & Qt::ShiftModifier) && selectedFirst_ && node) {
    TicksDone(model_->ChangeTicks([this, node] { return dbv::UntickRange(model_->Tree(), *node); }));
  }
}

}  // namespace dbv::app
