// The selection dialog without a server: the catalogue shown on both sides
// (mirrored nodes, a selection per side), readiness and the OK button, cut,
// paste and drops, the history page (sorting, choosing a pair with its
// options, deleting), and the catalogue and history as text files.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <fstream>

#include "app/app_test.h"
#include "connections/list_file.h"
#include "connections/password_cipher.h"
#include "dialogs/form_options.h"
#include "main_window_fixture.h"
#include "selection/catalogue_tree_view.h"
#include "selection/frame_2_buttons.h"
#include "selection/frame_database.h"
#include "selection/server_name_box.h"
#include "selection/history_model.h"
#include "selection/string_grid_obj.h"
#include "selection_fixture.h"
#include "shell/misc_storage.h"

namespace {

using dbv::app::TFormDatabases;
using dbv::app::TFrameDatabase;
using dbv::app::THistoryModel;
using dbv::app::test::ChildTexts;
using dbv::app::test::ClickBox;
using dbv::app::test::Child;
using dbv::app::test::ClickNode;
using dbv::app::test::FindItem;
using dbv::app::test::IsItalic;
using dbv::app::test::TScriptedPrompts;
using dbv::app::test::TopItem;
using dbv::app::test::TypeInto;
using Lines = std::vector<std::string>;

QString Q(const std::string& s) { return QString::fromStdString(s); }

void Show(QWidget& dialog) {
  dialog.show();
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

QString CurrentText(const TFrameDatabase& frame) {
  return frame.Tree()->currentIndex().data().toString();
}

// Databases under the selected server, as a listing would add them.
void AddDatabases(TFrameDatabase& frame, TFrameDatabase& partner, const std::vector<std::string>& names) {
  frame.Side().ListDatabases([&names](const dbv::TServerInfo&) {
    std::vector<dbv::TDatabaseRow> rows;
    for (const std::string& name : names) rows.push_back(dbv::TDatabaseRow{name, {}, 1});
    return rows;
  });
  frame.Refresh();
  partner.Refresh();
}

// A history entry: compared at `time` (days since 1899-12-30).
std::unique_ptr<dbv::TConnection> Entry(double time, const std::string& source, const std::string& target,
                                        bool useDefaults, dbv::TCompareOptions compare) {
  auto entry = std::make_unique<dbv::TConnection>();
  entry->LastConnected->ConnectedTime = time;
  entry->Source->Name = "[" + source + "]";
  entry->Source->LastConnectedDB = "[shop]";
  entry->Source->UserName = "sa";
  entry->Target->Name = "[" + target + "]";
  entry->Target->LastConnectedDB = "[shop]";
  entry->Target->UserName = "sa";
  entry->SavedOptions->UseDefaults = useDefaults;
  entry->SavedOptions->Options.CompareOptions = compare;
  return entry;
}

QStringList Column(const dbv::app::TStringGridObj& grid, int column) {
  QStringList texts;
  for (int row = 0; row < grid.RowCount(); ++row) texts << grid.CellText(row, column);
  return texts;
}

void ClickHeading(dbv::app::TStringGridObj& grid, int column) {
  QHeaderView* header = grid.horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

dbv::app::TFrame2Buttons* ButtonsOf(const dbv::app::TStringGridObj& grid, int row) {
  return qobject_cast<dbv::app::TFrame2Buttons*>(grid.ControlAt(THistoryModel::colOptions, row));
}

int RowOf(const dbv::app::TStringGridObj& grid, const QString& sourceServer) {
  for (int row = 0; row < grid.RowCount(); ++row) {
    if (grid.CellText(row, THistoryModel::colSourceServer) == sourceServer) return row;
  }
  return -1;
}

class SelectionDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dbv::app::test::ClearSettings(); }

  void FirstStartShowsTheDefaultCatalogueOnBothSides() {
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    Show(*dialog);
    for (TFrameDatabase* frame : {dialog->SourceFrame(), dialog->TargetFrame()}) {
      QCOMPARE(frame->Tree()->model()->rowCount(), 1);
      const QModelIndex root = TopItem(*frame);
      QCOMPARE(root.data().toString(), QStringLiteral("MS SQL Servers"));
      QCOMPARE(ChildTexts(root), QStringList{QStringLiteral("New Folder")});
      QCOMPARE(ChildTexts(Child(root, 0)),
               (QStringList{QStringLiteral("Please select source Server"), QStringLiteral("Please select target Server")}));
    }
    QCOMPARE(dialog->SourceFrame()->Caption()->text(), QStringLiteral("Source"));
    QCOMPARE(dialog->TargetFrame()->Caption()->text(), QStringLiteral("Target"));
    QCOMPARE(CurrentText(*dialog->SourceFrame()), QStringLiteral("Please select source Server"));
    QCOMPARE(CurrentText(*dialog->TargetFrame()), QStringLiteral("Please select target Server"));
    // The panel shows the selected server without brackets; nothing is ready yet.
    QCOMPARE(dialog->SourceFrame()->ServerBox()->currentText(), QStringLiteral("Please select source Server"));
    QVERIFY(dialog->SourceFrame()->PasswordBox()->echoMode() == QLineEdit::Password);
    QVERIFY(!dialog->OkButton()->isEnabled());
    // The history page enables OK; without any entry OK does nothing.
    dialog->ShowHistoryPage(true);
    QVERIFY(dialog->OkButton()->isEnabled());
    QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(prompts->messages.isEmpty());
    dialog->ShowHistoryPage(false);
    QVERIFY(!dialog->OkButton()->isEnabled());
  }

  // Nodes added, renamed, moved or deleted on one side show at the same place
  // on the other; each side keeps its own selection.
  void TheSidesMirrorNodesButKeepTheirOwnSelection() {
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    Show(*dialog);
    TFrameDatabase& source = *dialog->SourceFrame();
    TFrameDatabase& target = *dialog->TargetFrame();
    QVERIFY(ClickNode(source, QStringLiteral("MS SQL Servers")));
    source.RunCommand(dbv::TCatalogueCommand::NewFolder);
    // The new folder's label is being edited: the typed name becomes its name.
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(qobject_cast<QLineEdit*>(editor) != nullptr);
    QTest::keyClicks(editor, QStringLiteral("Archive"));
    QTest::keyClick(editor, Qt::Key_Return);
    const QStringList rootChildren{QStringLiteral("Archive"), QStringLiteral("New Folder")};
    // (the edit is committed once the events are processed)
    QTRY_COMPARE(ChildTexts(TopItem(source)), rootChildren);
    QCOMPARE(ChildTexts(TopItem(target)), rootChildren);
    QCOMPARE(CurrentText(source), QStringLiteral("Archive"));
    QCOMPARE(CurrentText(target), QStringLiteral("Please select target Server"));

    // A server renamed in the target's panel is renamed on the source side, in brackets.
    TypeInto(target.ServerBox(), QStringLiteral("dbhost"));
    QVERIFY(FindItem(source, QStringLiteral("[dbhost]")).isValid());
    QCOMPARE(CurrentText(source), QStringLiteral("Archive"));

    // A server added under the folder on the source side appears there on the target side.
    source.RunCommand(dbv::TCatalogueCommand::NewServer);
    QCOMPARE(ChildTexts(FindItem(target, QStringLiteral("Archive"))), QStringList{QStringLiteral("New Server")});

    // Deleting asks first; No keeps the node, Yes removes it from both sides.
    QVERIFY(ClickNode(target, QStringLiteral("New Server")));
    prompts->answer = false;
    target.RunCommand(dbv::TCatalogueCommand::Delete);
    QCOMPARE(prompts->questions, QStringList{QStringLiteral("Are you sure you want to delete this server?")});
    QVERIFY(FindItem(source, QStringLiteral("New Server")).isValid());
    prompts->answer = true;
    target.RunCommand(dbv::TCatalogueCommand::Delete);
    QVERIFY(!FindItem(source, QStringLiteral("New Server")).isValid());
    QVERIFY(!FindItem(target, QStringLiteral("New Server")).isValid());
  }

  // A node added or deleted on one side reaches the other side's tree as one
  // row inserted or removed: its rows are never reset, so it keeps its
  // current row, selection and expansion.
  void TheOtherSideFollowsRowByRowAndKeepsItsState() {
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    Show(*dialog);
    TFrameDatabase& source = *dialog->SourceFrame();
    TFrameDatabase& target = *dialog->TargetFrame();
    QAbstractItemModel& rows = *target.Tree()->model();
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy sourceReset(source.Tree()->model(), &QAbstractItemModel::modelReset);
    const QPersistentModelIndex current = target.Tree()->currentIndex();
    QCOMPARE(current.data().toString(), QStringLiteral("Please select target Server"));

    QVERIFY(ClickNode(source, QStringLiteral("New Folder")));
    source.RunCommand(dbv::TCatalogueCommand::NewServer);  // the folder's last child
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][0].value<QModelIndex>().data().toString(), QStringLiteral("New Folder"));
    QCOMPARE(inserted[0][1].toInt(), 2);
    QCOMPARE(CurrentText(source), QStringLiteral("New Server"));
    source.RunCommand(dbv::TCatalogueCommand::Delete);  // answered Yes
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed[0][1].toInt(), 2);
    QVERIFY(!FindItem(target, QStringLiteral("New Server")).isValid());

    QVERIFY(reset.isEmpty() && sourceReset.isEmpty());
    QCOMPARE(QPersistentModelIndex(target.Tree()->currentIndex()), current);
    QVERIFY(target.Tree()->selectionModel()->isSelected(current));
    QVERIFY(target.Tree()->isExpanded(current.parent()));
  }

  // The server box drops down the servers of the client's configuration file
  // and those the history names, sorted without regard to letter case, each
  // once; a schema file of the history is no server. A server named like a
  // configured one logs in with the protocol version its section fixes.
  void TheServerBoxOffersConfiguredAndHistoryServers() {
    QTemporaryDir folder;
    const QString conf = QDir(folder.path()).filePath(QStringLiteral("freetds.conf"));
    std::ofstream(conf.toStdString()) << "[global]\n\ttds version = auto\n"
                                         "[Zeta]\n\thost = 10.0.0.9\n"
                                         "[alpha]\n\thost = 10.0.0.1\n\tport = 1433\n\ttds version = 7.0\n";
    dbv::TConnections history;
    history.AddConnection(Entry(45000.5, "ALPHA", "Beta", true, {}));
    auto files = Entry(45001.5, "x", "y", true, {});
    files->Source->Name = "/data/zz-old.sch";
    files->Source->LastConnectedDB.clear();
    files->Target->Name = "/data/zz-new.sch";
    files->Target->LastConnectedDB.clear();
    history.AddConnection(std::move(files));
    const QByteArray saved = qgetenv("FREETDSCONF");
    qputenv("FREETDSCONF", conf.toLocal8Bit());
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    // The dialog read the files when it was made.
    if (saved.isNull()) {
      qunsetenv("FREETDSCONF");
    } else {
      qputenv("FREETDSCONF", saved);
    }
    dialog->SetHistory(&history);
    Show(*dialog);
    TFrameDatabase& source = *dialog->SourceFrame();
    QVERIFY(dbv::app::test::SetUpServer(source, QStringLiteral("Please select source Server"), QStringLiteral("alpha"),
                                        QStringLiteral("sa"), QString()));
    source.ServerBox()->showPopup();
    QStringList ours;  // the machine's own configuration may name further servers
    for (int i = 0; i < source.ServerBox()->count(); ++i) {
      const QString name = source.ServerBox()->itemText(i);
      if (name.compare(QStringLiteral("alpha"), Qt::CaseInsensitive) == 0 || name == QStringLiteral("Beta") ||
          name == QStringLiteral("Zeta") || name.contains(QStringLiteral(".sch")))
        ours << name;
    }
    source.ServerBox()->hidePopup();
    QCOMPARE(ours, (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("Zeta")}));
    QCOMPARE(source.ServerBox()->currentText(), QStringLiteral("alpha"));
    const std::unique_ptr<dbv::TServerInfo> server = source.SelectedServer();
    QCOMPARE(Q(server->Name), QStringLiteral("[alpha]"));
    QVERIFY(source.TdsVersionFor(*server) == dbv::TTdsVersion::tv70);
    server->TdsVersion = dbv::TTdsVersion::tv71;
    QVERIFY(source.TdsVersionFor(*server) == dbv::TTdsVersion::tv71);
  }

  void ReadinessEnablesOkForTwoReadyDifferentSides() {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("saved.sch"));
    QFile(file).open(QIODevice::WriteOnly);
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    Show(*dialog);
    TFrameDatabase& source = *dialog->SourceFrame();
    TFrameDatabase& target = *dialog->TargetFrame();
    QPushButton* ok = dialog->OkButton();

    // Servers with a login but no database chosen: listable, not ready.
    QVERIFY(dbv::app::test::SetUpServer(source, QStringLiteral("Please select source Server"), QStringLiteral("one"),
                                        QStringLiteral("sa"), QString()));
    QVERIFY(dbv::app::test::SetUpServer(target, QStringLiteral("Please select target Server"), QStringLiteral("two"),
                                        QStringLiteral("sa"), QString()));
    QVERIFY(source.ListButton()->isEnabled());
    QVERIFY(!source.ScriptButton()->isEnabled());
    QVERIFY(!ok->isEnabled());

    AddDatabases(source, target, {"Sales"});
    QVERIFY(ClickNode(target, QStringLiteral("[two]")));
    AddDatabases(target, source, {"Sales"});
    QVERIFY(ClickNode(source, QStringLiteral("[Sales]"), QStringLiteral("[one]")));
    QVERIFY(source.ScriptButton()->isEnabled() && source.CreateSchemaFileButton()->isEnabled());
    QVERIFY(!ok->isEnabled());
    // The same database name on two servers is a pair.
    QVERIFY(ClickNode(target, QStringLiteral("[Sales]"), QStringLiteral("[two]")));
    QVERIFY(ok->isEnabled());

    // The same server and database on both sides is no pair.
    TypeInto(target.ServerBox(), QStringLiteral("one"));
    QVERIFY(!ok->isEnabled());
    TypeInto(target.ServerBox(), QStringLiteral("two"));
    QVERIFY(ok->isEnabled());

    // A server without user name or integrated security is never ready.
    QVERIFY(ClickNode(source, QStringLiteral("[one]")));
    TypeInto(source.UserNameBox(), QString());
    QVERIFY(!source.ListButton()->isEnabled());
    QVERIFY(ClickNode(source, QStringLiteral("[Sales]"), QStringLiteral("[one]")));
    QVERIFY(!ok->isEnabled());
    QVERIFY(!source.ScriptButton()->isEnabled());
    QVERIFY(source.IntegratedSecurityBox()->isEnabled());
    ClickBox(source.IntegratedSecurityBox());
    QVERIFY(source.IntegratedSecurityBox()->isChecked());
    QVERIFY(!source.UserNameBox()->isEnabled());
    QVERIFY(!source.PasswordBox()->isEnabled());
    QVERIFY(ok->isEnabled());

    // A schema file side is ready once the named file exists, without any server.
    ClickBox(source.SchemaFileBox());
    QVERIFY(!source.Tree()->isEnabled() && source.BrowseButton()->isVisible());
    QVERIFY(!source.ScriptButton()->isEnabled());
    TypeInto(source.SchemaFileNameBox(), QDir(folder.path()).filePath(QStringLiteral("missing.sch")));
    ClickBox(target.SchemaFileBox());
    prompts->openFiles = {file};
    QTest::mouseClick(target.BrowseButton(), Qt::LeftButton);
    QCOMPARE(target.SchemaFileNameBox()->text(), file);
    QVERIFY(!ok->isEnabled());
    TypeInto(source.SchemaFileNameBox(), file);
    QVERIFY(!ok->isEnabled());  // the same file on both sides
    const QString other = QDir(folder.path()).filePath(QStringLiteral("other.sch"));
    QFile(other).open(QIODevice::WriteOnly);
    TypeInto(source.SchemaFileNameBox(), other);
    QVERIFY(ok->isEnabled());
    // A folder selected on a live side: not ready.
    ClickBox(target.SchemaFileBox());
    QVERIFY(ClickNode(target, QStringLiteral("New Folder")));
    QVERIFY(!ok->isEnabled());
  }

  void CutPasteMovesOnBothSidesAndADropOntoItselfIsRefused() {
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    Show(*dialog);
    TFrameDatabase& source = *dialog->SourceFrame();
    TFrameDatabase& target = *dialog->TargetFrame();
    QVERIFY(ClickNode(source, QStringLiteral("MS SQL Servers")));
    source.RunCommand(dbv::TCatalogueCommand::NewFolder);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const QStringList before = ChildTexts(TopItem(target));
    QCOMPARE(before, (QStringList{QStringLiteral("New Folder"), QStringLiteral("New Folder")}));

    // Cut the placeholder server, paste it onto the first folder: it moves on both sides.
    QVERIFY(ClickNode(source, QStringLiteral("Please select target Server")));
    QTest::keyClick(source.Tree(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(IsItalic(FindItem(source, QStringLiteral("Please select target Server"))));
    QVERIFY(!IsItalic(FindItem(target, QStringLiteral("Please select target Server"))));
    QVERIFY(ClickNode(source, QStringLiteral("MS SQL Servers")));
    source.Tree()->setCurrentIndex(Child(TopItem(source), 0));
    QTest::keyClick(source.Tree(), Qt::Key_V, Qt::ControlModifier);
    for (TFrameDatabase* frame : {&source, &target}) {
      const QModelIndex root = TopItem(*frame);
      QCOMPARE(ChildTexts(Child(root, 0)), QStringList{QStringLiteral("Please select target Server")});
      QCOMPARE(ChildTexts(Child(root, 1)), QStringList{QStringLiteral("Please select source Server")});
    }
    // After a move there is nothing to paste until the next cut or copy.
    QVERIFY(!source.Side().IsCommandEnabled(dbv::TCatalogueCommand::Paste));

    // A folder dropped onto itself, or into its own child, and the root dragged: refused, nothing moves.
    auto* tree = &dialog->Catalogue().Tree();
    dbv::TCatalogueNode* folder = tree->NodeAt(1);
    QVERIFY(ClickNode(source, QStringLiteral("MS SQL Servers")));
    QVERIFY(!source.DropOn(tree->NodeAt(0), false));
    source.Side().Select(folder);
    QVERIFY(!source.DropOn(folder, false));
    QVERIFY(!source.DropOn(folder, true));
    QCOMPARE(ChildTexts(TopItem(target)), before);
    // A server is no drop target; a folder onto the other folder is (Ctrl: a copy).
    QVERIFY(!source.DropOn(folder->Children().front().get(), false));
    QVERIFY(source.DropOn(tree->NodeAt(3), true));
    QCOMPARE(ChildTexts(Child(TopItem(target), 1)),
             (QStringList{QStringLiteral("Please select source Server"), QStringLiteral("New Folder")}));
  }

  // Heading buttons sort descending, then ascending; the "Current" / "Last
  // used" buttons and the current row stay with their entries; deleting and
  // switching act on the entry shown in the row.
  void HistoryGridSortsAndActsOnTheEntryShown() {
    dbv::TConnections history;
    history.AddConnection(Entry(45000.5, "beta", "t1", true, {}));
    history.AddConnection(Entry(45200.25, "Alpha", "t2", false, {dbv::TCompareOption::coCollate}));
    history.AddConnection(Entry(45100.0, "gamma", "t3", true, {}));
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    dialog->SetHistory(&history);
    dialog->ShowHistoryPage(true);
    Show(*dialog);
    dbv::app::TStringGridObj& grid = *dialog->HistoryGrid();
    // In the history's order, times displayed as the user reads them.
    QCOMPARE(Column(grid, THistoryModel::colTime),
             (QStringList{QStringLiteral("15.Mar.2023 12:00:00"), QStringLiteral("01.Oct.2023 06:00:00"),
                          QStringLiteral("23.Jun.2023")}));
    QVERIFY(dialog->OkButton()->isEnabled());
    grid.SetCurrentCell(2, 0);  // gamma

    ClickHeading(grid, THistoryModel::colSourceServer);
    QCOMPARE(Column(grid, THistoryModel::colSourceServer),
             (QStringList{QStringLiteral("[gamma]"), QStringLiteral("[beta]"), QStringLiteral("[Alpha]")}));
    QCOMPARE(grid.CurrentRow(), 0);
    ClickHeading(grid, THistoryModel::colSourceServer);
    QCOMPARE(Column(grid, THistoryModel::colSourceServer),
             (QStringList{QStringLiteral("[Alpha]"), QStringLiteral("[beta]"), QStringLiteral("[gamma]")}));
    QCOMPARE(grid.CurrentRow(), 2);
    // Another heading starts again descending: the time column by its number.
    ClickHeading(grid, THistoryModel::colTime);
    QCOMPARE(Column(grid, THistoryModel::colSourceServer),
             (QStringList{QStringLiteral("[Alpha]"), QStringLiteral("[gamma]"), QStringLiteral("[beta]")}));
    for (int row = 0; row < grid.RowCount(); ++row)
      QCOMPARE(ButtonsOf(grid, row)->State(), dialog->EntryOfRow(row)->SavedOptions->UseDefaults);
    QVERIFY(ButtonsOf(grid, RowOf(grid, QStringLiteral("[Alpha]")))->LastUsedButton()->isChecked());

    // Switching beta's row to "Last used" changes beta's entry and makes its row current.
    const int beta = RowOf(grid, QStringLiteral("[beta]"));
    QTest::mouseClick(ButtonsOf(grid, beta)->LastUsedButton(), Qt::LeftButton);
    QVERIFY(!history[0].SavedOptions->UseDefaults);
    QCOMPARE(grid.CurrentRow(), beta);

    // Del on gamma's row, confirmed, deletes gamma.
    grid.SetCurrentCell(RowOf(grid, QStringLiteral("[gamma]")), 0);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(prompts->questions, QStringList{QStringLiteral("Delete record ?")});
    QCOMPARE(history.Count(), std::size_t{2});
    QCOMPARE(history[0].Source->Name, std::string("[beta]"));
    QCOMPARE(history[1].Source->Name, std::string("[Alpha]"));
    QCOMPARE(Column(grid, THistoryModel::colSourceServer),
             (QStringList{QStringLiteral("[Alpha]"), QStringLiteral("[beta]")}));
  }

  // OK on a history row returns that pair; "Last used" brings its saved
  // options, "Current" keeps the default ones in force.
  void ChoosingAHistoryEntryReturnsThePairAndItsOptions() {
    for (bool lastUsed : {true, false}) {
      dbv::TConnections history;
      history.AddConnection(Entry(45000.5, "one", "two", true, {}));
      history.AddConnection(Entry(45001.5, "three", "four", !lastUsed, {dbv::TCompareOption::coFileGroupAware}));
      dbv::testing::FakeConnection sourceConnection;
      dbv::testing::FakeConnection targetConnection;
      TScriptedPrompts* prompts = nullptr;
      auto dialog = dbv::app::test::ScriptedDialog(prompts);
      dialog->SetConnections(dbv::app::test::Borrowed(sourceConnection), dbv::app::test::Borrowed(targetConnection));
      const dbv::ComparisonOptions defaults = dbv::DefaultComparisonOptions();
      dialog->SetOptions(defaults, defaults);
      dialog->SetHistory(&history);
      dialog->ShowHistoryPage(true);
      Show(*dialog);
      dbv::app::TStringGridObj& grid = *dialog->HistoryGrid();
      const QPoint cell = grid.CellRect(1, 1).center();
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
      QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
      QVERIFY(dbv::app::test::WaitIdle(*dialog));
      QCOMPARE(prompts->messages, QStringList{});
      QCOMPARE(dialog->result(), static_cast<int>(QDialog::Accepted));
      dbv::app::TDatabaseChoice choice;
      dialog->FillChoice(choice);
      QCOMPARE(choice.SourceServer->Name, std::string("[three]"));
      QCOMPARE(choice.TargetServer->Name, std::string("[four]"));
      QCOMPARE(choice.TargetServer->LastConnectedDB, std::string("[shop]"));
      QVERIFY(!choice.SourceIsSchemaFile && !choice.ScriptOneDatabase && !choice.CreateSchemaFile);
      QCOMPARE(choice.UseConnectionOptions, lastUsed);
      if (lastUsed) QVERIFY(choice.ConnectionOptions.CompareOptions == dbv::TCompareOptions{dbv::TCompareOption::coFileGroupAware});
      QVERIFY(choice.DefaultOptions.CompareOptions == defaults.CompareOptions);
      // Both connections were opened on the chosen databases.
      QVERIFY(sourceConnection.ConnectionString().find("three") != std::string::npos);
      QVERIFY(targetConnection.ConnectionString().find("four") != std::string::npos);
    }
  }

  // A pair compared before, chosen again on the manager page, brings the
  // options last used with it for the window's switch; the defaults stay in
  // force. A new pair keeps the window's connection options.
  void APairChosenAgainOnTheServersPageBringsItsLastOptions() {
    for (bool known : {true, false}) {
      dbv::app::test::ClearSettings();  // the first dialog stored its catalogue
      dbv::TConnections history;
      history.AddConnection(Entry(45000.5, "one", known ? "two" : "three", false, {dbv::TCompareOption::coCollate}));
      dbv::testing::FakeConnection sourceConnection;
      dbv::testing::FakeConnection targetConnection;
      TScriptedPrompts* prompts = nullptr;
      auto dialog = dbv::app::test::ScriptedDialog(prompts);
      dialog->SetConnections(dbv::app::test::Borrowed(sourceConnection), dbv::app::test::Borrowed(targetConnection));
      dbv::ComparisonOptions windows = dbv::DefaultComparisonOptions();
      windows.CompareOptions = {dbv::TCompareOption::coIgnoreCase};
      dialog->SetOptions(dbv::DefaultComparisonOptions(), windows);
      dialog->SetHistory(&history);
      dialog->ShowHistoryPage(false);
      Show(*dialog);
      TFrameDatabase& source = *dialog->SourceFrame();
      TFrameDatabase& target = *dialog->TargetFrame();
      QVERIFY(dbv::app::test::SetUpServer(source, QStringLiteral("Please select source Server"), QStringLiteral("one"),
                                          QStringLiteral("sa"), QString()));
      QVERIFY(dbv::app::test::SetUpServer(target, QStringLiteral("Please select target Server"), QStringLiteral("two"),
                                          QStringLiteral("sa"), QString()));
      AddDatabases(source, target, {"shop"});
      QVERIFY(ClickNode(target, QStringLiteral("[two]")));
      AddDatabases(target, source, {"shop"});
      QVERIFY(ClickNode(source, QStringLiteral("[shop]"), QStringLiteral("[one]")));
      QVERIFY(ClickNode(target, QStringLiteral("[shop]"), QStringLiteral("[two]")));
      QVERIFY(dialog->OkButton()->isEnabled());
      QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
      QVERIFY(dbv::app::test::WaitIdle(*dialog));
      QCOMPARE(dialog->result(), static_cast<int>(QDialog::Accepted));
      dbv::app::TDatabaseChoice choice;
      dialog->FillChoice(choice);
      QCOMPARE(Q(choice.TargetServer->Name), QStringLiteral("[two]"));
      QVERIFY(!choice.UseConnectionOptions);
      const dbv::TCompareOptions expected =
          known ? dbv::TCompareOptions{dbv::TCompareOption::coCollate} : dbv::TCompareOptions{dbv::TCompareOption::coIgnoreCase};
      QVERIFY(choice.ConnectionOptions.CompareOptions == expected);
    }
  }

  // Editing an entry's options from the history: a "Last used" row keeps
  // the edited options with the entry (the dialog titled as this
  // connection's); a "Current" row follows the default options and stores
  // nothing, neither in the entry nor in the defaults the dialog hands back.
  void EditingAnEntrysOptionsStoresThemOnlyForLastUsed() {
    for (bool current : {false, true}) {
      dbv::TConnections history;
      history.AddConnection(Entry(45000.5, "one", "two", current, {dbv::TCompareOption::coCollate}));
      TScriptedPrompts* prompts = nullptr;
      auto dialog = dbv::app::test::ScriptedDialog(prompts);
      const dbv::ComparisonOptions defaults = dbv::DefaultComparisonOptions();
      dialog->SetOptions(defaults, defaults);
      dialog->SetHistory(&history);
      dialog->ShowHistoryPage(true);
      QString caption;
      prompts->onDialog = [&caption](QDialog& shown) {
        auto& options = static_cast<dbv::app::TFormOptions&>(shown);
        caption = options.windowTitle();
        options.Control(dbv::TCompareOption::coIgnoreComments)->setChecked(true);
        return static_cast<int>(QDialog::Accepted);
      };
      dialog->EditEntryOptions();
      const dbv::TCompareOptions& stored = history[0].SavedOptions->Options.CompareOptions;
      if (current) {
        QVERIFY2(!caption.contains(QStringLiteral("connection")), qPrintable(caption));
        QVERIFY(stored == dbv::TCompareOptions{dbv::TCompareOption::coCollate});
      } else {
        QVERIFY2(caption.contains(QStringLiteral("connection")), qPrintable(caption));
        QVERIFY(stored.Contains(dbv::TCompareOption::coIgnoreComments));
        QVERIFY(dialog->ConnectionOptions().CompareOptions.Contains(dbv::TCompareOption::coIgnoreComments));
      }
      QVERIFY(dialog->DefaultOptions() == defaults);
      dbv::app::TDatabaseChoice choice;
      dialog->FillChoice(choice);
      QVERIFY(choice.DefaultOptions == defaults);
    }
  }

  void AHistoryFileWithAWrongFirstLineKeepsTheHistory() {
    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("wrong.txt"));
    dbv::WriteListFile(file.toStdString(), {"DB Veltrix 2.0 Connection List", "End of List"});
    dbv::TConnections history;
    history.AddConnection(Entry(45000.5, "one", "two", true, {}));
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    dialog->SetHistory(&history);
    prompts->openFiles = {file};
    dialog->LoadHistoryFile();
    QCOMPARE(prompts->messages, QStringList{QStringLiteral("List is not DB Veltrix 2.0 History List!")});
    QCOMPARE(history.Count(), std::size_t{1});
    QCOMPARE(dialog->HistoryGrid()->RowCount(), 1);
    QCOMPARE(dialog->HistoryGrid()->CellText(0, THistoryModel::colSourceServer), QStringLiteral("[one]"));
  }

  // A catalogue and a history written by hand are read and written back
  // unchanged (a saved password in another random letter case).
  void ImportThenExportGivesTheSameFiles() {
    QTemporaryDir folder;
    const std::string password = dbv::EncodePassword("[db,1433]", "s3cret", dbv::PasswordKeyText());
    const Lines catalogue = {"DB Veltrix 2.0 Connection List",
                             "ClassName=TRootInfo", "Name=MS SQL Servers", "Expanded=True", "Parent=-1", "AbsoluteIndex=0",
                             "ClassName=TFolderInfo", "Name=Production", "Expanded=True", "Parent=0", "AbsoluteIndex=1",
                             "ClassName=TServerInfo", "Name=[db,1433]", "Expanded=False", "Parent=1", "AbsoluteIndex=2",
                             "LastConnectedDB=[Sales]", "IntegratedSecurity=False", "UserName=sa", "SavePassword=True",
                             "Password=" + password, "TdsVersion=7.0",
                             "ClassName=TFolderInfo", "Name=Old", "Expanded=False", "Parent=0", "AbsoluteIndex=3",
                             "ClassName=TServerInfo", "Name=[legacy]", "Expanded=False", "Parent=3", "AbsoluteIndex=4",
                             "IntegratedSecurity=True", "SavePassword=False",
                             "End of List"};
    const Lines historyLines = {"DB Veltrix 2.0 History List",
                                "ClassName=TLastConnectedInfo", "Name=", "ConnectedTime=45000.5",
                                "ClassName=TServerInfo", "Name=[db,1433]", "LastConnectedDB=[Sales]",
                                "IntegratedSecurity=False", "UserName=sa", "SavePassword=False",
                                "ClassName=TServerInfo", "Name=/data/old.sch", "IntegratedSecurity=False", "SavePassword=False",
                                "ClassName=TSavedCompareOptions", "CompareOptions=1000000000",
                                "ScriptOptions=10000000000000000000000000001", "EncryptOptions=0100", "UseDefaults=False",
                                "End of List"};
    Lines historyExpected = historyLines;
    historyExpected.erase(historyExpected.begin() + 2);  // an empty name writes no line
    const QString catalogueFile = QDir(folder.path()).filePath(QStringLiteral("catalogue.txt"));
    const QString historyFile = QDir(folder.path()).filePath(QStringLiteral("history.txt"));
    dbv::WriteListFile(catalogueFile.toStdString(), catalogue);
    dbv::WriteListFile(historyFile.toStdString(), historyLines);

    dbv::TConnections history;
    TScriptedPrompts* prompts = nullptr;
    auto dialog = dbv::app::test::ScriptedDialog(prompts);
    dialog->SetHistory(&history);
    prompts->openFiles = {catalogueFile, historyFile};
    dialog->LoadCatalogueFile();
    dialog->LoadHistoryFile();
    QVERIFY(prompts->messages.isEmpty());
    // Both sides show the loaded catalogue with its expansion.
    for (TFrameDatabase* frame : {dialog->SourceFrame(), dialog->TargetFrame()}) {
      QVERIFY(frame->Tree()->isExpanded(FindItem(*frame, QStringLiteral("Production"))));
      QVERIFY(!frame->Tree()->isExpanded(FindItem(*frame, QStringLiteral("Old"))));
    }
    QCOMPARE(dialog->HistoryGrid()->RowCount(), 1);

    const QString catalogueOut = QDir(folder.path()).filePath(QStringLiteral("catalogue-out.txt"));
    const QString historyOut = QDir(folder.path()).filePath(QStringLiteral("history-out.txt"));
    prompts->saveFiles = {catalogueOut, historyOut};
    dialog->SaveCatalogueFile();
    dialog->SaveHistoryFile();
    Lines written = dbv::ReadListFile(catalogueOut.toStdString());
    QCOMPARE(written.size(), catalogue.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (catalogue[i].rfind("Password=", 0) == 0)
        QCOMPARE(QString::fromStdString(written[i]).toLower(), QString::fromStdString(catalogue[i]).toLower());
      else
        QCOMPARE(Q(written[i]), Q(catalogue[i]));
    }
    QFile raw(historyOut);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains("End of List\r\n"));
    const Lines historyWritten = dbv::ReadListFile(historyOut.toStdString());
    QCOMPARE(historyWritten.size(), historyExpected.size());
    for (std::size_t i = 0; i < historyWritten.size(); ++i) QCOMPARE(Q(historyWritten[i]), Q(historyExpected[i]));
  }

  // The catalogue, the page shown and the position live in the settings
  // between dialogs; a password is written there only encoded, and only with
  // "save password".
  void TheCatalogueIsStoredWithPasswordsOnlyWhenSaved() {
    for (bool save : {true, false}) {
      dbv::app::test::ClearSettings();
      {
        TScriptedPrompts* prompts = nullptr;
        auto dialog = dbv::app::test::ScriptedDialog(prompts);
        Show(*dialog);
        TFrameDatabase& source = *dialog->SourceFrame();
        QVERIFY(dbv::app::test::SetUpServer(source, QStringLiteral("Please select source Server"),
                                            QStringLiteral("vault"), QStringLiteral("sa"), QStringLiteral("Pa55-w0rd")));
        // A new server saves no password until asked to.
        QVERIFY(!source.SavePasswordBox()->isChecked());
        if (save) ClickBox(source.SavePasswordBox());
        dialog->ShowHistoryPage(true);
        dialog->move(QPoint(123, 77));
        dialog->reject();
      }
      QFile file(dbv::app::OpenSettings()->fileName());
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray text = file.readAll();
      QVERIFY(!text.contains("Pa55-w0rd"));
      QCOMPARE(text.contains("\"Password="), save);
      TScriptedPrompts* prompts = nullptr;
      auto again = dbv::app::test::ScriptedDialog(prompts);
      QVERIFY(again->HistoryPageShown());
      QCOMPARE(again->pos(), QPoint(123, 77));
      again->ShowHistoryPage(false);
      Show(*again);
      QVERIFY(ClickNode(*again->SourceFrame(), QStringLiteral("[vault]")));
      QCOMPARE(again->SourceFrame()->SavePasswordBox()->isChecked(), save);
      QCOMPARE(again->SourceFrame()->PasswordBox()->text(), save ? QStringLiteral("Pa55-w0rd") : QString());
      QCOMPARE(again->SourceFrame()->UserNameBox()->text(), QStringLiteral("sa"));
    }
  }
};

}  // namespace

DBV_APP_TEST(SelectionDialogTest);
#include "selection_dialog_test.moc"
