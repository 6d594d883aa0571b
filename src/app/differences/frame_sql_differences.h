#pragma once
// The difference tree of a comparison: fills the tree from the comparator's
// pairs, adds the users the last script needs, and writes the differences
// report.

#include "differences/frame_common_sql_differences.h"
#include "model/text.h"

namespace dbv::app {

class TFrameSQLDifferences : public TFrameCommonSQLDifferences {
  Q_OBJECT

 public:
  explicit TFrameSQLDifferences(QWidget* parent = nullptr);

  // The comparator whose pairs fill the tree (not owned).
  void SetComparator(dbv::TDatabaseComparator* comparator);
  dbv::TDatabaseComparator* Comparator() const { return comparator_; }
  // Clears the tree and fills it from the comparator's last comparison; says
  // so in a message when nothing differs.
  void FillTree() override;
  // The "Required Users" node with the users the last built script needs.
  void AddRequiredUsers();
  // One line per object node, in tree order.
  dbv::Lines GetReport() const;

 private:
  dbv::TDatabaseComparator* comparator_ = nullptr;
};

}  // namespace dbv::app
