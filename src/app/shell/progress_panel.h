#pragma once
// The panel at the bottom of the main window while databases are read: one
// progress bar per side (the upper one for the comparison's source) with the
// side's current step, and a button that cancels the reading.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace dbv::app {

class TProgressPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TProgressPanel(QWidget* parent = nullptr);

  // Names the side a bar belongs to ("Source: [server].[database]").
  void SetSideCaption(int bar, const QString& caption);
  // Bar 0 is the upper one, 1 the lower one.
  void ShowStep(int bar, const QString& step, int count, int total);
  void ResetBars();
  void SetCancelEnabled(bool enabled);
  QProgressBar* Bar(int bar) const { return bars_[bar]; }
  QPushButton* CancelButton() const { return cancel_; }

 signals:
  void CancelClicked();

 private:
  QLabel* captions_[2] = {};
  QLabel* steps_[2] = {};
  QProgressBar* bars_[2] = {};
  QPushButton* cancel_ = nullptr;
};

}  // namespace dbv::app
