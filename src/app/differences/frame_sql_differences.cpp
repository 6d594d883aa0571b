/*
 * Gives the difference frame a comparator. FillTree empties the tree, fills the model from the
 * comparator's pairs, shows the header and resizes the columns, and reports when nothing differs.
 * Without a comparator the tree stays empty.
 */
#include "differences/frame_sql_differences.h"

#include "differences/difference_tree_model.h"

namespace dbv::app {

TFrameSQLDifferences::TFrameSQLDifferences(QWidget* parent) : TFrameCommonSQLDifferences(parent) {}

void TFrameSQLDifferences::SetComparator(dbv::TDatabaseComparator* comparator) { comparator_ = comparator; }

void TFrameSQLDifferences::FillTree() {
  ClearTree();
  if (!comparator_) return;
  model_->Fill(*comparator_);
  // The header names come from the filled tree, so the header is shown only now.
  ShowHeader();
  FrameResize();
  if (model_->Tree().ShowsNoDifferences()) ShowInformation(tr("No differences were found between the two databases."));
}

void TFrameSQLDifferences::AddRequiredUsers() {
  if (comparator_) model_->AddRequiredUsers(comparator_->OwnerPairs);
}

dbv::Lines TFrameSQLDifferences::GetReport() const { return model_->Tree().GetReport(); }

}  // namespace dbv::app
