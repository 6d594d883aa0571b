// The option records of the main window: what the options dialog changes,
// when the window compares again, the option-set switch of the tool bar,
// the history entry, and the settings kept between runs.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

#include <filesystem>

#include "app/app_test.h"
#include "dialogs/form_options.h"
#include "differences/frame_text_compare.h"
#include "differences_fixture.h"
#include "main_window_fixture.h"
#include "shell/misc_storage.h"

namespace {

using dbv::ComparisonOptions;
using dbv::TCompareOption;
using dbv::TEncryptOption;
using dbv::TScriptOption;
using dbv::app::TFormOptions;
using dbv::app::test::ExampleSchemaFile;
using dbv::app::test::TTestMainForm;

// Source is the shop-v2 example schema file, target shop-v1.
dbv::app::TDatabaseChoice ExampleChoice() {
  return dbv::app::test::SchemaFileChoice(ExampleSchemaFile("shop-v2"), ExampleSchemaFile("shop-v1"));
}

// An options dialog answer: apply `change` to the dialog, then OK.
std::function<int(QDialog&)> Ok(std::function<void(TFormOptions&)> change) {
  // `change` is copied into the lambda, so it outlives this call; the reference dynamic_cast
  // throws std::bad_cast if some other dialog comes up, which fails the test.
  return [change](QDialog& dialog) {
    change(dynamic_cast<TFormOptions&>(dialog));
    return int(QDialog::Accepted);
  };
}

// Assumes the history holds an entry; after a single comparison, index 0 is that comparison's
// entry.
const dbv::TConnection& OnlyEntry(const TTestMainForm& window) { return window.HistoryList()[0]; }

class MainWindowOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test starts from an empty settings file, so options and history left by earlier windows
  // cannot leak in.
  void init() { dbv::app::test::ClearSettings(); }

  void ScriptOptionsAloneAreStoredWithoutComparingAgain() {
    TTestMainForm window;
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(window.showDifferencesCalls, 1);

    // Only a script option changes: no second ShowDifferences, yet both the active options and the
    // history entry's saved options take the change.
    window.onDialog = Ok([](TFormOptions& d) { d.Control(TScriptOption::soScriptTables)->setChecked(false); });
    window.ActionOptionsExecute();
    QCOMPARE(window.showDifferencesCalls, 1);
    QVERIFY(!window.ActiveOptions().ScriptOptions.Contains(TScriptOption::soScriptTables));
    QVERIFY(OnlyEntry(window).SavedOptions->Options == window.ActiveOptions());

    // A comparison option compares again at once, with the new options.
    window.onDialog = Ok([](TFormOptions& d) { d.Control(TCompareOption::coIgnoreComments)->setChecked(true); });
    window.ActionOptionsExecute();
    QCOMPARE(window.showDifferencesCalls, 2);
    // comparedWith.back() holds the options of the latest ShowDifferences, so this proves the
    // recomparison used the new option.
    QVERIFY(window.comparedWith.back().CompareOptions.Contains(TCompareOption::coIgnoreComments));
    QVERIFY(OnlyEntry(window).SavedOptions->Options.CompareOptions.Contains(TCompareOption::coIgnoreComments));

    // So does an encryption option.
    window.onDialog = Ok([](TFormOptions& d) { d.Control(TEncryptOption::eoViews)->setChecked(true); });
    window.ActionOptionsExecute();
    QCOMPARE(window.showDifferencesCalls, 3);

    // Cancel changes and stores nothing.
    const ComparisonOptions before = window.ActiveOptions();
    // A control is changed, then the dialog is rejected: the change must not reach ActiveOptions.
    window.onDialog = [](QDialog& dialog) {
      dynamic_cast<TFormOptions&>(dialog).Control(TCompareOption::coIgnoreCase)->setChecked(false);
      return int(QDialog::Rejected);
    };
    window.ActionOptionsExecute();
    QVERIFY(window.ActiveOptions() == before);
    QCOMPARE(window.showDifferencesCalls, 3);
  }

