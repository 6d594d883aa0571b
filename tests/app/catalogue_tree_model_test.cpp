// The rows of the catalogue tree follow the catalogue with fine-grained
// signals: a rename reports its row's data, an added node inserts one row, a
// deleted one removes its row, a moved one moves its row, on both sides, and
// nothing ever resets the rows (a view would lose its expansion, selection
// and scroll position).

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

#include "app_test.h"
#include "connections/catalogue.h"
#include "selection/catalogue_tree_model.h"

namespace {

using dbv::TCatalogue;
using dbv::TCatalogueNode;
using dbv::app::TCatalogueTreeModel;

// The signals of one model, and the rows they name as "parent text:first-last".
struct TSpies {
  explicit TSpies(TCatalogueTreeModel& model)
      : inserted(&model, &QAbstractItemModel::rowsInserted),
        removed(&model, &QAbstractItemModel::rowsRemoved),
        moved(&model, &QAbstractItemModel::rowsMoved),
        changed(&model, &QAbstractItemModel::dataChanged),
        reset(&model, &QAbstractItemModel::modelReset),
        layout(&model, &QAbstractItemModel::layoutChanged) {}

  static QStringList Ranges(const QSignalSpy& spy) {
    QStringList ranges;
    for (const QList<QVariant>& call : spy) {
      ranges << QStringLiteral("%1:%2-%3")
                    .arg(call[0].value<QModelIndex>().data().toString())
                    .arg(call[1].toInt())
                    .arg(call[2].toInt());
    }
    return ranges;
  }
  QStringList Moves() const {
    QStringList moves;
    for (const QList<QVariant>& call : moved) {
      moves << QStringLiteral("%1:%2 -> %3:%4")
                   .arg(call[0].value<QModelIndex>().data().toString())
                   .arg(call[1].toInt())
                   .arg(call[3].value<QModelIndex>().data().toString())
                   .arg(call[4].toInt());
    }
    return moves;
  }
  QStringList Changed() const {
    QStringList texts;
    for (const QList<QVariant>& call : changed) {
      const auto first = call[0].value<QModelIndex>();
      const auto last = call[1].value<QModelIndex>();
      texts << (first == last ? first.data().toString() : QStringLiteral("several rows"));
    }
    return texts;
  }
  // Every change of the rows' structure, in kind order; a reset or a new
  // layout would show here too.
  QStringList Structure() const {
    QStringList all;
    for (const QString& range : Ranges(inserted)) all << QStringLiteral("inserted ") + range;
    for (const QString& range : Ranges(removed)) all << QStringLiteral("removed ") + range;
    for (const QString& move : Moves()) all << QStringLiteral("moved ") + move;
    if (!reset.isEmpty()) all << QStringLiteral("reset");
    if (!layout.isEmpty()) all << QStringLiteral("layout");
    return all;
  }
  void Clear() {
    for (QSignalSpy* spy : {&inserted, &removed, &moved, &changed, &reset, &layout}) spy->clear();
  }

  QSignalSpy inserted, removed, moved, changed, reset, layout;
};

QStringList ChildTexts(const QAbstractItemModel& model, const QModelIndex& parent) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(parent); ++row) texts << model.index(row, 0, parent).data().toString();
  return texts;
}

class CatalogueTreeModelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    catalogue_ = std::make_unique<TCatalogue>();
    catalogue_->Source().BuildDefaultCatalogue();
    // Both sides show the one catalogue; the checker validates every signal.
    source_ = std::make_unique<TCatalogueTreeModel>(catalogue_->Source());
    target_ = std::make_unique<TCatalogueTreeModel>(catalogue_->Target());
    for (auto* model : {source_.get(), target_.get()})
      checkers_.push_back(std::make_unique<QAbstractItemModelTester>(
          model, QAbstractItemModelTester::FailureReportingMode::QtTest));
  }
  void cleanup() {
    checkers_.clear();
    source_.reset();
    target_.reset();
    catalogue_.reset();
  }

  void RowsShowTheDefaultCatalogue() {
    QCOMPARE(ChildTexts(*source_, {}), QStringList{QStringLiteral("MS SQL Servers")});
    const QModelIndex root = source_->index(0, 0);
    QCOMPARE(ChildTexts(*source_, root), QStringList{QStringLiteral("New Folder")});
    QCOMPARE(ChildTexts(*target_, target_->index(0, 0, target_->index(0, 0))),
             (QStringList{QStringLiteral("Please select source Server"), QStringLiteral("Please select target Server")}));
    QCOMPARE(source_->NodeAt(root), catalogue_->Tree().NodeAt(0));
    QCOMPARE(source_->IndexOf(catalogue_->Tree().NodeAt(2)), source_->index(0, 0, source_->index(0, 0, root)));
    // A folder's and a server's label can be edited, the root's cannot.
    QVERIFY(!(source_->flags(root) & Qt::ItemIsEditable));
    QVERIFY(source_->flags(source_->index(0, 0, root)) & Qt::ItemIsEditable);
  }

  void ARenameReportsTheRowsDataOnBothSides() {
    TCatalogueNode* folder = catalogue_->Tree().NodeAt(1);
    TSpies source(*source_), target(*target_);
    QVERIFY(catalogue_->Source().RenameNode(*folder, "Archive"));
    RefreshBoth();
    for (const TSpies* spies : {&source, &target}) {
      QCOMPARE(spies->Changed(), QStringList{QStringLiteral("Archive")});
      QCOMPARE(spies->Structure(), QStringList{});
    }
    // Nothing changed since: a refresh says nothing.
    source_->Refresh();
    QCOMPARE(source.changed.count(), 1);
  }

  // A label edit changes nothing itself: it is reported for the dialog.
  void ALabelEditIsReportedNotApplied() {
    const QModelIndex folder = source_->index(0, 0, source_->index(0, 0));
    QSignalSpy renamed(source_.get(), &TCatalogueTreeModel::Renamed);
    QVERIFY(source_->setData(folder, QStringLiteral("Archive")));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed[0][1].toString(), QStringLiteral("Archive"));
    QCOMPARE(folder.data().toString(), QStringLiteral("New Folder"));
    QVERIFY(source_->setData(folder, QStringLiteral("New Folder")));  // unchanged: nothing to report
    QCOMPARE(renamed.count(), 1);
  }

  void AnAddedNodeInsertsOneRow() {
    dbv::TCatalogueSide& side = catalogue_->Source();
    side.Select(catalogue_->Tree().NodeAt(0));
    const QPersistentModelIndex server = target_->index(1, 0, target_->index(0, 0, target_->index(0, 0)));
    TSpies source(*source_), target(*target_);
    QVERIFY(side.NewFolder() != nullptr);  // first under the root
    RefreshBoth();
    for (const TSpies* spies : {&source, &target})
      QCOMPARE(spies->Structure(), QStringList{QStringLiteral("inserted MS SQL Servers:0-0")});
    // The rows below moved down by one and are still the same rows.
    QCOMPARE(server.data().toString(), QStringLiteral("Please select target Server"));
    QCOMPARE(server.parent().row(), 1);

    // A server added under the old folder: the last row there.
    source.Clear();
    side.Select(catalogue_->Tree().NodeAt(2));
    QVERIFY(side.NewServer() != nullptr);
    source_->Refresh();
    QCOMPARE(source.Structure(), QStringList{QStringLiteral("inserted New Folder:2-2")});
  }

  void ADeletedNodeRemovesItsRow() {
    TSpies source(*source_), target(*target_);
    QVERIFY(catalogue_->Source().DeleteNode(*catalogue_->Tree().NodeAt(2)));  // the source placeholder
    RefreshBoth();
    for (const TSpies* spies : {&source, &target})
      QCOMPARE(spies->Structure(), QStringList{QStringLiteral("removed New Folder:0-0")});
    QCOMPARE(ChildTexts(*source_, source_->index(0, 0, source_->index(0, 0))),
             QStringList{QStringLiteral("Please select target Server")});

    // The folder with its server: one row. (A spy's indexes are not
    // persistent: the removed folder's index is read no more.)
    source.Clear();
    QVERIFY(catalogue_->Source().DeleteNode(*catalogue_->Tree().NodeAt(1)));
    source_->Refresh();
    QCOMPARE(source.Structure(), QStringList{QStringLiteral("removed MS SQL Servers:0-0")});
    QCOMPARE(source_->rowCount(source_->index(0, 0)), 0);
  }

  // Cut and paste onto the root moves the server's row; the cut marks and
  // their end report the rows' data.
  void AMovedNodeMovesItsRow() {
    dbv::TCatalogueSide& side = catalogue_->Source();
    TCatalogueNode* server = catalogue_->Tree().NodeAt(3);
    side.Select(server);
    TSpies source(*source_), target(*target_);
    side.Cut();
    RefreshBoth();
    QCOMPARE(source.Changed(), QStringList{QStringLiteral("Please select target Server")});
    QVERIFY(target.changed.isEmpty());  // the cut mark is the source side's
    const QModelIndex cut = source_->IndexOf(server);
    QVERIFY(cut.data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(!target_->IndexOf(server).data(Qt::FontRole).value<QFont>().italic());

    const QPersistentModelIndex moving = target_->IndexOf(server);
    side.Paste(catalogue_->Tree().NodeAt(0));
    RefreshBoth();
    for (const TSpies* spies : {&source, &target})
      QCOMPARE(spies->Structure(), QStringList{QStringLiteral("moved New Folder:1 -> MS SQL Servers:1")});
    QCOMPARE(ChildTexts(*target_, target_->index(0, 0)),
             (QStringList{QStringLiteral("New Folder"), QStringLiteral("Please select target Server")}));
    // The view's row went with its node.
    QCOMPARE(moving, QPersistentModelIndex(target_->IndexOf(server)));
  }

  // Expanding a folder opens its picture: that row's data changes.
  void ExpansionReportsTheFoldersPicture() {
    TCatalogueNode* folder = catalogue_->Tree().NodeAt(1);
    TSpies source(*source_), target(*target_);
    catalogue_->Source().SetExpanded(*folder, !catalogue_->Source().IsExpanded(*folder));
    RefreshBoth();
    QCOMPARE(source.Changed(), QStringList{QStringLiteral("New Folder")});
    QVERIFY(target.changed.isEmpty());
    QCOMPARE(source.Structure(), QStringList{});
  }

 private:
  void RefreshBoth() {
    source_->Refresh();
    target_->Refresh();
  }

  std::unique_ptr<TCatalogue> catalogue_;
  std::unique_ptr<TCatalogueTreeModel> source_;
  std::unique_ptr<TCatalogueTreeModel> target_;
  std::vector<std::unique_ptr<QAbstractItemModelTester>> checkers_;
};

}  // namespace

DBV_APP_TEST(CatalogueTreeModelTest);

#include "catalogue_tree_model_test.moc"
