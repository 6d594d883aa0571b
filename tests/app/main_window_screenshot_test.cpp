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
#include "screenshot_support.h"
#include "shell/version_text.h"

namespace {

using dbv::app::test::kWindowSize;
using dbv::app::test::Settle;
using dbv::app::test::ShowCompared;
using dbv::app::test::TTestMainForm;
using dbv::app::test::WithDialogOver;

// Renders states of the main window into PNG pictures through the shared screenshot helpers, one
// test slot per picture. Each slot builds its own test window and drives it into its state with
// the fixture helpers (Settle, ShowCompared, choices queued on the chooser). It then waits briefly
// for painting, grabs the window and saves the grab under a fixed name. init skips every slot when
// the folder setting is empty, calls ClearSettings and records the working directory. cleanup puts
// that directory back after each slot.
QString Folder() { return dbv::app::test::ScreenshotFolder(); }
// Returns false when the picture cannot be written, so each QVERIFY(Save(...)) fails its slot.
bool Save(const QPixmap& picture, const char* name) { return dbv::app::test::SavePicture(picture, name); }

class MainWindowScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // QSKIP ends the slot here, so nothing below runs when no folder is named.
    if (Folder().isEmpty()) QSKIP("DBV_SCREENSHOTS_DIR is not set");
    dbv::app::test::ClearSettings();
    folder_ = QDir::currentPath();
  }
  void cleanup() { QDir::setCurrent(folder_); }

  void Started() {
    TTestMainForm window;
    window.resize(kWindowSize);
    Settle(window);
    // The start-up chooser is called once after the first paint; waiting for that call means the
    // picture shows the window after its start-up choice.
    QTRY_COMPARE(window.Chooser().calls, 1);
    QVERIFY(Save(window.grab(), "started.png"));
  }

  void ExamplePairCompared() {
    TTestMainForm window;
    ShowCompared(window);
    // ShowCompared reports failure through QTest rather than a return value, so the slot must stop
    // itself before it touches a tree that may be empty.
    if (QTest::currentTestFailed()) return;
    dbv::app::TFrameSQLDifferences* tree = window.DifferencesView();
    const dbv::TDifferenceNode* view = nullptr;
    // Walks every node to find the one whose first side is the changed view; if several share the
    // name, the last one visited wins.
    tree->TreeModel()->Tree().ForEachNode([&view](dbv::TDifferenceNode& node) {
      if (node.First && node.First->Name == "vOrderSummary") view = &node;
    });
    QVERIFY(view);
    // Expanding every root makes the selected view's node visible inside the tree in the picture.
    for (const auto& root : tree->TreeModel()->Tree().Roots())
      tree->TreeView()->expand(tree->TreeModel()->IndexOf(root.get()));
    tree->SelectNode(view);
    // The short wait lets the selection repaint the window before the grab.
    QTest::qWait(50);
    QVERIFY(Save(window.grab(), "compared.png"));
  }

  void Reading() {
    dbv::app::test::TGateConnection* source = nullptr;
    TTestMainForm window(dbv::app::test::SampleWithGatedSource(source));
    // The guard opens the gate however the slot leaves, including on a failed QVERIFY. It is
    // declared after the window, so it runs before the window's destructor and releases the held
    // reading first.
    const auto opener = qScopeGuard([source] { source->Open(); });
    window.resize(kWindowSize);
    window.Chooser().Add(dbv::app::test::LiveChoice());
    Settle(window);
    // The target is read while the source waits for the server.
    QVERIFY(source->WaitForArrival());
    // Gives the progress panel time to show the target's reading before the grab.
    QTest::qWait(300);
    QVERIFY(Save(window.grab(), "reading.png"));
  }

  void OptionsDialog() {
    TTestMainForm window;
    window.resize(kWindowSize);
    Settle(window);
    dbv::app::TFormOptions dialog(&window);
    // The dialog shows the default options, so the picture does not depend on stored settings.
    dialog.LoadOptions(dbv::DefaultComparisonOptions());
    Settle(dialog);
    QVERIFY(Save(dialog.grab(), "options.png"));
  }

  void ScriptShown() {
    TTestMainForm window;
    ShowCompared(window);
    if (QTest::currentTestFailed()) return;
    window.BuildScript();
    // Puts the editor at the script's first line so the picture starts at its head.
    window.ExecutionView()->Editor()->setCursorPosition(0, 0);
    QTest::qWait(50);
    QVERIFY(Save(window.grab(), "script.png"));
  }

  // A server reading that fails: the message names the server, the
  // database and the step; the bars show how far each side came.
  void ReadingError() {
    dbv::testing::FxSchema broken = dbv::testing::SampleSchema("8.00.194", 80);
    // Points the first table's first foreign key at a table the schema lacks, so reading that side
    // fails at its foreign-key step.
    broken.tables[0].foreignKeys[0].refTable = "Gone";
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
    connections.push_back(dbv::app::test::ServingConnection(broken));
    connections.push_back(dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80)));
    TTestMainForm window(std::move(connections));
    window.resize(kWindowSize);
    window.Chooser().Add(dbv::app::test::LiveChoice());
    Settle(window);
    // The error arrives in the window's recorded messages; the long timeout allows for a slow
    // reading.
    QTRY_COMPARE_WITH_TIMEOUT(window.messages.size(), 1, 30000);
    // A real message box is built from the recorded text so the picture can show it over the
    // window.
    QMessageBox box(QMessageBox::Critical, dbv::app::WindowCaption(), window.messages.front(), QMessageBox::Ok,
                    &window);
    Settle(box);
    QVERIFY(Save(WithDialogOver(window, box), "reading-error.png"));
  }

 private:
  // Working directory at the start of each slot, restored by cleanup.
  QString folder_;
};

}  // namespace

DBV_APP_TEST(MainWindowScreenshots);

#include "main_window_screenshot_test.moc"
