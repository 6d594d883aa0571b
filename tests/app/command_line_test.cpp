// The windowed program's command line and the chooser it installs: two
// sides compared at once, a live side's password asked in a dialog, later
// choices asked of the usual chooser; and the schema-file chooser.
#include <QDir>
#include <QTest>

#include "app/app_test.h"
#include "connections/history.h"
#include "differences_fixture.h"
#include "main_window_fixture.h"
#include "selection/preset_chooser.h"
#include "selection/schema_file_chooser.h"
#include "shell/command_line.h"

namespace {

using dbv::app::TCommandLine;
using dbv::app::TDatabaseChoice;
using dbv::app::TPresetChooser;

// Stands in for the file dialog: each AskFile records the caption it was shown and hands out the
// next queued answer, or an empty string once the queue is used up, which the last step of the
// schema-file test relies on to make Choose fail.
class TAnsweringFileChooser : public dbv::app::TSchemaFileChooser {
 public:
  QStringList answers;
  QStringList captions;

 protected:
  QString AskFile(QWidget*, const QString& caption) override {
    captions << caption;
    return answers.isEmpty() ? QString() : answers.takeFirst();
  }
};

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dbv::app::test::ClearSettings(); }

  // Table-driven: every case is parsed with a program name put in front, as argv[0] would be; a
  // rejected line is checked only for a fragment of its message, an accepted one for its source,
  // target and script flag.
  void LinesAndTheirMeaning() {
    struct Case {
      QStringList arguments;
      bool valid;
      QString source, target;
      bool script;
      QString error;  // a part of the message
    };
    const QList<Case> cases = {
        {{}, true, {}, {}, false, {}},
        {{"a.sch", "b.sch"}, true, "a.sch", "b.sch", false, {}},
        {{"--script", "a.sch", "mssql://sa@db1:1433/shop"}, true, "a.sch", "mssql://sa@db1:1433/shop", true, {}},
        {{"a.sch"}, false, {}, {}, false, "both SOURCE and TARGET"},
        {{"a.sch", "b.sch", "c.sch"}, false, {}, {}, false, "both SOURCE and TARGET"},
        {{"--script"}, false, {}, {}, false, "--script needs SOURCE and TARGET"},
        {{"a.sch", "mssql://sa@db1"}, false, {}, {}, false, "names no database"},
        {{"a.sch", "mssql://db1/shop"}, false, {}, {}, false, "no user name"},
        {{"a.sch", "mssql://sa:pw@db1/shop"}, false, {}, {}, false, "never taken on the command line"},
        {{"--frobnicate", "a.sch", "b.sch"}, false, {}, {}, false, "frobnicate"},
    };
    // Only the first failing case is reported, because QVERIFY2 and QCOMPARE return from the slot;
    // the joined arguments in the message tell which case it was.
    for (const Case& c : cases) {
      QString error;
      const std::optional<TCommandLine> line =
          dbv::app::ParseCommandLine(QStringList{"dbveltrix"} + c.arguments, error);
      const QString context = c.arguments.join(' ');
      QVERIFY2(line.has_value() == c.valid, qPrintable(context + ": " + error));
      if (!c.valid) {
        QVERIFY2(error.contains(c.error), qPrintable(context + ": " + error));
        continue;
      }
      QCOMPARE(line->Source, c.source);
      QCOMPARE(line->Target, c.target);
      QCOMPARE(line->BuildScript, c.script);
    }
  }

  // The first Choose is answered from the two sides given to the preset chooser, with no dialog
  // but the password callback; the second goes to the next chooser.
  void TheGivenSidesAreChosenOnceThenTheNextChooserAsks() {
    auto next = std::make_unique<dbv::app::test::TQueuedChooser>();
    dbv::app::test::TQueuedChooser* queued = next.get();
    QStringList logins;
    // The target URL's parts are checked below: host and port become "db1,1500", "Sales%20DB"
    // becomes the bracketed "[Sales DB]", and tds=7.0 becomes tv70.
    TPresetChooser chooser(QStringLiteral("build/v2.sch"), QStringLiteral("mssql://sa@db1:1500/Sales%20DB?tds=7.0"),
                           std::move(next), [&logins](QWidget*, const QString& login) -> std::optional<QString> {
                             logins << login;
                             return QStringLiteral("s3cret");
                           });
    dbv::app::TChooserContext context;
    context.DefaultOptions.CompareOptions = {dbv::TCompareOption::coCollate};
    TDatabaseChoice choice;
    QVERIFY(chooser.Choose(context, choice));
    QVERIFY(choice.SourceIsSchemaFile && !choice.TargetIsSchemaFile);
    // A relative schema path is made absolute against the current folder, and that path is also
    // the source server's name.
    QCOMPARE(QString::fromStdString(choice.SourceSchemaFileName), QDir::current().absoluteFilePath("build/v2.sch"));
    QCOMPARE(choice.SourceServer->Name, choice.SourceSchemaFileName);
    QCOMPARE(choice.TargetServer->Name, std::string("db1,1500"));
    QCOMPARE(choice.TargetServer->LastConnectedDB, std::string("[Sales DB]"));
    QCOMPARE(choice.TargetServer->UserName, std::string("sa"));
    QCOMPARE(choice.TargetServer->Password, std::string("s3cret"));
    // A password typed in the dialog is used for this choice only and is not kept for saving.
    QVERIFY(!choice.TargetServer->SavePassword);
    QVERIFY(choice.TargetTdsVersion == dbv::TTdsVersion::tv70);
    QVERIFY(choice.DefaultOptions == context.DefaultOptions);
    // The callback is asked once, for the live side only, with "user@server" built from the URL.
    QCOMPARE(logins, QStringList{"sa@db1,1500"});

    TDatabaseChoice later;
    // With nothing queued the next chooser refuses; its single call shows the preset sides are not
    // offered a second time.
    QVERIFY(!chooser.Choose(context, later));
    QCOMPARE(queued->calls, 1);
  }

  // A password dialog cancelled (nullopt) cancels the whole choice; with integrated=1 the callback
  // must never run, since qFatal would end the whole test program.
  void ACancelledPasswordCancelsTheChoice() {
    TPresetChooser chooser(QStringLiteral("mssql://sa@db1/shop"), QStringLiteral("b.sch"), nullptr,
                           [](QWidget*, const QString&) -> std::optional<QString> { return std::nullopt; });
    TDatabaseChoice choice;
    QVERIFY(!chooser.Choose({}, choice));
    TPresetChooser integrated(QStringLiteral("mssql://db1/shop?integrated=1"), QStringLiteral("b.sch"), nullptr,
                              [](QWidget*, const QString&) -> std::optional<QString> {
                                qFatal("no password is asked with integrated security");
                              });
    TDatabaseChoice trusted;
    QVERIFY(integrated.Choose({}, trusted));
    QVERIFY(trusted.SourceServer->IntegratedSecurity);
  }

  // Applying a parsed --script line makes the first connect compare both schema files and end with
  // the script shown in front; a later connect falls back to the window's own chooser, whose call
  // count of one proves it was asked.
  void TheCommandLineComparesAtStartAndBuildsTheScript() {
    dbv::app::test::TTestMainForm window;
    const QStringList arguments = {"dbveltrix", "--script",
                                   QString::fromStdString(dbv::app::test::ExampleSchemaFile("shop-v2")),
                                   QString::fromStdString(dbv::app::test::ExampleSchemaFile("shop-v1"))};
    QString error;
    const std::optional<TCommandLine> line = dbv::app::ParseCommandLine(arguments, error);
    QVERIFY2(line.has_value(), qPrintable(error));
    dbv::app::ApplyCommandLine(window, *line);
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(window.State(), dbv::app::TWindowState::ScriptShown);
    QVERIFY(window.ExecutionViewInFront());
    // The next connect asks the chooser the window had.
    window.ConnectAndCompare();
    QCOMPARE(window.Chooser().calls, 1);
  }

  // The source caption is asked before the target caption; a pair already in the history brings
  // its saved compare options into ConnectionOptions.
  void TheSchemaFileChooserAsksForSourceThenTarget() {
    TAnsweringFileChooser chooser;
    dbv::TConnections history;
    auto known = std::make_unique<dbv::TConnection>();
    known->Source->Name = "/data/v2.sch";
    known->Target->Name = "/data/v1.sch";
    known->SavedOptions->Options.CompareOptions = {dbv::TCompareOption::coIgnoreComments};
    history.AddConnection(std::move(known));
    dbv::app::TChooserContext context;
    context.History = &history;
    chooser.answers = QStringList{"/data/v2.sch", "/data/v1.sch"};
    TDatabaseChoice choice;
    QVERIFY(chooser.Choose(context, choice));
    QCOMPARE(chooser.captions, (QStringList{"Source schema file", "Target schema file"}));
    QVERIFY(choice.SourceIsSchemaFile && choice.TargetIsSchemaFile);
    QCOMPARE(choice.TargetSchemaFileName, std::string("/data/v1.sch"));
    // The pair was compared before: its last options come along.
    QVERIFY(choice.ConnectionOptions.CompareOptions == dbv::TCompareOptions{dbv::TCompareOption::coIgnoreComments});

    // A single answer leaves the target question with an empty file, and the choice is cancelled.
    chooser.answers = QStringList{"/data/v2.sch"};
    TDatabaseChoice cancelled;
    QVERIFY(!chooser.Choose(context, cancelled));
  }
};

}  // namespace

// The name CommandLineTest is what the runner matches a class name or pattern against.
DBV_APP_TEST(CommandLineTest);

#include "command_line_test.moc"
