#pragma once
// The rows of the history grid over the history's entries: per entry the time
// of its last comparison, the source and target servers with their databases,
// and whether it follows the current options (shown by a control over the
// cell). Sorting by a column orders the rows, not the history; the time
// sorts by its number. Rows are looked up by entry, never by position in the
// history.

#include <QAbstractTableModel>

#include <vector>

#include "connections/history.h"

namespace dbv::app {

class THistoryModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum TColumn { colTime, colSourceServer, colSourceDatabase, colTargetServer, colTargetDatabase, colOptions };
  static constexpr int kColumnCount = colOptions + 1;

  explicit THistoryModel(QObject* parent = nullptr);

  // The rows anew in the history's order (not owned; none: no rows).
  void SetHistory(TConnections* history);
  TConnections* History() const { return history_; }
  // The entry of a row, or none.
  TConnection* EntryAt(int row) const;
  int RowOf(const TConnection* entry) const;
  // Deletes the entry of `row` from the history with its row.
  bool DeleteRow(int row);
  // Whether the entry of `row` follows the current options.
  void SetUsesDefaults(int row, bool current);
  // What a cell sorts by, in lower case: the time's number, the options
  // state ("true" / "false"), else the text shown.
  QString SortKey(int row, int column) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A stable sort of the rows by SortKey; equal keys keep their order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 private:
  QString Text(const TConnection& entry, int column) const;

  TConnections* history_ = nullptr;
  std::vector<TConnection*> rows_;
};

}  // namespace dbv::app
