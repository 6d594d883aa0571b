#pragma once
// The difference tree window: the tree of categories, pairs and child
// objects with a header row naming both databases, two coloured object
// columns, ticking with Ctrl and Shift clicks, select/unselect/invert, and
// the side-by-side view fed with the selected pair's compare texts. Filling
// the tree from a comparator is left to TFrameSQLDifferences.

#include <QString>
#include <QWidget>

#include "sync/difference_ticks.h"
#include "sync/difference_tree.h"

namespace dbv::app {

class TDifferenceTreeModel;
class TDifferenceTreeView;
class TFrameTextCompare;
class TUserPrompts;

class TFrameCommonSQLDifferences : public QWidget {
  Q_OBJECT

 public:
  explicit TFrameCommonSQLDifferences(QWidget* parent = nullptr);
  ~TFrameCommonSQLDifferences() override;

  // The side-by-side view that shows the selected pair (not owned).
  void SetCompareView(TFrameTextCompare* view);
  TFrameTextCompare* CompareView() const { return compareView_; }
  // Here: empties the tree.
  virtual void FillTree();
  // Empties the tree and the side-by-side view.
  void ClearTree();
  void SelectAll();
  void UnselectAll();
  void InvertSelection();
  // The first node, in tree order, that shows the object (by exact name and
  // matching owner); none when there is none.
  dbv::TDifferenceNode* FindObjectNode(const dbv::TCustomSQLObject& object) const;

  // Where the frame's messages are shown (not owned); by default message boxes.
  void SetPrompts(TUserPrompts* prompts) { prompts_ = prompts; }

  // Selects the node (expanding its parents) and shows it.
  void SelectNode(const dbv::TDifferenceNode* node);
  dbv::TDifferenceNode* SelectedNode() const;
  dbv::TCustomSQLObject* SelectedFirst() const { return selectedFirst_; }
  dbv::TCustomSQLObject* SelectedSecond() const { return selectedSecond_; }
  int ColumnWidth() const { return columnWidth_; }
  TDifferenceTreeView* TreeView() const { return tree_; }
  TDifferenceTreeModel* TreeModel() const { return model_; }

 signals:
  void TicksChanged();
  void NodeSelected();

 protected:
  void ShowInformation(const QString& text);
  void ShowHeader();
  void FrameResize();

  TDifferenceTreeModel* model_ = nullptr;
  TDifferenceTreeView* tree_ = nullptr;

 private:
  void OnCurrentChanged(const QModelIndex& current);
  void OnMouseUp(Qt::KeyboardModifiers modifiers);
  void ApplyTicks(dbv::TTickMode mode);
  void TicksDone(bool changed);

  TFrameTextCompare* compareView_ = nullptr;
  dbv::TCustomSQLObject* selectedFirst_ = nullptr;
  dbv::TCustomSQLObject* selectedSecond_ = nullptr;
  int columnWidth_ = 50;
  TUserPrompts* prompts_ = nullptr;
};

}  // namespace dbv::app