  void WithoutAComparisonOptionsAreOnlyRecorded() {
    TTestMainForm window;
    // With no comparison loaded, the change reaches ActiveOptions, but nothing is compared and no
    // history entry is created.
    window.onDialog = Ok([](TFormOptions& d) { d.Control(TCompareOption::coIgnoreCase)->setChecked(false); });
    window.ActionOptionsExecute();
    QVERIFY(!window.ActiveOptions().CompareOptions.Contains(TCompareOption::coIgnoreCase));
    QCOMPARE(window.showDifferencesCalls, 0);
    QCOMPARE(window.HistoryList().Count(), std::size_t{0});
  }

  void TheOptionSetSwitchComparesAgainWhenAComparisonIsShown() {
    TTestMainForm window;
    // Not compared yet: the switch only records the choice.
    QTest::mouseClick(window.OptionSetButton(true), Qt::LeftButton);
    QVERIFY(window.UsingConnectionOptions());
    QCOMPARE(window.showDifferencesCalls, 0);
    QTest::mouseClick(window.OptionSetButton(false), Qt::LeftButton);
    QVERIFY(!window.UsingConnectionOptions());

    dbv::app::TDatabaseChoice choice = ExampleChoice();
    // The choice carries its own connection options with coIgnoreComments; the first comparison
    // still uses the window's options, which lack it.
    choice.ConnectionOptions.CompareOptions.Include(TCompareOption::coIgnoreComments);
    window.Chooser().Add(std::move(choice));
    QVERIFY(window.ConnectAndWait());
    QCOMPARE(window.showDifferencesCalls, 1);
    QVERIFY(!window.comparedWith.back().CompareOptions.Contains(TCompareOption::coIgnoreComments));

    // With a comparison shown, switching to the connection's set compares again with that set and
    // stores it in the history entry.
    QTest::mouseClick(window.OptionSetButton(true), Qt::LeftButton);
    QVERIFY(window.UsingConnectionOptions());
    // The two buttons act as one switch: exactly one of them is checked.
    QVERIFY(window.OptionSetButton(true)->isChecked() && !window.OptionSetButton(false)->isChecked());
    QCOMPARE(window.showDifferencesCalls, 2);
    QVERIFY(window.comparedWith.back().CompareOptions.Contains(TCompareOption::coIgnoreComments));
    QVERIFY(OnlyEntry(window).SavedOptions->Options.CompareOptions.Contains(TCompareOption::coIgnoreComments));

    // The options dialog now edits the pair's record, and says so.
    QString caption;
    window.onDialog = [&caption](QDialog& dialog) {
      caption = dialog.windowTitle();
      return int(QDialog::Rejected);
    };
    window.ActionOptionsExecute();
    QCOMPARE(caption, QStringLiteral("Options for this connection only"));
  }

