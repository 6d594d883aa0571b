/*
 * Presents the history's entries as six columns through a vector of entry pointers that the model
 * orders, not the history. SetHistory rebuilds that vector in history order, and sort reorders
 * only the vector by SortKey, then moves persistent indexes to each entry's new row so the
 * selection and cell controls follow it. Cells read the entries through the pointers each time
 * they are drawn. DeleteRow looks the entry up in the history by address, because after a sort a
 * row number and a history position differ.
 */
#include "selection/history_model.h"

#include <algorithm>
#include <array>

#include "connections/node_info.h"
#include "connections/record_lines.h"

namespace dbv::app {
namespace {

QString FromStd(const std::string& s) { return QString::fromStdString(s); }

// Indexed by TColumn, so the captions must stay in the enum's order.
const std::array<const char*, THistoryModel::kColumnCount> kCaptions = {
    "Compared", "Source Server", "Source Database", "Target Server", "Target Database", "Options"};

}  // namespace

THistoryModel::THistoryModel(QObject* parent) : QAbstractTableModel(parent) {}

void THistoryModel::SetHistory(TConnections* history) {
  beginResetModel();
  history_ = history;
  rows_.clear();
  // The loop guard covers a null history, which leaves the model with no rows.
  for (std::size_t i = 0; history_ != nullptr && i < history_->Count(); ++i) rows_.push_back(&(*history_)[i]);
  endResetModel();
}

TConnection* THistoryModel::EntryAt(int row) const {
  // Any row out of range, including -1 from an invalid index, gives null, and callers treat that
  // as no row.
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : nullptr;
}

int THistoryModel::RowOf(const TConnection* entry) const {
  // A linear search by address; -1 when the entry is not shown as a row.
  const auto found = std::find(rows_.begin(), rows_.end(), entry);
  return found != rows_.end() ? static_cast<int>(found - rows_.begin()) : -1;
}

bool THistoryModel::DeleteRow(int row) {
  const TConnection* entry = EntryAt(row);
  if (entry == nullptr) return false;
  // Rows and history positions part once sorted, so the history index is found by the entry's
  // address.
  for (std::size_t i = 0; i < history_->Count(); ++i) {
    if (&(*history_)[i] != entry) continue;
    // Both changes sit between beginRemoveRows and endRemoveRows, so attached views drop exactly
    // this row.
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    history_->Delete(i);
    endRemoveRows();
    return true;
  }
  // The entry is a row but is no longer in the history, so nothing is removed.
  return false;
}

void THistoryModel::SetUsesDefaults(int row, bool current) {
  TConnection* entry = EntryAt(row);
  // An unchanged flag changes nothing and emits no signal.
  if (entry == nullptr || entry->SavedOptions->UseDefaults == current) return;
  entry->SavedOptions->UseDefaults = current;
  // Only the options cell changes; its sort key follows the flag, but the rows are not sorted
  // again here.
  const QModelIndex cell = index(row, colOptions);
  emit dataChanged(cell, cell);
}

QString THistoryModel::Text(const TConnection& entry, int column) const {
  switch (column) {
    case colTime: return FromStd(DisplayedConnectedTime(entry.LastConnected->ConnectedTime));
    case colSourceServer: return FromStd(entry.Source->Name);
    case colSourceDatabase: return FromStd(entry.Source->LastConnectedDB);
    case colTargetServer: return FromStd(entry.Target->Name);
    case colTargetDatabase: return FromStd(entry.Target->LastConnectedDB);
    default: return {};
  }
}

QString THistoryModel::SortKey(int row, int column) const {
  const TConnection* entry = EntryAt(row);
  if (entry == nullptr) return {};
  switch (column) {
    // The time sorts by its number as FormatFloat writes it, not by the text shown.
    case colTime: return FromStd(FormatFloat(entry->LastConnected->ConnectedTime)).toLower();
    // In ascending order "false" comes before "true", so rows that follow the current options come
    // last.
    case colOptions: return entry->SavedOptions->UseDefaults ? QStringLiteral("true") : QStringLiteral("false");
    default: return Text(*entry, column).toLower();
  }
}

int THistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int THistoryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant THistoryModel::data(const QModelIndex& index, int role) const {
  const TConnection* entry = EntryAt(index.row());
  if (entry == nullptr) return {};
  // Time and options cells get no tooltip; every name cell repeats its text as one.
  const bool name = index.column() != colTime && index.column() != colOptions;
  // A schema file's path is cut short in its cell: the whole one is a hover away.
  if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && name)) return Text(*entry, index.column());
  return {};
}

QVariant THistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display text is given; any other request gets an empty variant.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) return {};
  // The range check above keeps the index within kCaptions.
  return tr(kCaptions[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags THistoryModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void THistoryModel::sort(int column, Qt::SortOrder order) {
  // An out-of-range column, such as -1, leaves the rows as they are.
  if (column < 0 || column >= kColumnCount) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Persistent indexes such as the current row and the cell controls are noted by entry before the
  // rows move, because their row numbers are about to go stale.
  const QModelIndexList before = persistentIndexList();
  std::vector<TConnection*> entriesBefore;
  for (const QModelIndex& index : before) entriesBefore.push_back(EntryAt(index.row()));
  std::vector<std::pair<QString, TConnection*>> keyed;
  // Each key is computed once per row here instead of inside the comparator.
  for (int row = 0; row < rowCount(); ++row) keyed.emplace_back(SortKey(row, column), rows_[row]);
  // Descending swaps the operands rather than negating the result, so equal keys still compare
  // false and keep their order. Example: keys b, a, b sorted descending give b, b, a with the two
  // b rows in their old order.
  std::stable_sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
    return order == Qt::AscendingOrder ? a.first.compare(b.first) < 0 : b.first.compare(a.first) < 0;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) rows_[i] = keyed[i].second;
  QModelIndexList after;
  // Each persistent index is rebuilt at its entry's new row in its old column; an entry that is
  // not found gives row -1, which makes an invalid index.
  for (qsizetype i = 0; i < before.size(); ++i) after << index(RowOf(entriesBefore[i]), before[i].column());
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace dbv::app
