/*
 * Edits the values that rebuilt tables need for their new columns. Fill gathers pointers to the
 * comparator's NewFieldList records into rows_ in three passes and shows one grid row per record,
 * while the editor above holds the value of row valueRow_. Changing rows, double-clicking,
 * proposing all, losing focus and closing all call StoreValue first; it writes the editor text
 * into the record's NewValue only when it was modified, then redraws every row. filling_ stops the
 * grid's currentCellChanged signal from loading values while rows are rebuilt.
 */
#include "dialogs/form_new_fields.h"

#include <Qsci/qsciscintilla.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

#include "dialogs/grid_row_delegate.h"
#include "execution/script_editor.h"
#include "execution/sql_highlighter.h"
#include "sync/script_builder.h"
#include "sync/value_proposals.h"

namespace dbv::app {

namespace {

// Pixel widths of the grid's eight columns, in header order.
constexpr std::array<int, 8> kWidths = {20, 200, 150, 120, 120, 100, 35, 65};
constexpr int kMinEditorHeight = 50;
// Height left free, besides the bottom button row, when resizeEvent caps the editor.
constexpr int kEditorRoom = 100;

// Column 0: 0 the column has a value, 1 the value is the identity value.
QIcon ValuePicture(bool identity) {
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(identity ? QColor(0x80, 0x60, 0x00) : QColor(0x10, 0x60, 0x10), 1));
  p.setBrush(identity ? QColor(0xF0, 0xC0, 0x20) : QColor(0x40, 0xB0, 0x40));
  // The identity picture is a small circle with a bar beside it; any other value gets one larger
  // disc.
  if (identity) {
    p.drawEllipse(QRectF(0.5, 3.5, 6, 6));
    p.drawRect(QRectF(6, 5.5, 5.5, 2));
  } else {
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  }
  return QIcon(pixmap);
}

// Rows needing a value get blue on white, or cyan on navy when selected; other rows get black on
// white, or white on navy.
TCellColours RowColours(bool needsValue, bool selected) {
  const QColor navy(0, 0, 128);
  if (needsValue) return selected ? TCellColours{Qt::cyan, navy} : TCellColours{Qt::blue, Qt::white};
  return selected ? TCellColours{Qt::white, navy} : TCellColours{Qt::black, Qt::white};
}

// The value's lines as the editor shows them, without a line break after the last.
QString JoinedValue(const Lines& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << QString::fromStdString(line);
  // CRLF matches the editor's EolWindows mode, so loaded text has the same line ends as typed
  // text.
  return texts.join(QStringLiteral("\r\n"));
}

}  // namespace