  // The settings file: its form, its permissions, and a second window that
  // finds what the first one left.
  void SettingsSurviveTheWindow() {
    QString file;
    {
      // The inner scope destroys the window before the file is inspected.
      TTestMainForm window;
      // Nothing stored: the default sets.
      QVERIFY(window.ActiveOptions().CompareOptions ==
              (dbv::TCompareOptions{TCompareOption::coIgnoreCase, TCompareOption::coIgnoreWhiteSpaces,
                                    TCompareOption::coUseDependsAlgorithm}));
      QCOMPARE(window.ActiveOptions().ScriptOptions.Bits(), std::uint32_t{0x3FFF});
      QVERIFY(window.ActiveOptions().EncryptOptions.Empty());

      // Starting from the defaults {coIgnoreCase, coIgnoreWhiteSpaces, coUseDependsAlgorithm},
      // clearing white spaces and setting collate leaves the three compare names the file is
      // expected to hold below.
      window.onDialog = Ok([](TFormOptions& d) {
        d.Control(TCompareOption::coIgnoreWhiteSpaces)->setChecked(false);
        d.Control(TCompareOption::coCollate)->setChecked(true);
        d.Control(TScriptOption::soScriptExtendedProperties)->setChecked(true);
        d.Control(TScriptOption::soDropNonExistingViews)->setChecked(true);
        d.Control(TEncryptOption::eoTriggers)->setChecked(true);
      });
      window.ActionOptionsExecute();
      window.Chooser().Add(ExampleChoice());
      QVERIFY(window.ConnectAndWait());
      // The size is set before closing so that the second window can be checked for 880 by 610.
      window.resize(880, 610);
      window.Action(dbv::app::TCommand::SideBySide)->trigger();
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QVERIFY(window.close());
      // The file name is taken while the window still exists; the file itself is checked after it
      // is gone.
      file = dbv::app::OpenSettings()->fileName();
    }
    QVERIFY(QFileInfo::exists(file));
    // Readable and writable by its user only (the history holds passwords).
    namespace fs = std::filesystem;
    // An exact comparison: any group or other bit, or a missing owner bit, fails.
    QVERIFY(fs::status(file.toStdString()).permissions() == (fs::perms::owner_read | fs::perms::owner_write));
    // Reading the INI directly checks the stored text rather than what the application's own
    // reader makes of it.
    QSettings raw(file, QSettings::IniFormat);
    QCOMPARE(raw.value("MainForm/CompareOptions").toString(), QStringLiteral("[coCollate,coIgnoreCase,coUseDependsAlgorithm]"));
    QCOMPARE(raw.value("MainForm/ScriptOptions").toString(),
             QStringLiteral("[soCreateOwners,soScriptTables,soScriptViews,soScriptProcedures,soScriptRules,"
                            "soScriptDefaults,soScriptUDTs,soScriptFunctions,soScriptBindRules,soScriptFKs,"
                            "soScriptTriggers,soScriptColumnDefaults,soScriptCheckConstraints,soScriptIndexes,"
                            "soScriptExtendedProperties,soDropNonExistingViews]"));
    QCOMPARE(raw.value("MainForm/EncryptOptions").toString(), QStringLiteral("[eoTriggers]"));
    // Count includes the header item and the "End of List" marker, so more than two means at least
    // one entry lies between them.
    const int count = raw.value("MainForm/ConnectionsHystoryList/Count").toInt();
    QVERIFY(count > 2);
    QCOMPARE(raw.value("MainForm/ConnectionsHystoryList/Item0").toString(),
             QStringLiteral("DB Veltrix 2.0 History List"));
    QCOMPARE(raw.value(QStringLiteral("MainForm/ConnectionsHystoryList/Item%1").arg(count - 1)).toString(),
             QStringLiteral("End of List"));

    // A new window reads the same settings file the first one left.
    TTestMainForm second;
    QVERIFY(second.ActiveOptions().CompareOptions ==
            (dbv::TCompareOptions{TCompareOption::coCollate, TCompareOption::coIgnoreCase,
                                  TCompareOption::coUseDependsAlgorithm}));
    QVERIFY(second.ActiveOptions().EncryptOptions == dbv::TEncryptOptions{TEncryptOption::eoTriggers});
    QCOMPARE(second.size(), QSize(880, 610));
    QVERIFY(!second.CompareView()->isVisibleTo(&second));
    QVERIFY(!second.Action(dbv::app::TCommand::SideBySide)->isChecked());
    // The history comes back with the next choice of databases.
    second.ConnectAndCompare();
    QCOMPARE(second.Chooser().historyCountSeen, std::size_t{1});
  }

  void AHistoryListOfAnotherKindIsReportedAndReplaced() {
    // A history list under a foreign header, with no entries.
    QVERIFY(dbv::app::WriteSettings([](QSettings& s) {
      s.setValue("MainForm/ConnectionsHystoryList/Count", 2);
      s.setValue("MainForm/ConnectionsHystoryList/Item0", "Some Other List");
      s.setValue("MainForm/ConnectionsHystoryList/Item1", "End of List");
    }));
    TTestMainForm window;
    window.Chooser().Add(ExampleChoice());
    QVERIFY(window.ConnectAndWait());
    // Exactly one message is shown: the header is reported once.
    QCOMPARE(window.messages, QStringList{QStringLiteral("List is not DB Veltrix 2.0 History List!")});
    // The foreign list is dropped; only the new comparison's entry is left.
    QCOMPARE(window.HistoryList().Count(), std::size_t{1});
    // Saving writes the list back under this program's own header.
    window.SaveSettings();
    QSettings raw(dbv::app::OpenSettings()->fileName(), QSettings::IniFormat);
    QCOMPARE(raw.value("MainForm/ConnectionsHystoryList/Item0").toString(),
             QStringLiteral("DB Veltrix 2.0 History List"));
  }
};

}  // namespace

// Registers the test class with the application test runner.
DBV_APP_TEST(MainWindowOptionsTest);

#include "main_window_options_test.moc"
