#pragma once
// The values of the columns of rebuilt tables: a grid of the comparator's
// new-field records (those still needing a value first, drawn blue), an SQL
// editor above it for the selected row's value, a proposal on double-click
// (a second double-click removes it) and for all rows that need one. The
// values go into the columns' NewValue, which the next build uses.

#include <QDialog>

#include <vector>

#include "sync/database_comparator.h"

class QPushButton;
class QsciScintilla;
class QSplitter;
class QTableWidget;
class QWidget;

namespace dbv::app {

class TFormNewFields : public QDialog {
  Q_OBJECT

 public:
  explicit TFormNewFields(QWidget* parent = nullptr);

  void SetComparator(TDatabaseComparator* comparator) { comparator_ = comparator; }
  // Lists the records: first those that need a value, then those that have
  // one, then the rest.
  void Fill();
  // Proposes a value for the row's column, or removes the value it has.
  void SetRecomended(int row);
  // Proposes values for every row that still needs one.
  void RecommendAll();
  // Makes a row current and puts its value into the editor.
  void SelectRow(int row);

  TTableNameFieldRec& Record(int row) const { return *rows_[static_cast<std::size_t>(row)]; }
  bool NeedsValue(int row) const;
  QTableWidget* Grid() const { return grid_; }
  QsciScintilla* ValueEditor() const { return editor_; }
  QPushButton* ProposeAllButton() const { return proposeAll_; }
  QPushButton* OkButton() const { return ok_; }

  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowRow(int row);
  void RefreshRows();
  void LoadValue(int row);
  void StoreValue();

  TDatabaseComparator* comparator_ = nullptr;
  std::vector<TTableNameFieldRec*> rows_;
  QSplitter* split_ = nullptr;
  QsciScintilla* editor_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QWidget* bottom_ = nullptr;
  QPushButton* proposeAll_ = nullptr;
  QPushButton* ok_ = nullptr;
  // The row whose value the editor holds, -1 for none.
  int valueRow_ = -1;
  bool filling_ = false;
};

}  // namespace dbv::app
