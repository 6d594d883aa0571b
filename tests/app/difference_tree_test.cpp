// The difference tree window: filling, drawing, selecting, ticking, the
// report and the required users.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

#include "app/app_test.h"
#include "differences/difference_images.h"
#include "differences/difference_tree_model.h"
#include "differences/difference_tree_view.h"
#include "differences/frame_sql_differences.h"
#include "differences/frame_text_compare.h"
#include "differences/text_compare_pane.h"
#include "differences_fixture.h"
#include "test_prompts.h"
#include "support/compare_fixture.h"

namespace {

using dbv::TDifferenceNode;
using dbv::app::TDifferenceTreeModel;
using dbv::app::TFrameSQLDifferences;
using dbv::app::TFrameTextCompare;
using dbv::testing::ComparePair;

const QString kEncryptedMessage = QStringLiteral(
    "You are trying to select the object that cannot be created in the destination database.\r\n"
    " Reason: the object is encrypted and cannot be decrypted.");

// The categories in the order the tree lists them.
const QStringList kCategoryOrder = {
    "Collation",         "File Group",        "User Defined Types",   "Rules",
    "Defaults",          "Tables",            "Functions",            "Views",
    "Stored Procedures", "Build Rules 4 UDT", "Build Defaults 4 UDT", "Full-Text Catalogs",
    "Extended Properties (summary)"};

dbv::TSQLStoredProcedure* AddProcedure(dbv::TCustomSQLDatabase& db, const std::string& name, const std::string& body,
                                       const std::string& owner = "dbo") {
  return ComparePair::AddScripted<dbv::TSQLStoredProcedure>(db, db.StoredProcedures, name,
                                                            {"create procedure " + name + " as " + body}, owner);
}

// Procedures p1 to p5 on both sides, each with another text, compared.
struct ProcedureRow {
  ProcedureRow() {
    for (const char* name : {"p1", "p2", "p3", "p4", "p5"}) {
      procedures.push_back(AddProcedure(*m.source, name, "select 1"));
      AddProcedure(*m.target, name, "select 2");
    }
    m.comparator.Compare();
  }
  ComparePair m;
  std::vector<dbv::TSQLStoredProcedure*> procedures;
};

// A tree window with its side-by-side view, shown offscreen.
struct Window {
  Window() {
    tree.SetCompareView(&view);
    tree.SetPrompts(&prompts);
    tree.resize(700, 400);
    view.resize(700, 300);
    tree.show();
    view.show();
  }
  TDifferenceTreeModel& Model() const { return *tree.TreeModel(); }
  QWidget* Viewport() const { return tree.TreeView()->viewport(); }
  QStringList RootTexts() const {
    QStringList texts;
    for (int row = 0; row < Model().rowCount(); ++row) texts << Model().index(row, 0).data().toString();
    return texts;
  }
  // The rectangle of a node's cell in the view, its parents expanded.
  QRect CellRect(const TDifferenceNode* node, int column) {
    const QModelIndex index = Model().IndexOf(node, column);
    tree.TreeView()->scrollTo(index);
    return tree.TreeView()->visualRect(index);
  }
  void Click(const TDifferenceNode* node, Qt::KeyboardModifiers keys = Qt::NoModifier, int column = 0) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, keys, CellRect(node, column).center());
  }
  QImage Grab() const { return Viewport()->grab().toImage(); }

  dbv::app::test::TTestPrompts prompts;
  TFrameSQLDifferences tree;
  TFrameTextCompare view;
  QStringList& messages = prompts.messages;
};

// Pixels of about that colour (text is drawn smoothed) in the area.
int CountPixels(const QImage& image, const QRect& area, const QColor& colour) {
  auto near = [&colour](const QColor& c) {
    return std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
           std::abs(c.blue() - colour.blue()) < 40;
  };
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) count += near(image.pixelColor(x, y)) ? 1 : 0;
  return count;
}

