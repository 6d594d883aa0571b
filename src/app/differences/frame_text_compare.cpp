/*
 * Builds the side-by-side compare window: two panes that read one shared text compare model, a
 * tool bar with next and previous buttons, and scroll bars tied so both panes move together.
 * SetTexts only stores the texts; ShowComparison runs the comparison, reloads both panes and
 * widens both horizontal ranges to the widest row. While painting, each pane reports rows wider
 * than before, and WidenTo only ever grows the shared width.
 */
#include "differences/frame_text_compare.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "differences/text_compare_pane.h"

namespace dbv::app {
namespace {

QToolButton* FlatButton(const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setAutoRaise(true);
  button->setMinimumSize(109, 23);
  return button;
}

QFrame* Separator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// Each bar follows the other. The echo ends because QScrollBar emits valueChanged only when its
// value actually changes.
void Tie(QScrollBar* a, QScrollBar* b) {
  QObject::connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
  QObject::connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
}

}  // namespace

TFrameTextCompare::TFrameTextCompare(QWidget* parent) : QWidget(parent) {
  // Both panes keep a reference to model_, so whatever it holds shows in both after Reload.
  left_ = new TTextComparePane(model_, TTextComparePane::Side::Left, this);
  right_ = new TTextComparePane(model_, TTextComparePane::Side::Right, this);
  auto* panes = new QHBoxLayout;
  panes->setContentsMargins(0, 0, 0, 0);
  panes->setSpacing(0);
  // Both halves always get the same width.
  panes->addWidget(left_, 1);
  panes->addWidget(right_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BuildToolBar());
  layout->addLayout(panes, 1);
  TieScrollBars();
  for (TTextComparePane* pane : {left_, right_}) connect(pane, &TTextComparePane::RowDrawn, this, &TFrameTextCompare::WidenTo);
  resize(632, 233);
}

QWidget* TFrameTextCompare::BuildToolBar() {
  auto* bar = new QFrame(this);
  bar->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  next_ = FlatButton(tr("Next difference"), bar);
  previous_ = FlatButton(tr("Previous difference"), bar);
  ignoreCase_ = new QCheckBox(tr("Ignore case"), bar);
  // The case checkbox and the label are built but kept hidden.
  ignoreCase_->setVisible(false);
  label_ = new QLabel(bar);
  label_->setVisible(false);
  row->addWidget(next_);
  row->addWidget(Separator(bar));
  row->addWidget(previous_);
  row->addWidget(Separator(bar));
  row->addWidget(ignoreCase_);
  row->addWidget(label_);
  row->addStretch(1);
  // Next searches forward, Previous backward.
  connect(next_, &QToolButton::clicked, this, [this] { GoToDifference(false); });
  connect(previous_, &QToolButton::clicked, this, [this] { GoToDifference(true); });
  connect(ignoreCase_, &QCheckBox::toggled, this, &TFrameTextCompare::SetIgnoreCase);
  return bar;
}

void TFrameTextCompare::TieScrollBars() {
  Tie(left_->verticalScrollBar(), right_->verticalScrollBar());
  Tie(left_->horizontalScrollBar(), right_->horizontalScrollBar());
}

void TFrameTextCompare::SetIgnoreCase(bool value) {
  model_.SetIgnoreCase(value);
  // Keeps the hidden checkbox in step; its toggled signal calls back here only when the state
  // really changes.
  ignoreCase_->setChecked(value);
}

void TFrameTextCompare::SetTexts(dbv::Lines left, dbv::Lines right) {
  model_.LeftText = std::move(left);
  model_.RightText = std::move(right);
}

void TFrameTextCompare::ShowComparison() {
  model_.ShowComparison();
  Reload();
  WidenTo(std::max(left_->WidestRowWidth(), right_->WidestRowWidth()));
}

void TFrameTextCompare::Clear() {
  model_.LeftText.clear();
  model_.RightText.clear();
  // With no comparator, both panes report zero rows and GoToDifference does nothing.
  model_.Comparator.reset();
  model_.CurrentRow = 0;
  Reload();
}

void TFrameTextCompare::Reload() {
  left_->Reload();
  right_->Reload();
}

void TFrameTextCompare::GoToDifference(bool backward) {
  if (!model_.Comparator) return;
  const int row = model_.GoToDifference(backward);
  // Both panes select the same row, because the comparison aligns their rows one to one.
  left_->SelectOnly(row);
  right_->SelectOnly(row);
}

void TFrameTextCompare::WidenTo(int width) {
  // The width only grows: with 300 stored, a 250-pixel row changes nothing, while a 420-pixel row
  // sets both extents to 420.
  if (width <= maxTextWidth_) return;
  maxTextWidth_ = width;
  left_->SetHorizontalExtent(maxTextWidth_);
  right_->SetHorizontalExtent(maxTextWidth_);
}

}  // namespace dbv::app