TFormNewFields::TFormNewFields(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormNewFields"));
  setWindowTitle(tr("New Fields"));
  auto* label = new QLabel(tr("Rebuilt tables copy their rows back; the columns drawn blue still need a value. "
                              "Select a row and type any SQL expression above, or double-click it for a "
                              "proposal (again to remove it). Build the script again afterwards."),
                           this);
  label->setWordWrap(true);
  split_ = new QSplitter(Qt::Vertical, this);
  split_->setChildrenCollapsible(false);
  editor_ = new QsciScintilla(split_);
  editor_->setObjectName(QStringLiteral("NewValueEditor"));
  editor_->setUtf8(true);
  // Windows line ends agree with the CRLF join used when a value is loaded.
  editor_->setEolMode(QsciScintilla::EolWindows);
  editor_->setLexer(new TSqlHighlighter(editor_));
  // Margins 0 to 2 get zero width, so the value editor shows no margins.
  for (int margin = 0; margin < 3; ++margin) editor_->setMarginWidth(margin, 0);
  editor_->setMinimumHeight(kMinEditorHeight);
  FitScrollWidthToText(*editor_);
  // The filter lets the dialog store the value when the editor loses focus and take over the Enter
  // key.
  editor_->installEventFilter(this);
  grid_ = new QTableWidget(0, 8, split_);
  grid_->setObjectName(QStringLiteral("NewFieldsGrid"));
  grid_->setHorizontalHeaderLabels({tr("New"), tr("Table Name"), tr("Field Name"), tr("Old type"), tr("New type"),
                                    tr("Default Value"), tr("Null"), tr("Primary")});
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(20);
  for (std::size_t c = 0; c < kWidths.size(); ++c) grid_->setColumnWidth(static_cast<int>(c), kWidths[c]);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are never edited in place; a row's value is edited only in the editor above.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setIconSize(QSize(12, 12));
  // The delegate calls NeedsValue while painting, so a row's colour follows its record's current
  // value.
  grid_->setItemDelegate(new TGridRowDelegate(
      [this](int row, bool selected) { return RowColours(NeedsValue(row), selected); }, {}, grid_));
  // Rebuilding the grid can fire currentCellChanged; filling_ keeps LoadValue from running then,
  // so the editor is not switched during a rebuild.
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    if (!filling_) LoadValue(row);
  });
  // A double-click toggles the proposal for that row, as SetRecomended describes.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { SetRecomended(row); });
  split_->addWidget(editor_);
  split_->addWidget(grid_);
  // Only the grid takes extra height when the splitter grows.
  split_->setStretchFactor(1, 1);
  split_->setSizes({80, 300});

  bottom_ = new QWidget(this);
  proposeAll_ = new QPushButton(tr("&Propose Values"), bottom_);
  proposeAll_->setToolTip(tr("Propose a value for every column that still needs one"));
  connect(proposeAll_, &QPushButton::clicked, this, &TFormNewFields::RecommendAll);
  ok_ = new QPushButton(tr("OK"), bottom_);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &TFormNewFields::accept);
  auto* buttons = new QHBoxLayout(bottom_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(proposeAll_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(split_, 1);
  layout->addWidget(bottom_);
  resize(860, 460);
}

// Out-of-range rows, including -1, need no value, so the delegate can ask about any row.
bool TFormNewFields::NeedsValue(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const TTableNameFieldRec& record = Record(row);
  return ValueRequired(*record.NewField, record.OldField);
}

// Rebuilds rows_ from scratch; valueRow_ is reset first so it cannot point into the new list.
void TFormNewFields::Fill() {
  rows_.clear();
  valueRow_ = -1;
  if (comparator_ == nullptr) return;
  const auto hasValue = [](const TTableNameFieldRec& r) { return !r.NewField->NewValue.empty(); };
  const std::array<std::function<bool(const TTableNameFieldRec&)>, 3> passes = {
      [](const TTableNameFieldRec& r) { return ValueRequired(*r.NewField, r.OldField); },
      [hasValue](const TTableNameFieldRec& r) { return !ValueRequired(*r.NewField, r.OldField) && hasValue(r); },
      [hasValue](const TTableNameFieldRec& r) { return !ValueRequired(*r.NewField, r.OldField) && !hasValue(r); },
  };
  // The three predicates split the records without overlap: a record needing no value but having
  // one lands in the second group, after all records that need one. Records whose NewField is null
  // are left out.
  for (const auto& pass : passes)
    for (TTableNameFieldRec& record : comparator_->NewFieldList)
      if (record.NewField != nullptr && pass(record)) rows_.push_back(&record);
  filling_ = true;
  grid_->setRowCount(static_cast<int>(rows_.size()));
  for (int row = 0; row < grid_->rowCount(); ++row) ShowRow(row);
  filling_ = false;
  // With valueRow_ at -1, selecting row 0 makes LoadValue's StoreValue do nothing and loads row
  // 0's value into the cleared editor.
  editor_->clear();
  if (!rows_.empty()) SelectRow(0);
}

// Replaces all eight items of the row. Column 0 has no text and gets the picture only when the
// column has a value; Old type is empty when there is no old field, and Primary shows the key
// ordinal only when it is positive.
void TFormNewFields::ShowRow(int row) {
  const TTableNameFieldRec& record = Record(row);
  const TSQLField& field = *record.NewField;
  const std::array<std::string, 8> texts = {
      std::string(),
      record.TableName,
      field.Name,
      record.OldField ? FullDefinitionText(*record.OldField) : std::string(),
      FullDefinitionText(field),
      field.DefaultText,
      field.Nullable ? "null" : "",
      field.PrimaryKeyOrdinal > 0 ? std::to_string(field.PrimaryKeyOrdinal) : std::string(),
  };
  for (int column = 0; column < 8; ++column) {
    auto* item = new QTableWidgetItem(QString::fromStdString(texts[static_cast<std::size_t>(column)]));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid_->setItem(row, column, item);
  }
  if (!field.NewValue.empty())
    grid_->item(row, 0)->setIcon(ValuePicture(TDatabaseComparator::IsIdentityValue(field)));
}

// Rebuilds every row's items and repaints, so pictures and colours follow the values just stored;
// filling_ is set as in Fill.
void TFormNewFields::RefreshRows() {
  filling_ = true;
  for (int row = 0; row < grid_->rowCount(); ++row) ShowRow(row);
  filling_ = false;
  grid_->viewport()->update();
}

// Column 1 is made current. If that cell was already current no signal fires, so LoadValue is also
// called directly; otherwise the signal has already loaded the row and this call returns at once.
void TFormNewFields::SelectRow(int row) {
  if (row < 0 || row >= grid_->rowCount()) return;
  grid_->setCurrentCell(row, 1);
  LoadValue(row);
}

// Asking for the row already loaded does nothing, so its unsaved text is not overwritten.
// Otherwise the old row's edit is stored first, and an out-of-range row such as -1 leaves the
// editor empty with valueRow_ at -1. Clearing the modified flag means only typing will cause the
// text to be stored.
void TFormNewFields::LoadValue(int row) {
  if (row == valueRow_) return;
  StoreValue();
  valueRow_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
  editor_->setText(valueRow_ >= 0 ? JoinedValue(Record(valueRow_).NewField->NewValue) : QString());
  editor_->setModified(false);
}

// The editor's text becomes the value of its row, without the lines that
// are empty after trimming.
void TFormNewFields::StoreValue() {
  if (valueRow_ < 0 || !editor_->isModified()) return;
  // Trimmed-empty lines are dropped, so text of one expression followed by two blank lines is
  // stored as a single line.
  Record(valueRow_).NewField->NewValue = CleanValueLines(LinesFromText(editor_->text().toStdString()));
  editor_->setModified(false);
  RefreshRows();
}

// The edit is stored first, so the proposal toggles against the latest value; the value
// dbv::SetRecomended returns is shown, empty after a second double-click removes a proposal.
void TFormNewFields::SetRecomended(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  StoreValue();
  const Lines& value = dbv::SetRecomended(Record(row));
  valueRow_ = row;
  editor_->setText(JoinedValue(value));
  editor_->setModified(false);
  RefreshRows();
}

// Proposals cover the comparator's whole NewFieldList, not only the listed rows; afterwards the
// editor reloads the current row's value, which may have just been filled.
void TFormNewFields::RecommendAll() {
  StoreValue();
  if (comparator_ == nullptr) return;
  RecommendAllValues(comparator_->NewFieldList);
  if (valueRow_ >= 0) editor_->setText(JoinedValue(Record(valueRow_).NewField->NewValue));
  editor_->setModified(false);
  RefreshRows();
}

// OK, Escape and the close box alike keep the value typed last: the dialog
// has nothing to cancel.
void TFormNewFields::done(int result) {
  StoreValue();
  QDialog::done(result);
}

bool TFormNewFields::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::FocusOut) StoreValue();
  // Enter is the dialog's key (OK), not the editor's: Shift+Enter breaks a line.
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Masking out KeypadModifier lets the keypad Enter count as well; any other modifier, such as
    // Shift, leaves the key to the editor as a line break.
    const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                       (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter) {
      // Clicking OK runs accept and so done, which stores the value.
      ok_->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Caps the editor so the grid keeps room: at a dialog height of 460 with a 30-pixel button row,
// the editor may grow to 330 pixels, but never below 50.
void TFormNewFields::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  editor_->setMaximumHeight(std::max(kMinEditorHeight, height() - bottom_->height() - kEditorRoom));
}

}  // namespace dbv::app
