#pragma once
// A cell of the object grid: its text, and the key it sorts by when that is
// not its text (the history's time column sorts by the time as a number).

#include <QTableWidgetItem>

namespace dbv::app {

class TGridObject : public QTableWidgetItem {
 public:
  explicit TGridObject(const QString& text = QString());

  void SetSortKey(const QString& key);
  bool HasSortKey() const { return hasSortKey_; }
  // The sort key when one is set, else the text; in lower case.
  QString Key() const;

  // Keys compare as strings.
  bool operator<(const QTableWidgetItem& other) const override;
  QTableWidgetItem* clone() const override;

 private:
  QString sortKey_;
  bool hasSortKey_ = false;
};

}  // namespace dbv::app
