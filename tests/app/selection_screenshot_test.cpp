// Pictures of the selection dialog for the documentation: the manager page
// with a server listed and a database chosen on each side, and the history
// page sorted by a column. Written only when DBV_SCREENSHOTS_DIR names a
// folder (scripts/screenshots).
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_test.h"
#include "connections/list_file.h"
#include "main_window_fixture.h"
#include "selection/frame_database.h"
#include "selection/history_model.h"
#include "selection/string_grid_obj.h"
#include "selection_fixture.h"

namespace {

using dbv::app::TFormDatabases;
using dbv::app::TFrameDatabase;

// One fixed size, so every picture has the same dimensions.
constexpr QSize kDialogSize(1000, 660);

// Empty when the variable is unset; init then skips the test.
QString Folder() { return qEnvironmentVariable("DBV_SCREENSHOTS_DIR"); }

// mkpath also creates missing parent folders. The result is false if the folder cannot be made or
// the image cannot be written, so the QVERIFY around it fails.
bool Save(const QPixmap& picture, const char* name) {
  return QDir().mkpath(Folder()) && picture.save(QDir(Folder()).filePath(QString::fromLatin1(name)));
}

// A catalogue as a user keeps one: two folders with their servers.
const std::vector<std::string> kCatalogue = {
    "DB Veltrix 2.0 Connection List",
    "ClassName=TRootInfo", "Name=MS SQL Servers", "Expanded=True", "Parent=-1", "AbsoluteIndex=0",
    "ClassName=TFolderInfo", "Name=Production", "Expanded=True", "Parent=0", "AbsoluteIndex=1",
    "ClassName=TServerInfo", "Name=[SALES-DB]", "Expanded=False", "Parent=1", "AbsoluteIndex=2",
    "LastConnectedDB=[shop]", "IntegratedSecurity=False", "UserName=sa", "SavePassword=False",
    "ClassName=TServerInfo", "Name=[LEGACY7]", "Expanded=False", "Parent=1", "AbsoluteIndex=3",
    "IntegratedSecurity=True", "SavePassword=False", "TdsVersion=7.0",
    "ClassName=TFolderInfo", "Name=Test", "Expanded=True", "Parent=0", "AbsoluteIndex=4",
    "ClassName=TServerInfo", "Name=[staging,1433]", "Expanded=False", "Parent=4", "AbsoluteIndex=5",
    "LastConnectedDB=[shop]", "IntegratedSecurity=False", "UserName=deploy", "SavePassword=False",
    "End of List"};

// Clicks the server, then replaces the side's database lister with one that returns the given
// names, each with access 1, and refreshes. The tree then shows a database list without any server
// being reached. A failed QVERIFY here returns from this helper only.
void List(TFrameDatabase& frame, const QString& server, const std::vector<std::string>& names) {
  QVERIFY(dbv::app::test::ClickNode(frame, server));
  frame.Side().ListDatabases([&names](const dbv::TServerInfo&) {
    std::vector<dbv::TDatabaseRow> rows;
    for (const std::string& name : names) rows.push_back(dbv::TDatabaseRow{name, {}, 1});
    return rows;
  });
  frame.Refresh();
}

// Builds one history entry from the given server or file names, their databases, connection time
// and defaults flag.
std::unique_ptr<dbv::TConnection> Entry(double time, const char* source, const char* sourceDb, const char* target,
                                        const char* targetDb, bool useDefaults) {
  auto entry = std::make_unique<dbv::TConnection>();
  entry->LastConnected->ConnectedTime = time;
  entry->Source->Name = source;
  entry->Source->LastConnectedDB = sourceDb;
  entry->Target->Name = target;
  entry->Target->LastConnectedDB = targetDb;
  entry->SavedOptions->UseDefaults = useDefaults;
  return entry;
}

class SelectionDialogScreenshots : public QObject {
  Q_OBJECT

 private slots:
  // Stored settings are cleared before each test, so pictures do not depend on earlier runs.
  void init() {
    if (Folder().isEmpty()) QSKIP("DBV_SCREENSHOTS_DIR is not set");
    dbv::app::test::ClearSettings();
  }

  // The catalogue is written to a temporary file, which the scripted open-file prompt returns when
  // LoadCatalogueFile asks for one.
  void ManagerPage() {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("catalogue.txt"));
    dbv::WriteListFile(file.toStdString(), kCatalogue);
    dbv::app::test::TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    // The answer must be queued before LoadCatalogueFile asks for a file.
    prompts->openFiles = {file};
    dialog->LoadCatalogueFile();
    dialog->resize(kDialogSize);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const std::vector<std::string> databases = {"model", "msdb", "Northwind", "pubs", "shop"};
    List(*dialog->SourceFrame(), QStringLiteral("[SALES-DB]"), databases);
    List(*dialog->TargetFrame(), QStringLiteral("[staging,1433]"), {"model", "msdb", "shop", "shop_test"});
    // Both frames are refreshed again once both listers are installed.
    dialog->TargetFrame()->Refresh();
    dialog->SourceFrame()->Refresh();
    // "[shop]" sits under more than one server, so the parent name picks the row under [SALES-DB].
    QVERIFY(dbv::app::test::ClickNode(*dialog->SourceFrame(), QStringLiteral("[shop]"), QStringLiteral("[SALES-DB]")));
    QVERIFY(dbv::app::test::ClickNode(*dialog->TargetFrame(), QStringLiteral("[shop]"), QStringLiteral("[staging,1433]")));
    // A password is typed for the source server before the OK button's state is checked.
    dbv::app::test::TypeInto(dialog->SourceFrame()->PasswordBox(), QStringLiteral("secret"));
    QVERIFY(dialog->OkButton()->isEnabled());
    // A short wait lets pending paint events run before the dialog is grabbed.
    QTest::qWait(50);
    QVERIFY(Save(dialog->grab(), "selection-servers.png"));
  }

  // The entries are added out of time order, for example 45150.0 comes third but is the smallest,
  // so sorting by the time column visibly reorders the rows.
  void HistoryPageSorted() {
    dbv::TConnections history;
    history.AddConnection(Entry(45200.4375, "[SALES-DB]", "[shop]", "[staging,1433]", "[shop]", false));
    history.AddConnection(Entry(45201.65, "[SALES-DB]", "[Northwind]", "[staging,1433]", "[Northwind]", true));
    history.AddConnection(Entry(45150.0, "/home/ann/shop-v2.sch", "", "/home/ann/shop-v1.sch", "", true));
    history.AddConnection(Entry(45203.3, "[LEGACY7]", "[pubs]", "[SALES-DB]", "[pubs]", true));
    dbv::app::test::TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    dialog->SetHistory(&history);
    dialog->ShowHistoryPage(true);
    dialog->resize(kDialogSize);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Clicking the time heading sorts the grid; the second row is then made current.
    dialog->HistoryGrid()->HeadingClicked(dbv::app::THistoryModel::colTime);
    dialog->HistoryGrid()->SetCurrentCell(1, 0);
    QTest::qWait(50);
    QVERIFY(Save(dialog->grab(), "selection-history.png"));
  }
};

}  // namespace

DBV_APP_TEST(SelectionDialogScreenshots);
#include "selection_screenshot_test.moc"
