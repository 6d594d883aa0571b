#pragma once
// The options dialog: edits one record of the comparison, script and
// encryption options, either the defaults or those of the current pair of
// databases ("Options for this connection only").

#include <QDialog>

#include <vector>

#include "model/options.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;

namespace dbv::app {

class TFormOptions : public QDialog {
  Q_OBJECT

 public:
  enum class TOptionSet { Compare, Script, Encrypt };
  // One control and the member of the record it stands for.
  struct TOptionControl {
    QAbstractButton* Button;
    TOptionSet Set;
    int Member;
  };

  explicit TFormOptions(QWidget* parent = nullptr);

  // The caption says whether the record is the pair's own.
  void SetPerConnection(bool perConnection);
  // Copies the record into the dialog and sets the controls from it.
  void LoadOptions(const ComparisonOptions& options);
  // The record the controls describe (every ticked box sets its member).
  ComparisonOptions Options() const;

  // Ticks every box except the encryption boxes and the fill-factor box,
  // which it unticks; the file group radio buttons keep their state.
  void RestoreDefaults();

  QAbstractButton* Control(TCompareOption option) const;
  QAbstractButton* Control(TScriptOption option) const;
  QAbstractButton* Control(TEncryptOption option) const;
  QTabWidget* Pages() const { return pages_; }
  QAbstractButton* DefaultsButton() const { return defaults_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void accept() override;

 private:
  QWidget* BuildKindPage(bool drops);
  QGroupBox* BuildFileGroupPanel();
  QGroupBox* BuildBoxPanel(const QString& title, const std::vector<std::pair<TOptionSet, int>>& members);
  QAbstractButton* Find(TOptionSet set, int member) const;
  QCheckBox* AddBox(QWidget* parent, const QString& caption, TOptionSet set, int member);
  void FollowControls();
  void ApplyOneTimeMarker();

  std::vector<TOptionControl> controls_;
  ComparisonOptions options_;
  QTabWidget* pages_ = nullptr;
  QAbstractButton* defaults_ = nullptr;
};

}  // namespace dbv::app
