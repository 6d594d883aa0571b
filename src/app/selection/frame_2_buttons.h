#pragma once
// The two radio buttons of a history row, "Current" (the pair follows the
// default options) and "Last used" (the options saved with the pair). The
// frame sits over its grid cell; a change goes to its handler.

#include <QWidget>

#include <functional>

class QRadioButton;

namespace dbv::app {

class TFrame2Buttons : public QWidget {
  Q_OBJECT

 public:
  // Called with true when "Current" ends up checked, and the frame.
  using ChangeHandler = std::function<void(bool current, TFrame2Buttons* frame)>;

  explicit TFrame2Buttons(QWidget* parent = nullptr);

  void SetChangeHandler(ChangeHandler handler) { handler_ = std::move(handler); }
  // Checks "Current" when true, "Last used" when false.
  void SetState(bool current);
  bool State() const;

  QRadioButton* CurrentButton() const { return current_; }
  QRadioButton* LastUsedButton() const { return lastUsed_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Changed();

  QRadioButton* current_ = nullptr;
  QRadioButton* lastUsed_ = nullptr;
  ChangeHandler handler_;
};

}  // namespace dbv::app
