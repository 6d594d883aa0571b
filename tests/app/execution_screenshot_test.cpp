// Pictures of the execution view and the script dialogs for the
// documentation: the built example script run to a breakpoint and stepped
// once (breakpoints and the current batch), an error inside the
// transaction (the question, then the error pane), the new-fields dialog
// with proposals, and find and replace over the script. Written only when
// DBV_SCREENSHOTS_DIR names a folder (scripts/screenshots).
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/app_test.h"
#include "dialogs/form_find.h"
#include "dialogs/form_new_fields.h"
#include "dialogs/form_options.h"
#include "execution/frame_sql_step_by_step.h"
#include "main_window_fixture.h"
#include "screenshot_support.h"
#include "tds_fixture.h"

namespace {

using dbv::app::TFrameSQLStepByStep;
using dbv::app::test::Ok;
using dbv::app::test::TServer;
using dbv::app::test::TTestMainForm;

// The caret on the first line of the index-th batch.
void CaretOnBatch(TFrameSQLStepByStep& view, std::size_t index) {
  view.Editor()->setCursorPosition(view.Document().BatchMarks[index]->Line - 1, 0);
}

const dbv::Lines kInvoiceScript = {
    "if (@@trancount = 0) begin transaction",
    "go",
    "",
    "create table [dbo].[Invoices] (",
    "  [InvoiceID] int not null,",
    "  [Total] money null",
    ")",
    "go",
    "",
    "alter table [dbo].[Invoices] add [Paid] bit not null default 0",
    "alter table [dbo].[Invoices] add [Due] datetim null",
    "go",
    "",
    "while (@@trancount > 0) commit",
    "go",
};

class ExecutionScreenshots : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    if (dbv::app::test::ScreenshotFolder().isEmpty()) QSKIP("DBV_SCREENSHOTS_DIR is not set");
    dbv::app::test::ClearSettings();
    folder_ = QDir::currentPath();
  }
  void cleanup() { QDir::setCurrent(folder_); }

  // The example script run to the breakpoint on its third batch and stepped
  // once; a disabled breakpoint further down.
  void ScriptWithBreakpoints() {
    TTestMainForm window(dbv::app::test::ExampleLiveConnections());
    dbv::app::test::ShowLiveScript(window);
    if (QTest::currentTestFailed()) return;
    TFrameSQLStepByStep& view = *window.ExecutionView();
    TServer server;
    nlohmann::json batches = nlohmann::json::array();
    for (const std::string& text : dbv::app::test::SplitAtGo(window.CurrentComparator()->SyncScript))
      batches.push_back(Ok(text));
    START_SERVER(server, batches);
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    QVERIFY(view.Document().BatchMarks.size() > 8);
    CaretOnBatch(view, 2);
    view.ToggleBreakpointAtCaret();
    CaretOnBatch(view, 6);
    view.ToggleBreakpointAtCaret();
    view.FlipBreakpointAtCaret();
    view.Run();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    view.Step();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    view.GoToCurrentBatch();
    QTest::qWait(50);
    QVERIFY(dbv::app::test::SavePicture(window.grab(), "run-breakpoints.png"));
  }

  // An error in a batch inside the transaction: the question whether to
  // roll back, and the view after the answer No, with the error line and
  // the error pane.
  void ErrorInsideTheTransaction() {
    const std::vector<std::string> texts = dbv::app::test::SplitAtGo(kInvoiceScript);
    TServer server;
    START_SERVER(server, (nlohmann::json{Ok(texts[0]), Ok(texts[1]),
                                         dbv::app::test::Fails(texts[2], 2, "Column or parameter #4: Cannot find data type datetim."),
                                         Ok(texts[3])}));
    TTestMainForm window(dbv::app::test::ExampleLiveConnections());
    dbv::app::test::ShowLiveScript(window);
    if (QTest::currentTestFailed()) return;
    bool asked = false;
    bool checked = false;
    window.onDialog = [&window, &asked, &checked](QDialog& dialog) {
      // The script typed in does not make the target equal to the source:
      // its check asks first.
      if (dbv::app::test::IsScriptCheck(dialog)) {
        dbv::app::test::Settle(dialog);
        checked = dbv::app::test::SavePicture(dbv::app::test::WithDialogOver(window, dialog), "script-check.png");
        dialog.hide();
        return int(QDialog::Accepted);
      }
      auto* box = qobject_cast<QMessageBox*>(&dialog);
      if (box == nullptr || box->icon() != QMessageBox::Question) return int(QMessageBox::Ok);
      dbv::app::test::Settle(*box);
      asked = dbv::app::test::SavePicture(dbv::app::test::WithDialogOver(window, *box), "run-error-question.png");
      box->hide();
      return int(QMessageBox::No);
    };
    TFrameSQLStepByStep& view = *window.ExecutionView();
    view.SetText(kInvoiceScript);
    view.SetCaption(QStringLiteral("Script"));
    view.TextChanged();
    view.SetModified(false);
    view.Reset();
    view.SetTargetConnection(dbv::app::test::Borrowed(server.Connection()));
    view.Run();
    QVERIFY(dbv::app::test::WaitForExecution(view));
    QVERIFY(checked);
    QVERIFY(asked);
    QVERIFY(view.ErrorPane()->isVisible());
    QTest::qWait(50);
    QVERIFY(dbv::app::test::SavePicture(window.grab(), "run-error.png"));
  }

  // New columns without values stop the build: the dialog with proposals
  // for all but one row, which still needs a value.
  void NewFieldsWithProposals() {
    dbv::testing::FxSchema source = dbv::testing::SampleSchema("8.00.194", 80);
    for (dbv::testing::FxTable& table : source.tables) {
      if (table.owner == "bob" && table.name == "Customers") table.columns.push_back({"Rank", "int", 4, 0, 0, false});
      if (table.name == "Orders") table.columns.push_back({"BatchGuid", "uniqueidentifier", 16, 0, 0, false});
      if (table.owner == "dbo" && table.name == "Customers") table.columns.push_back({"Points", "smallint", 2, 0, 0, false});
    }
    std::vector<std::unique_ptr<dbv::TDbConnection>> connections;
    connections.push_back(dbv::app::test::ServingConnection(source));
    connections.push_back(dbv::app::test::ServingConnection(dbv::testing::SampleSchema("8.00.194", 80)));
    TTestMainForm window(std::move(connections));
    window.resize(dbv::app::test::kWindowSize);
    window.Chooser().Add(dbv::app::test::LiveChoice());
    dbv::app::test::Settle(window);
    QTRY_VERIFY_WITH_TIMEOUT(window.State() == dbv::app::TWindowState::Compared, 30000);
    bool pictured = false;
    window.onDialog = [&window, &pictured](QDialog& dialog) {
      if (auto* options = dynamic_cast<dbv::app::TFormOptions*>(&dialog))
        options->Control(dbv::TScriptOption::soDropNonExistingTables)->setChecked(true);
      if (auto* fields = dynamic_cast<dbv::app::TFormNewFields*>(&dialog)) {
        dbv::app::test::Settle(*fields);
        fields->ProposeAllButton()->click();
        fields->SetRecomended(fields->Grid()->rowCount() - 1);  // takes the last proposal away again
        fields->SelectRow(0);
        QTest::qWait(50);
        pictured = dbv::app::test::SavePicture(dbv::app::test::WithDialogOver(window, *fields), "new-fields.png");
      }
      return int(QDialog::Accepted);
    };
    window.ActionOptionsExecute();
    window.BuildScript();
    QVERIFY(pictured);
  }

  // Replacing a name in the built example script: the next occurrence is
  // selected under the dialog.
  void FindAndReplace() {
    TTestMainForm window;
    dbv::app::test::ShowCompared(window);
    if (QTest::currentTestFailed()) return;
    window.BuildScript();
    window.ExecutionView()->Editor()->setCursorPosition(0, 0);
    window.Action(dbv::app::TCommand::Replace)->trigger();
    dbv::app::TFormFind& dialog = *window.FindDialog();
    dialog.FindText()->setText(QStringLiteral("[dbo].[Orders]"));
    dialog.ReplaceText()->setText(QStringLiteral("[dbo].[SalesOrders]"));
    dialog.FindNext();
    dialog.SetMode(dbv::app::TFormFind::mReplace);
    dbv::app::test::Settle(dialog);
    QVERIFY(dbv::app::test::SavePicture(dbv::app::test::WithDialogOver(window, dialog), "find-replace.png"));
  }

 private:
  QString folder_;
};

}  // namespace

DBV_APP_TEST(ExecutionScreenshots);

#include "execution_screenshot_test.moc"
