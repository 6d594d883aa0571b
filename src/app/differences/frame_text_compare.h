#pragma once
// The side-by-side view: the compare texts of the selected pair of objects,
// the source's on the left and the target's on the right, aligned row by row
// by the text comparison, with line numbers, the differing characters
// coloured, both sides scrolled together, buttons that jump to the next and
// the previous differing row, and copying of selected rows.

#include <QWidget>

#include "model/text.h"
#include "textdiff/side_by_side.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace dbv::app {

class TTextComparePane;

class TFrameTextCompare : public QWidget {
  Q_OBJECT

 public:
  explicit TFrameTextCompare(QWidget* parent = nullptr);

  // Whether later comparisons ignore the case of letters.
  void SetIgnoreCase(bool value);
  bool IgnoreCase() const { return model_.IgnoreCase; }
  // The texts the next ShowComparison compares.
  void SetTexts(dbv::Lines left, dbv::Lines right);
  // Compares the two texts and shows the rows from the first.
  void ShowComparison();
  // Empties both texts and both sides.
  void Clear();
  // Selects the next (or previous) differing row on both sides; stays where
  // it is when there is none.
  void GoToDifference(bool backward);

  const dbv::TTextCompareModel& Model() const { return model_; }
  TTextComparePane* LeftPane() const { return left_; }
  TTextComparePane* RightPane() const { return right_; }
  QToolButton* NextButton() const { return next_; }
  QToolButton* PreviousButton() const { return previous_; }
  // Widest row shown so far, in pixels; the extent of both horizontal scroll bars.
  int MaxTextWidth() const { return maxTextWidth_; }

 private:
  QWidget* BuildToolBar();
  void Reload();
  void WidenTo(int width);
  void TieScrollBars();

  dbv::TTextCompareModel model_;
  TTextComparePane* left_ = nullptr;
  TTextComparePane* right_ = nullptr;
  QToolButton* next_ = nullptr;
  QToolButton* previous_ = nullptr;
  QCheckBox* ignoreCase_ = nullptr;
  QLabel* label_ = nullptr;
  int maxTextWidth_ = 0;
};

}  // namespace dbv::app
