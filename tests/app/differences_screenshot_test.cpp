// Pictures of the difference area for the documentation: the example pair
// compared, the changed view selected, the tree below the side-by-side view.
// Written only when DBV_SCREENSHOTS_DIR names a folder (scripts/screenshots).
#include <QDir>
#include <QPainter>
#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include "app/app_test.h"
#include "differences/difference_images.h"
#include "differences/difference_tree_model.h"
#include "differences/difference_tree_view.h"
#include "differences/frame_sql_differences.h"
#include "differences/frame_text_compare.h"
#include "differences_fixture.h"

namespace {

class DifferencesScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void ExamplePairWithTheChangedViewSelected() {
    // The picture is written only when the variable names a folder; otherwise the test is skipped
    // and nothing is written.
    const QString folder = qEnvironmentVariable("DBV_SCREENSHOTS_DIR");
    if (folder.isEmpty()) QSKIP("DBV_SCREENSHOTS_DIR is not set");
    auto comparator = dbv::app::test::CompareExamplePair();
    // The view and the tree are children of the splitter, which deletes them when it goes out of
    // scope.
    QSplitter area(Qt::Vertical);
    auto* view = new dbv::app::TFrameTextCompare(&area);
    auto* tree = new dbv::app::TFrameSQLDifferences(&area);
    tree->SetCompareView(view);
    tree->SetComparator(comparator.get());
    area.resize(1000, 640);
    // The splitter gives 300 pixels to the view, which was added first and sits on top, and 340 to
    // the tree below it.
    area.setSizes({300, 340});
    area.show();
    tree->FillTree();
    const dbv::TDifferenceNode* selected = nullptr;
    tree->TreeModel()->Tree().ForEachNode([&](dbv::TDifferenceNode& node) {
      if (node.First && node.First->Name == "vOrderSummary") selected = &node;
    });
    QVERIFY(selected);
    // The fourth category row is expanded so that its objects show in the picture along with the
    // selected view.
    tree->TreeView()->expand(tree->TreeModel()->IndexOf(tree->TreeModel()->Tree().Roots()[3].get()));
    tree->SelectNode(selected);
    // Pending events are processed before the grab so that layout and painting have caught up.
    QCoreApplication::processEvents();
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("differences.png"));
    QVERIFY(area.grab().save(file));
  }

  // The tree's 22 pictures, numbered, at their size and three times larger.
  void TreePictures() {
    const QString folder = qEnvironmentVariable("DBV_SCREENSHOTS_DIR");
    if (folder.isEmpty()) QSKIP("DBV_SCREENSHOTS_DIR is not set");
    constexpr int kCell = 60;
    // Each picture gets a 60-pixel cell. Its number sits in the top 16 rows, the picture at its
    // own size is centred at y 18, and a 48 by 48 scaled copy fills y 40 to 88 of the 90-pixel
    // height.
    QImage sheet(kCell * dbv::app::kDifferenceImageCount, 90, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < dbv::app::kDifferenceImageCount; ++i) {
      const QPixmap& picture = dbv::app::DifferenceImage(i);
      painter.drawText(QRect(i * kCell, 0, kCell, 16), Qt::AlignCenter, QString::number(i));
      painter.drawPixmap(i * kCell + 22, 18, picture);
      painter.drawPixmap(QRect(i * kCell + 6, 40, 48, 48), picture);
    }
    // The painter is ended before the image is saved, so all drawing has finished on the sheet.
    painter.end();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(sheet.save(QDir(folder).filePath(QStringLiteral("difference-pictures.png"))));
  }
};

}  // namespace

DBV_APP_TEST(DifferencesScreenshots);

#include "differences_screenshot_test.moc"
