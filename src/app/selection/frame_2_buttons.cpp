/*
 * Shows two radio buttons, "Current" checked at the start, and passes each click on either button,
 * or a press on the frame around them, to the handler along with whether "Current" is checked. On
 * a resize the two buttons are laid side by side at equal width.
 */
#include "selection/frame_2_buttons.h"

#include <QRadioButton>

namespace dbv::app {

TFrame2Buttons::TFrame2Buttons(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  current_ = new QRadioButton(tr("Current"), this);
  lastUsed_ = new QRadioButton(tr("Last used"), this);
  current_->setChecked(true);
  // Both buttons have the frame as their parent, so Qt's auto-exclusivity unchecks one when the
  // other is checked.
  for (QRadioButton* button : {current_, lastUsed_}) connect(button, &QRadioButton::clicked, this, &TFrame2Buttons::Changed);
}

void TFrame2Buttons::SetState(bool current) { (current ? current_ : lastUsed_)->setChecked(true); }

bool TFrame2Buttons::State() const { return current_->isChecked(); }

void TFrame2Buttons::Changed() {
  // With no handler set, the change is dropped.
  if (handler_) handler_(State(), this);
}

void TFrame2Buttons::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // A press on the frame outside the buttons still reports the state, even though it is unchanged.
  Changed();
}

void TFrame2Buttons::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The second button as wide as the first; the free width in three equal gaps.
  const QSize first = current_->sizeHint();
  const int buttonWidth = std::max(first.width(), lastUsed_->sizeHint().width());
  // With a frame 300 wide and buttons 80 wide, the gap is (300-160)/3 = 46, so "Current" starts at
  // x 46 and "Last used" at 172. On a frame too narrow for both buttons, the gap is clamped to 0.
  const int gap = std::max(0, (width() - 2 * buttonWidth) / 3);
  const int top = (height() - first.height()) / 2;
  current_->setGeometry(gap, top, buttonWidth, first.height());
  lastUsed_->setGeometry(2 * gap + buttonWidth, top, buttonWidth, first.height());
}

}  // namespace dbv::app
