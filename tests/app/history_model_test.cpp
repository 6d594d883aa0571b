// The history grid's rows over the history: the texts of each column, the
// sort by a column (the time by its number, names without regard to case,
// equal keys in their former order), and the row's entry after sorting and
// deleting.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include "app_test.h"
#include "connections/history.h"
#include "selection/history_model.h"

namespace {

using dbv::app::THistoryModel;

// An entry compared at `time` (days since 1899-12-30) from server `source`.
std::unique_ptr<dbv::TConnection> Entry(double time, const std::string& source, const std::string& database,
                                        bool useDefaults) {
  auto entry = std::make_unique<dbv::TConnection>();
  entry->LastConnected->ConnectedTime = time;
  entry->Source->Name = source;
  entry->Source->LastConnectedDB = database;
  entry->Target->Name = "[target]";
  entry->Target->LastConnectedDB = "[shop]";
  entry->SavedOptions->UseDefaults = useDefaults;
  return entry;
}

QStringList Column(const THistoryModel& model, int column) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, column).data().toString();
  return texts;
}

class HistoryModelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    history_.Clear();
    history_.AddConnection(Entry(45000.5, "[beta]", "[b]", true));
    history_.AddConnection(Entry(45200.25, "[Alpha]", "[a]", false));
    history_.AddConnection(Entry(45100.0, "[gamma]", "[g]", true));
    history_.AddConnection(Entry(45100.0, "[ALPHA]", "[a2]", false));
    model_ = std::make_unique<THistoryModel>();
    checker_ = std::make_unique<QAbstractItemModelTester>(model_.get(),
                                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    model_->SetHistory(&history_);
  }
  void cleanup() {
    checker_.reset();
    model_.reset();
  }

  void RowsShowTheEntriesInTheHistorysOrder() {
    QCOMPARE(model_->rowCount(), 4);
    QCOMPARE(model_->columnCount(), 6);
    QCOMPARE(Column(*model_, THistoryModel::colTime),
             (QStringList{QStringLiteral("15.Mar.2023 12:00:00"), QStringLiteral("01.Oct.2023 06:00:00"),
                          QStringLiteral("23.Jun.2023"), QStringLiteral("23.Jun.2023")}));
    QCOMPARE(Column(*model_, THistoryModel::colSourceDatabase),
             (QStringList{QStringLiteral("[b]"), QStringLiteral("[a]"), QStringLiteral("[g]"), QStringLiteral("[a2]")}));
    QCOMPARE(model_->index(0, THistoryModel::colTargetServer).data().toString(), QStringLiteral("[target]"));
    QCOMPARE(model_->index(0, THistoryModel::colTargetDatabase).data().toString(), QStringLiteral("[shop]"));
    // The whole name is a hover away; the options cell shows its control only.
    QCOMPARE(model_->index(1, THistoryModel::colSourceServer).data(Qt::ToolTipRole).toString(),
             QStringLiteral("[Alpha]"));
    QCOMPARE(model_->index(1, THistoryModel::colOptions).data().toString(), QString());
    QCOMPARE(model_->headerData(THistoryModel::colTime, Qt::Horizontal).toString(), QStringLiteral("Compared"));
    QCOMPARE(model_->headerData(THistoryModel::colOptions, Qt::Horizontal).toString(), QStringLiteral("Options"));
    for (int row = 0; row < 4; ++row) QCOMPARE(model_->EntryAt(row), &history_[static_cast<std::size_t>(row)]);
    QCOMPARE(model_->EntryAt(4), nullptr);
  }

  void SortingOrdersTheRowsNotTheHistory() {
    struct Case {
      int column;
      Qt::SortOrder order;
      QStringList databases;  // the rows' source databases afterwards
    };
    // Each sort starts from the history's order. The time sorts by its number
    // (its text would put October first); "[Alpha]" and "[ALPHA]" are equal
    // names and keep their order; "true" sorts after "false".
    const std::vector<Case> cases = {
        {THistoryModel::colTime, Qt::AscendingOrder, {"[b]", "[g]", "[a2]", "[a]"}},
        {THistoryModel::colTime, Qt::DescendingOrder, {"[a]", "[g]", "[a2]", "[b]"}},
        {THistoryModel::colSourceServer, Qt::AscendingOrder, {"[a]", "[a2]", "[b]", "[g]"}},
        {THistoryModel::colSourceServer, Qt::DescendingOrder, {"[g]", "[b]", "[a]", "[a2]"}},
        {THistoryModel::colOptions, Qt::DescendingOrder, {"[b]", "[g]", "[a]", "[a2]"}},
    };
    for (const Case& c : cases) {
      model_->SetHistory(&history_);
      model_->sort(c.column, c.order);
      QCOMPARE(Column(*model_, THistoryModel::colSourceDatabase), c.databases);
      QCOMPARE(history_[0].Source->LastConnectedDB, std::string("[b]"));
    }
  }

  // A view's current row and a cell's control follow their entry.
  void PersistentRowsFollowTheirEntries() {
    const QPersistentModelIndex gamma = model_->index(2, THistoryModel::colOptions);
    QSignalSpy reset(model_.get(), &QAbstractItemModel::modelReset);
    model_->sort(THistoryModel::colSourceServer, Qt::DescendingOrder);
    QCOMPARE(gamma.row(), 0);
    QCOMPARE(gamma.column(), static_cast<int>(THistoryModel::colOptions));
    QCOMPARE(model_->EntryAt(gamma.row()), &history_[2]);
    QCOMPARE(model_->RowOf(&history_[2]), 0);
    QVERIFY(reset.isEmpty());
  }

  void DeletingARowDeletesItsEntry() {
    model_->sort(THistoryModel::colSourceServer, Qt::DescendingOrder);  // gamma, beta, Alpha, ALPHA
    QSignalSpy removed(model_.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(model_.get(), &QAbstractItemModel::modelReset);
    QVERIFY(model_->DeleteRow(1));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed[0][1].toInt(), 1);
    QVERIFY(reset.isEmpty());
    QCOMPARE(history_.Count(), std::size_t{3});
    QCOMPARE(history_[0].Source->Name, std::string("[Alpha]"));
    QCOMPARE(Column(*model_, THistoryModel::colSourceServer),
             (QStringList{QStringLiteral("[gamma]"), QStringLiteral("[Alpha]"), QStringLiteral("[ALPHA]")}));
    QVERIFY(!model_->DeleteRow(3));
    QCOMPARE(history_.Count(), std::size_t{3});
  }

  void SwitchingTheOptionsStateChangesTheEntry() {
    QSignalSpy changed(model_.get(), &QAbstractItemModel::dataChanged);
    model_->SetUsesDefaults(0, false);
    QVERIFY(!history_[0].SavedOptions->UseDefaults);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].value<QModelIndex>(), model_->index(0, THistoryModel::colOptions));
    model_->SetUsesDefaults(0, false);  // unchanged
    QCOMPARE(changed.count(), 1);
  }

 private:
  dbv::TConnections history_;
  std::unique_ptr<THistoryModel> model_;
  std::unique_ptr<QAbstractItemModelTester> checker_;
};

}  // namespace

DBV_APP_TEST(HistoryModelTest);

#include "history_model_test.moc"
