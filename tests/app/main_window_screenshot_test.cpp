// Pictures of the main window's states for the documentation: started, the
// example pair compared with its changed view selected, reading with the
// progress panel, the options dialog, the script shown, and a reading
// error. Written only when DBV_SCREENSHOTS_DIR names a folder
// (scripts/screenshots).
#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_test.h"
#include "dialogs/form_options.h"
#include "differences/difference_tree_model.h"
#include "differences/difference_tree_view.h"
#include "differences/frame_sql_differences.h"
#include "differences_fixture.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "shell/version_text.h"

namespace {

using dbv::app::test::ExampleSchemaFile;
using dbv::app::test::TTestMainForm;

constexpr QSize kWindowSize(1100, 720);

QString Folder() { return qEnvironmentVariable("DBV_SCREENSHOTS_DIR"); }

bool Save(const QPixmap& picture, const char* name) {
  return QDir().mkpath(Folder()) && picture.save(QDir(Folder()).filePath(QString::fromLatin1(name)));
}

void Settle(QWidget& widget) {
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  QTest::qWait(50);
}

// The example pair named as a user in the examples folder names it, so that
// no folder of this machine shows in the pictures.
dbv::app::TDatabaseChoice ExampleChoice() {
  QDir::setCurrent(QFileInfo(QString::fromStdString(ExampleSchemaFile("shop-v2"))).absolutePath());
  return dbv::app::test::SchemaFileChoice("shop-v2.sch", "shop-v1.sch");
}

// The window shown at its picture size, the example pair compared.
void ShowCompared(TTestMainForm& window) {
  window.resize(kWindowSize);
  window.Chooser().Add(ExampleChoice());
  Settle(window);
  QTRY_VERIFY_WITH_TIMEOUT(window.State() == dbv::app::TWindowState::Compared, 30000);
}

// The window with a dialog drawn over its middle, as the user sees it.
QPixmap WithDialogOver(QWidget& window, QWidget& dialog) {
  QPixmap picture = window.grab();
  const QPixmap box = dialog.grab();
  QPainter painter(&picture);
  const QPoint at((picture.width() - box.width()) / 2, (picture.height() - box.height()) / 3);
  painter.fillRect(QRect(at + QPoint(4, 4), box.size()), QColor(0, 0, 0, 60));
  painter.drawPixmap(at, box);
  painter.setPen(QColor(90, 90, 90));
  painter.drawRect(QRect(at, box.size()).adjusted(0, 0, -1, -1));
  return picture;
}

class MainWindowScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (Folder().isEmpty()) QSKIP("DBV_SCREENSHOTS_DIR is not set");
    dbv::app::test::ClearSettings();
    folder_ = QDir::currentPath();
  }
  void cleanup() { QDir::setCurrent(folder_); }

  void Started() {
    TTestMainForm window;
    window.resize(kWindowSize);
    Settle(window);
    QTRY_COMPARE(window.Chooser().calls, 1);
    QVERIFY(Save(window.grab(), "started.png"));
  }

  void ExamplePairCompared() {
    TTestMainForm window;
    ShowCompared(window);
    if (QTest::currentTestFailed()) return;
    dbv::app::TFrameSQLDifferences* tree = window.DifferencesView();
    const dbv::TDifferenceNode* view = nullptr;
    tree->TreeModel()->Tree().ForEachNode([&view](dbv::TDifferenceNode& node) {
      if (node.First && node.First->Name == "vOrderSummary") view = &node;
    });
    QVERIFY(view);
    for (const auto& root : tree->TreeModel()->Tree().Roots())
      tree->TreeView()->expand(tree->TreeModel()->IndexOf(root.get()));
    tree->SelectNode(view);
    QTest::qWait(50);
    QVERIFY(Save(window.grab(), "compared.png"));
  }

  void Reading() {
    auto gate = std::make_unique<dbv::app::test::TGateConnection>();
    dbv::app::test::TGateConnection* source = gate.get();
    dbv::testing::ServeSchema(*gate, dbv::testing::SampleSchema("8.00.194", 80));
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
    connections.push_back(std::move(gate));
    connections.push_back(dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80)));
    TTestMainForm window(std::move(connections));
    const auto opener = qScopeGuard([source] { source->Open(); });
    window.resize(kWindowSize);
    window.Chooser().Add(dbv::app::test::LiveChoice());
    Settle(window);
    // The target is read while the source waits for the server.
    QVERIFY(source->WaitForArrival());
    QTest::qWait(300);
    QVERIFY(Save(window.grab(), "reading.png"));
  }

  void OptionsDialog() {
    TTestMainForm window;
    window.resize(kWindowSize);
    Settle(window);
    dbv::app::TFormOptions dialog(&window);
    dialog.LoadOptions(dbv::DefaultComparisonOptions());
    Settle(dialog);
    QVERIFY(Save(dialog.grab(), "options.png"));
  }

  void ScriptShown() {
    TTestMainForm window;
    ShowCompared(window);
    if (QTest::currentTestFailed()) return;
    window.BuildScript();
    window.ExecutionView()->Editor()->setCursorPosition(0, 0);
    QTest::qWait(50);
    QVERIFY(Save(window.grab(), "script.png"));
  }

  // A server reading that fails: the message names the server, the
  // database and the step; the bars show how far each side came.
  void ReadingError() {
    dbv::testing::FxSchema broken = dbv::testing::SampleSchema("8.00.194", 80);
    broken.tables[0].foreignKeys[0].refTable = "Gone";
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
    connections.push_back(dbv::app::test::ServingConnection(broken));
    connections.push_back(dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80)));
    TTestMainForm window(std::move(connections));
    window.resize(kWindowSize);
    window.Chooser().Add(dbv::app::test::LiveChoice());
    Settle(window);
    QTRY_COMPARE_WITH_TIMEOUT(window.messages.size(), 1, 30000);
    QMessageBox box(QMessageBox::Critical, dbv::app::WindowCaption(), window.messages.front(), QMessageBox::Ok,
                    &window);
    Settle(box);
    QVERIFY(Save(WithDialogOver(window, box), "reading-error.png"));
  }

 private:
  QString folder_;
};

}  // namespace

DBV_APP_TEST(MainWindowScreenshots);

#include "main_window_screenshot_test.moc"
