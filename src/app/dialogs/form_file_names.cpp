/*
 * Shows the files of file groups in a three-column grid (group, logical name, physical path) where
 * only the path can be edited, and writes each edited path straight into its TSQLFile. SetFiles
 * keeps pointers to the given files in files_ and builds the rows, so the files must outlive the
 * dialog's use of them. Edits reach StorePath from the row delegate's commit callback and from the
 * grid's itemChanged signal. StorePath rewrites the cell with signals blocked, so neither route
 * calls it again. Row colours come from each file's IsPathValid on every repaint.
 */
#include "dialogs/form_file_names.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "dialogs/grid_row_delegate.h"

namespace dbv::app {

namespace {

constexpr int kMinimumWidth = 666;
constexpr int kPathColumn = 2;
// The widths add up to 635 pixels, and the last column also stretches to fill whatever space is
// left.
constexpr std::array<int, 3> kWidths = {145, 132, 358};

// Valid paths get cyan and navy when selected and black and white otherwise; invalid ones use
// silver, as the first colour when unselected and as the second, with yellow, when selected.
TCellColours PathColours(bool valid, bool selected) {
  if (valid) return selected ? TCellColours{Qt::cyan, QColor(0, 0, 128)} : TCellColours{Qt::black, Qt::white};
  const QColor silver(0xC0, 0xC0, 0xC0);
  return selected ? TCellColours{Qt::yellow, silver} : TCellColours{silver, Qt::white};
}

}  // namespace

TFormFileNames::TFormFileNames(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormFileNames"));
  setWindowTitle(tr("File Names"));
  setMinimumWidth(kMinimumWidth);
  label_ = new QLabel(tr("The new files of these file groups need a physical file name on the target server. "
                         "Type a path for each; build the script again afterwards."),
                      this);
  label_->setWordWrap(true);
  grid_ = new QTableWidget(0, 3, this);
  grid_->setObjectName(QStringLiteral("FileNamesGrid"));
  grid_->setHorizontalHeaderLabels(
      {tr("File group"), tr("Logical file name"), tr("Physical file name (greyed items denotes invalid path)")});
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(20);
  for (std::size_t c = 0; c < kWidths.size(); ++c) grid_->setColumnWidth(static_cast<int>(c), kWidths[c]);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Any trigger starts editing, but SetFiles makes only the path cells editable.
  grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid_->setItemDelegate(new TGridRowDelegate(
      [this](int row, bool selected) {
        // Rows beyond files_, which means every row before SetFiles is called, are drawn as
        // invalid.
        const bool valid = row >= 0 && row < static_cast<int>(files_.size()) &&
                           files_[static_cast<std::size_t>(row)]->IsPathValid();
        return PathColours(valid, selected);
      },
      [this](int row, const QString& text) { StorePath(row, text); }, grid_));
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // The column check keeps a change in any other cell from being stored as a physical path.
    if (item->column() == kPathColumn) StorePath(item->row(), item->text());
  });
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(label_);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  resize(kMinimumWidth + 10, 300);
}

void TFormFileNames::SetFiles(const TSQLFileRefs& files) {
  files_.clear();
  for (TSQLFile* file : files) files_.push_back(file);
  // Blocks itemChanged while the rows are built, so filling the grid does not run StorePath once
  // for each path cell.
  const QSignalBlocker quiet(grid_);
  grid_->setRowCount(static_cast<int>(files_.size()));
  for (int row = 0; row < grid_->rowCount(); ++row) {
    const TSQLFile& file = *files_[static_cast<std::size_t>(row)];
    // A file with no group shows an empty first cell.
    const std::array<std::string, 3> texts = {file.FileGroup ? file.FileGroup->Name : std::string(), file.Name,
                                              file.PhysicalName};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(QString::fromStdString(texts[static_cast<std::size_t>(column)]));
      item->setFlags(column == kPathColumn ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                           : Qt::ItemIsEnabled);
      grid_->setItem(row, column, item);
    }
  }
  if (grid_->rowCount() > 0) grid_->setCurrentCell(0, kPathColumn);
}

void TFormFileNames::StorePath(int row, const QString& text) {
  // Rows outside files_, such as a row of -1, are ignored.
  if (row < 0 || row >= static_cast<int>(files_.size())) return;
  files_[static_cast<std::size_t>(row)]->PhysicalName = text.toStdString();
  if (QTableWidgetItem* item = grid_->item(row, kPathColumn)) {
    // Without the block, setText would emit itemChanged and call StorePath again for the same row.
    const QSignalBlocker quiet(grid_);
    item->setText(text);
  }
  // Repaints so that the delegate recolours the row from the validity of the new path.
  grid_->viewport()->update();
}

void TFormFileNames::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The label keeps 10 pixels from the left and top and is 20 narrower than the window.
  label_->setMaximumWidth(width() - 20);
}

}  // namespace dbv::app
