#pragma once
// The physical file names of new database files: one row per file that needs
// a path on the target server; only the third column can be selected and
// edited, and every keystroke stores the text as the file's physical name,
// which the next build of the script uses. A name that is not a valid path
// is drawn grey.

#include <QDialog>

#include <vector>

#include "model/database_objects.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace dbv::app {

class TFormFileNames : public QDialog {
  Q_OBJECT

 public:
  explicit TFormFileNames(QWidget* parent = nullptr);

  // The files (not owned) to name, in the order shown.
  void SetFiles(const TSQLFileRefs& files);
  QTableWidget* Grid() const { return grid_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void StorePath(int row, const QString& text);

  QLabel* label_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  std::vector<TSQLFile*> files_;
};

}  // namespace dbv::app