// Texts of the rows of a pane's side, from the first row on.
QStringList RowTexts(const dbv::TComparedSide& side) {
  QStringList texts;
  for (const auto& row : side.Lines) texts << QString::fromStdString(row.Text);
  return texts;
}

class DifferenceTreeTest : public QObject {
  Q_OBJECT

 private slots:
  // The example pair differs in a user type, a rule, a default, tables, a
  // view, a procedure and an extended property, and in nothing else.
  void FillingListsTheCategoriesInOrder() {
    auto comparator = dbv::app::test::CompareExamplePair();
    Window w;
    QAbstractItemModelTester tester(&w.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(w.tree.TreeView()->isHeaderHidden());  // no header before the first fill
    w.tree.SetComparator(comparator.get());
    w.tree.FillTree();
    QStringList expected;
    for (const QString& category : kCategoryOrder)
      if (!QStringList{"Collation", "File Group", "Functions", "Build Rules 4 UDT", "Build Defaults 4 UDT",
                       "Full-Text Catalogs"}
               .contains(category))
        expected << category;
    QCOMPARE(w.RootTexts(), expected);
    QVERIFY(w.messages.isEmpty());
    QVERIFY(!w.tree.TreeView()->isHeaderHidden());
    QCOMPARE(w.Model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Objects"));
    for (int side : {1, 2}) {
      const QString title = w.Model().headerData(side, Qt::Horizontal).toString();
      QVERIFY2(title.endsWith(QStringLiteral(".[shop] (ver.8.00.760)")), qPrintable(title));
    }
    // Tables: Customers, OrderLines, Orders and Products on both or the
    // source side, LegacyNotes only in the target.
    const QModelIndex tables = w.Model().index(expected.indexOf("Tables"), 0);
    QStringList tableNames;
    for (int row = 0; row < w.Model().rowCount(tables); ++row)
      tableNames << w.Model().index(row, 0, tables).data().toString();
    tableNames.sort();
    QCOMPARE(tableNames, (QStringList{"Customers", "LegacyNotes", "OrderLines", "Orders", "Products"}));
  }

  void SelectingTheChangedViewShowsBothTextsWithTheChangedRowsMarked() {
    auto comparator = dbv::app::test::CompareExamplePair();
    Window w;
    w.tree.SetComparator(comparator.get());
    w.tree.FillTree();
    const TDifferenceNode* view = nullptr;
    w.Model().Tree().ForEachNode([&](TDifferenceNode& node) {
      if (node.First && node.First->Name == "vOrderSummary") view = &node;
    });
    QVERIFY(view);
    QSignalSpy selected(&w.tree, &TFrameSQLDifferences::NodeSelected);
    w.Click(view, Qt::NoModifier, 2);  // a press anywhere on the row selects it
    QCOMPARE(selected.count(), 1);
    QCOMPARE(w.tree.SelectedFirst(), view->First);
    QCOMPARE(w.tree.SelectedSecond(), view->Second);
    const auto& left = w.view.Model().Comparator->Left;
    const auto& right = w.view.Model().Comparator->Right;
    const QString source = QStringLiteral("select c.Name, o.OrderID, o.OrderDate,");
    const QString total = QStringLiteral(
        "  (select sum(l.Amount) from dbo.OrderLines l where l.OrderID = o.OrderID) as Total");
    const QString target = QStringLiteral("select c.Name, o.OrderID, o.OrderDate");
    const int row = static_cast<int>(RowTexts(left).indexOf(source));
    QVERIFY2(row >= 0, qPrintable(RowTexts(left).join('\n')));
    // The select line changed (only its trailing comma is new); the Total
    // line is new on the left, with a filler on the right.
    QCOMPARE(QString::fromStdString(right.Lines[row].Text), target);
    QCOMPARE(left.Lines[row].Difference.Kind, dbv::TDifferenceKind::dkChanged);
    QCOMPARE(QString::fromStdString(left.Lines[row + 1].Text), total);
    QCOMPARE(left.Lines[row + 1].Difference.Kind, dbv::TDifferenceKind::dkUnmatched);
    QCOMPARE(right.Lines[row + 1].Difference.Kind, dbv::TDifferenceKind::dkFiller);
    QCOMPARE(left.Lines[row - 1].Difference.Kind, dbv::TDifferenceKind::dkSame);
    // Drawn: differing text in blue on the changed and the new row, none on
    // the row above.
    auto* pane = w.view.LeftPane();
    pane->SetTopRow(0);
    const QImage image = pane->viewport()->grab().toImage();
    QVERIFY(CountPixels(image, pane->RowRect(row), Qt::blue) > 0);
    QVERIFY(CountPixels(image, pane->RowRect(row + 1), Qt::blue) > 20);
    QCOMPARE(CountPixels(image, pane->RowRect(row - 1), Qt::blue), 0);
  }

  // A target-only table is drawn in the second column in red; an unticked
  // pair gets the highlight background; label texts of pairs are invisible.
  void ObjectColumnsAreColouredByStatusAndTick() {
    auto comparator = dbv::app::test::CompareExamplePair();
    Window w;
    w.tree.SetComparator(comparator.get());
    w.tree.FillTree();
    const TDifferenceNode* legacy = w.tree.FindObjectNode(*comparator->Target()->FindObject<dbv::TSQLTable>("LegacyNotes", "dbo"));
    QVERIFY(legacy && !legacy->First);
    const QRect first = w.CellRect(legacy, 1);
    const QRect second = w.CellRect(legacy, 2);
    QCOMPARE(first.left(), 190);
    QCOMPARE(second.left(), 190 + w.tree.ColumnWidth());
    QImage image = w.Grab();
    QCOMPARE(CountPixels(image, first, Qt::red), 0);
    QVERIFY(CountPixels(image, second, Qt::red) > 20);
    const QModelIndex label = w.Model().IndexOf(legacy);
    const QPalette palette = w.tree.TreeView()->palette();
    QCOMPARE(label.data(Qt::ForegroundRole).value<QColor>(), palette.color(QPalette::Base));
    QCOMPARE(label.parent().data(Qt::ForegroundRole).value<QColor>(), palette.color(QPalette::Text));
    QCOMPARE(label.data().toString(), QStringLiteral("LegacyNotes"));

    // Unticked: the highlight background, and the red turns yellow.
    const TDifferenceNode* orderLines = w.tree.FindObjectNode(*comparator->Source()->FindObject<dbv::TSQLTable>("OrderLines", "dbo"));
    QVERIFY(orderLines && orderLines->First && !orderLines->Second);
    w.Click(orderLines, Qt::ControlModifier);
    QVERIFY(!orderLines->First->IsChecked());
    image = w.Grab();
    const QRect cell = w.CellRect(orderLines, 1).adjusted(2, 2, -2, -2);
    QVERIFY(CountPixels(image, cell, palette.color(QPalette::Highlight)) > cell.width() * cell.height() / 2);
    QVERIFY(CountPixels(image, cell, Qt::yellow) > 20);
  }

  void CtrlClickOnAnEncryptedProcedureSaysWhyAndLeavesItUnticked() {
    ComparePair m;
    dbv::TSQLStoredProcedure* hidden = AddProcedure(*m.source, "hidden", "select 1");
    hidden->Encrypted = true;
    dbv::TSQLStoredProcedure* counterpart = AddProcedure(*m.target, "hidden", "select 2");
    dbv::TSQLStoredProcedure* plain = AddProcedure(*m.source, "plain", "select 1");
    AddProcedure(*m.target, "plain", "select 2");
    m.comparator.Compare();
    Window w;
    w.tree.SetComparator(&m.comparator);
    w.tree.FillTree();
    QSignalSpy ticks(&w.tree, &TFrameSQLDifferences::TicksChanged);
    w.Click(w.tree.FindObjectNode(*hidden), Qt::ControlModifier);
    QCOMPARE(w.messages, QStringList{kEncryptedMessage});
    QVERIFY(!hidden->IsChecked());
    QVERIFY(!counterpart->IsChecked());  // the second side toggles from its own tick
    QCOMPARE(ticks.count(), 1);
    // A plain click neither ticks nor speaks; a Ctrl click on a plain
    // procedure unticks it without a message.
    w.Click(w.tree.FindObjectNode(*plain));
    QVERIFY(plain->IsChecked());
    w.Click(w.tree.FindObjectNode(*plain), Qt::ControlModifier);
    QVERIFY(!plain->IsChecked());
    QCOMPARE(w.messages.size(), 1);
    QCOMPARE(w.tree.SelectedFirst(), plain);  // Ctrl does not clear the selection
  }

  // A ticked node with an unticked sibling above it and none below: the run
  // from the clicked node up to that sibling (not included) is unticked.
  void ShiftClickUnticksTheRunUpToAnUntickedSibling() {
    ProcedureRow row;
    const std::vector<dbv::TSQLStoredProcedure*>& procedures = row.procedures;
    Window w;
    w.tree.SetComparator(&row.m.comparator);
    w.tree.FillTree();
    procedures[1]->SetChecked(false);  // p2
    w.Click(w.tree.FindObjectNode(*procedures[3]), Qt::ShiftModifier);  // p4
    QString ticks;
    for (auto* p : procedures) ticks += p->IsChecked() ? '1' : '0';
    QCOMPARE(ticks, QStringLiteral("10001"));
    QVERIFY(w.messages.isEmpty());
  }

  // Unticking leaves a table whose columns are equal (Orders: only its
  // trigger differs) ticked; every other first object follows the command.
  void SelectUnselectAndInvertTickTheFirstObjects() {
    auto comparator = dbv::app::test::CompareExamplePair();
    Window w;
    w.tree.SetComparator(comparator.get());
    w.tree.FillTree();
    QSignalSpy ticks(&w.tree, &TFrameSQLDifferences::TicksChanged);
    auto ticked = [&] {
      QStringList names;
      w.Model().Tree().ForEachNode([&](TDifferenceNode& node) {
        if (node.First && node.First->IsChecked()) names << QString::fromStdString(node.First->GetQualifiedName());
      });
      return names;
    };
    const QStringList all = ticked();
    QVERIFY(all.size() > 10);
    const QStringList equalTable{QStringLiteral("[dbo].[Orders]")};
    w.tree.UnselectAll();
    QCOMPARE(ticked(), equalTable);
    QCOMPARE(ticks.count(), 1);
    w.tree.SelectAll();
    QCOMPARE(ticked(), all);
    w.tree.SelectAll();  // nothing changes: no signal
    QCOMPARE(ticks.count(), 2);
    w.tree.InvertSelection();
    QCOMPARE(ticked(), equalTable);
    QCOMPARE(ticks.count(), 3);
  }

  // The label column keeps its width; the object columns share the rest,
  // never narrower than 50 pixels.
  void ObjectColumnsShareTheWidthTheLabelLeaves() {
    for (auto [width, expected] : {std::pair{100, 50}, {290, 50}, {291, 50}, {400, 105}, {401, 105}})
      QCOMPARE(dbv::app::ObjectColumnWidth(width), expected);
  }

  // Every command that changes ticks tells the views of each row whose tick
  // it changed; a view repaints from that alone.
  void TickChangesReachTheViewsRowByRow() {
    ProcedureRow row;
    const std::vector<dbv::TSQLStoredProcedure*>& procedures = row.procedures;
    Window w;
    w.tree.SetComparator(&row.m.comparator);
    w.tree.FillTree();
    TDifferenceTreeModel& model = w.Model();
    const auto ticks = [&model] {
      std::map<const TDifferenceNode*, bool> seen;
      model.Tree().ForEachNode([&](TDifferenceNode& node) {
        if (node.HasPair) seen[&node] = model.IndexOf(&node, 1).data(TDifferenceTreeModel::TickedRole).toBool();
      });
      return seen;
    };
    const auto node = [&w, &procedures](int i) { return w.tree.FindObjectNode(*procedures[static_cast<std::size_t>(i)]); };
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"unselect all", [&w] { w.tree.UnselectAll(); }},
        {"select all", [&w] { w.tree.SelectAll(); }},
        {"ctrl click", [&] { w.Click(node(1), Qt::ControlModifier); }},
        {"shift click", [&] { w.Click(node(3), Qt::ShiftModifier); }},
        {"invert", [&w] { w.tree.InvertSelection(); }},
    };
    for (const auto& [name, command] : commands) {
      const std::map<const TDifferenceNode*, bool> before = ticks();
      changed.clear();
      command();
      const std::map<const TDifferenceNode*, bool> after = ticks();
      int rows = 0;
      for (const auto& [changedNode, ticked] : after) {
        if (before.at(changedNode) == ticked) continue;
        ++rows;
        const QModelIndex index = model.IndexOf(changedNode, 1);
        bool told = false;
        for (const QList<QVariant>& signal : changed) {
          const auto from = signal[0].value<QModelIndex>();
          const auto to = signal[1].value<QModelIndex>();
          told = told || (from.parent() == index.parent() && from.row() <= index.row() && index.row() <= to.row() &&
                          from.column() <= 1 && to.column() >= 2);
        }
        QVERIFY2(told, qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(name),
                                                               QString::fromStdString(changedNode->Text))));
      }
      QVERIFY2(rows > 0, name);
    }
  }

  // Written from the rules: kind caption, qualified name, the one side's
  // "(server.database only)", the state of tables and views; child kinds
  // indented by two blanks; no line for a category.
  void ReportHasALinePerObjectNode() {
    ComparePair m;
    dbv::TSQLTable* s = ComparePair::AddTable(*m.source, "T");
    dbv::TSQLTable* t = ComparePair::AddTable(*m.target, "T");
    ComparePair::AddColumn(*s, "c", "int", 4);
    ComparePair::AddColumn(*t, "c", "int", 8);
    ComparePair::AddChild<dbv::TSQLIndex>(*s, s->Indexes, "ix", {"create index ix on T (c)"});
    ComparePair::AddScripted<dbv::TView>(*m.source, m.source->Views, "v", {"create view v as select 1"});
    ComparePair::AddScripted<dbv::TView>(*m.target, m.target->Views, "v", {"create view v as select 2"});
    AddProcedure(*m.target, "p", "select 1");
    m.comparator.Compare();
    Window w;
    w.tree.SetComparator(&m.comparator);
    w.tree.FillTree();
    QCOMPARE(w.tree.GetReport(), (dbv::Lines{"Table: [dbo].[T]  (different structure)",
                                             "  Index: [dbo].[ix] (SRC.src only) ",
                                             "View: [dbo].[v]  (different text)",
                                             "Stored Procedure: [dbo].[p] (TGT.tgt only) "}));
  }

  // Two script builds: one "Required Users" node, holding the users the
  // last build needs (the owners, missing on the target, of the objects it
  // creates).
  void RequiredUsersTwiceGiveOneNode() {
    ComparePair m;
    dbv::TUser* clerk = dbv::testing::ModelPair::AddUser(*m.source, "clerk");
    dbv::TUser* buyer = dbv::testing::ModelPair::AddUser(*m.source, "buyer");
    dbv::TSQLStoredProcedure* q = AddProcedure(*m.source, "q", "select 1", "clerk");
    dbv::TSQLStoredProcedure* r = AddProcedure(*m.source, "r", "select 2", "buyer");
    clerk->OwnedObjects.Add(q);
    buyer->OwnedObjects.Add(r);
    m.comparator.Compare();
    Window w;
    QAbstractItemModelTester tester(&w.Model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.tree.SetComparator(&m.comparator);
    w.tree.FillTree();
    const int roots = w.Model().rowCount();
    auto build = [&](bool withQ, bool withR) {
      q->SetChecked(withQ);
      r->SetChecked(withR);
      m.comparator.BuildScript();
      w.tree.AddRequiredUsers();
    };
    build(true, true);
    QCOMPARE(w.Model().rowCount(), roots + 1);
    const QModelIndex users = w.Model().index(roots, 0);
    QCOMPARE(users.data().toString(), QStringLiteral("Required Users"));
    QCOMPARE(w.Model().rowCount(users), 2);
    build(false, true);
    QCOMPARE(w.Model().rowCount(), roots + 1);
    QCOMPARE(w.Model().rowCount(users), 1);
    const QModelIndex user = w.Model().index(0, 0, users);
    QCOMPARE(user.data().toString(), QStringLiteral("buyer"));
    QCOMPARE(w.Model().index(0, 1, user).data().toString(), QStringLiteral("   [buyer].[r]"));
    QCOMPARE(w.Model().index(0, 0, user).data().toString(), QStringLiteral("r"));
    build(false, false);  // nothing needed: the node stays, empty
    QCOMPARE(w.Model().rowCount(), roots + 1);
    QCOMPARE(w.Model().rowCount(users), 0);
  }

  void NothingDifferingSaysSo() {
    ComparePair m;
    AddProcedure(*m.source, "p", "select 1");
    AddProcedure(*m.target, "p", "select 1");
    m.comparator.Compare();
    Window w;
    w.tree.SetComparator(&m.comparator);
    w.tree.FillTree();
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.Model().Tree().ShowsNoDifferences());
  }

  // Each object column is max(50, (tree width - 190) / 2) wide.
  void ColumnWidthsFollowTheTreeWidth() {
    Window w;
    struct Case {
      int width;
      bool narrow;
    } cases[] = {{260, true}, {289, true}, {600, false}, {1001, false}};
    for (const Case& c : cases) {
      w.tree.resize(c.width, 300);
      QCoreApplication::processEvents();
      const int viewport = w.Viewport()->width();
      const int expected = c.narrow ? 50 : (viewport - 190) / 2;
      QCOMPARE(w.tree.ColumnWidth(), expected);
      QCOMPARE(w.tree.TreeView()->columnWidth(0), 190);
      QCOMPARE(w.tree.TreeView()->columnWidth(1), expected);
      QCOMPARE(w.tree.TreeView()->columnWidth(2), expected);
    }
  }

  void ClearingEmptiesTheTreeAndTheView() {
    auto comparator = dbv::app::test::CompareExamplePair();
    Window w;
    w.tree.SetComparator(comparator.get());
    w.tree.FillTree();
    w.Click(w.Model().Tree().Roots()[3]->Children[0].get());
    QVERIFY(w.view.Model().RowCount() > 0);
    w.tree.ClearTree();
    QCOMPARE(w.Model().rowCount(), 0);
    QCOMPARE(w.view.Model().RowCount(), 0);
    QVERIFY(!w.tree.SelectedFirst());
    QVERIFY(w.tree.TreeView()->isVisible());
  }

  // 22 pictures, all different, none empty; categories and objects get the
  // index of their kind.
  void PicturesAreDistinct() {
    for (int i = 0; i < dbv::app::kDifferenceImageCount; ++i) {
      const QImage image = dbv::app::DifferenceImage(i).toImage();
      QCOMPARE(image.size(), QSize(16, 16));
      int opaque = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) opaque += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
      QVERIFY2(opaque > 25, qPrintable(QString::number(i)));
      for (int j = 0; j < i; ++j)
        QVERIFY2(image != dbv::app::DifferenceImage(j).toImage(), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    }
    auto comparator = dbv::app::test::CompareExamplePair();
    Window w;
    w.tree.SetComparator(comparator.get());
    w.tree.FillTree();
    const QModelIndex views = w.Model().index(static_cast<int>(w.RootTexts().indexOf("Views")), 0);
    const QImage viewPicture = dbv::app::DifferenceImage(4).toImage();
    QCOMPARE(views.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage(), viewPicture);
    QCOMPARE(w.Model().index(0, 0, views).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage(), viewPicture);
  }
};

}  // namespace

DBV_APP_TEST(DifferenceTreeTest);

#include "difference_tree_test.moc"
