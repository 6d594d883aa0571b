/*
 * Lays out a two-row grid with one row per side: caption, progress bar and step text. A cancel
 * button spans both rows in the last column and is re-emitted as CancelClicked. ShowStep sets one
 * row's bar and step text from a step report, and ResetBars empties both rows.
 */
#include "shell/progress_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace dbv::app {

TProgressPanel::TProgressPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ProgressPanel"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 4, 6, 4);
  for (int bar = 0; bar < 2; ++bar) {
    captions_[bar] = new QLabel(this);
    captions_[bar]->setMinimumWidth(220);
    bars_[bar] = new QProgressBar(this);
    bars_[bar]->setObjectName(bar == 0 ? QStringLiteral("SourceProgress") : QStringLiteral("TargetProgress"));
    steps_[bar] = new QLabel(this);
    steps_[bar]->setMinimumWidth(200);
    grid->addWidget(captions_[bar], bar, 0);
    grid->addWidget(bars_[bar], bar, 1);
    grid->addWidget(steps_[bar], bar, 2);
  }
  // Only the bar column stretches; the labels keep their minimum widths.
  grid->setColumnStretch(1, 1);
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("CancelReading"));
  grid->addWidget(cancel_, 0, 3, 2, 1);
  connect(cancel_, &QPushButton::clicked, this, &TProgressPanel::CancelClicked);
  ResetBars();
}

void TProgressPanel::SetSideCaption(int bar, const QString& caption) { captions_[bar]->setText(caption); }

void TProgressPanel::ShowStep(int bar, const QString& step, int count, int total) {
  // The range starts at 1 and ends at no less than 1, so a total of 0 or 1 still gives a valid
  // range. Count 3 of total 10, for example, shows a bar at 3 in 1..10.
  bars_[bar]->setRange(1, total > 1 ? total : 1);
  bars_[bar]->setValue(count);
  // The closing report carries no step: the side is read.
  steps_[bar]->setText(step.isEmpty() ? tr("Done") : step);
}

void TProgressPanel::ResetBars() {
  for (int bar = 0; bar < 2; ++bar) {
    // The range 0..1 at value 0 draws an empty bar until the first step arrives.
    bars_[bar]->setRange(0, 1);
    bars_[bar]->setValue(0);
    steps_[bar]->clear();
  }
}

void TProgressPanel::SetCancelEnabled(bool enabled) { cancel_->setEnabled(enabled); }

}  // namespace dbv::app
