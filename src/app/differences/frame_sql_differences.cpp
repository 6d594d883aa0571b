#include "differences/frame_sql_differences.h"

#include "differences/difference_tree_model.h"
#include "report/html_report.h"

namespace dbv::app {

TFrameSQLDifferences::TFrameSQLDifferences(QWidget* parent) : TFrameCommonSQLDifferences(parent) {}

void TFrameSQLDifferences::SetComparator(dbv::TDatabaseComparator* comparator) { comparator_ = comparator; }

void TFrameSQLDifferences::FillTree() {
  ClearTree();
  if (!comparator_) return;
  model_->Fill(*comparator_);
  ShowHeader();
  FrameResize();
  if (model_->Tree().ShowsNoDifferences()) ShowInformation(tr("No differences were found between the two databases."));
}

void TFrameSQLDifferences::AddRequiredUsers() {
  if (comparator_) model_->AddRequiredUsers(comparator_->OwnerPairs);
}

dbv::Lines TFrameSQLDifferences::GetReport() const { return model_->Tree().GetReport(); }

std::string TFrameSQLDifferences::GetReportPage() const {
  return comparator_ ? dbv::DifferencesReportHtml(model_->Tree(), *comparator_) : std::string();
}

}  // namespace dbv::app
