/*
 * Lists, in a read-only two-column grid, each object the script leaves uncreated next to the
 * object it depends on. SetPairs sizes the grid to the pair list and fills both cells of every row
 * through ObjectText, replacing any earlier rows.
 */
#include "dialogs/form_not_created_objects.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dbv::app {

namespace {
// Minimum width of the dialog; its starting size adds 20 pixels to this.
constexpr int kMinimumWidth = 666;
}

TFormNotCreatedObjects::TFormNotCreatedObjects(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormNotCreatedObjects"));
  setWindowTitle(tr("Objects Not Created"));
  setMinimumWidth(kMinimumWidth);
  auto* label = new QLabel(tr("The script does not create these objects: objects they depend on are neither in "
                              "the target database nor created by the script."),
                           this);
  label->setWordWrap(true);
  grid_ = new QTableWidget(0, 2, this);
  grid_->setObjectName(QStringLiteral("NotCreatedGrid"));
  grid_->setHorizontalHeaderLabels({tr("Not created object"), tr("Depends on object")});
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->setColumnWidth(0, 300);
  grid_->setColumnWidth(1, 333);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(grid_, 1);
  layout->addWidget(buttons);
  resize(kMinimumWidth + 20, 320);
}

QString TFormNotCreatedObjects::ObjectText(const TCustomSQLObject* object) {
  // A null object gives an empty cell, so a pair without a dependency shows column 1 blank.
  if (object == nullptr) return {};
  return QString::fromStdString(object->KindCaption() + ": " + object->GetQualifiedName());
}

void TFormNotCreatedObjects::SetPairs(const TMissingObjPairs& pairs) {
  grid_->setRowCount(static_cast<int>(pairs.size()));
  for (int row = 0; row < grid_->rowCount(); ++row) {
    // Each pair is dereferenced, so the list must not hold null pointers.
    const TMissingPair& pair = *pairs[static_cast<std::size_t>(row)];
    grid_->setItem(row, 0, new QTableWidgetItem(ObjectText(pair.Object)));
    grid_->setItem(row, 1, new QTableWidgetItem(ObjectText(pair.DependsOn)));
  }
}

}  // namespace dbv::app
