// The options dialog: loading a record into its controls, the interactions
// between boxes, the defaults button, the record OK gives back, the caption
// and the one-time drop marker.
#include <QAbstractButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include "app/app_test.h"
#include "dialogs/form_options.h"
#include "main_window_fixture.h"
#include "shell/misc_storage.h"

namespace {

using dbv::ComparisonOptions;
using dbv::TCompareOption;
using dbv::TEncryptOption;
using dbv::TScriptOption;
using dbv::app::TFormOptions;

// The fourteen kinds' script options and their drop options, by hand.
const TScriptOption kScriptKinds[] = {
    TScriptOption::soScriptTables,         TScriptOption::soScriptViews,          TScriptOption::soScriptProcedures,
    TScriptOption::soScriptRules,          TScriptOption::soScriptDefaults,       TScriptOption::soScriptUDTs,
    TScriptOption::soScriptFunctions,      TScriptOption::soScriptBindRules,      TScriptOption::soScriptFKs,
    TScriptOption::soScriptTriggers,       TScriptOption::soScriptColumnDefaults, TScriptOption::soScriptCheckConstraints,
    TScriptOption::soScriptIndexes,        TScriptOption::soScriptExtendedProperties};
// Paired with kScriptKinds by index: entry i is the drop option of the kind at entry i, and the
// loop in LoadingEnablesDropBoxesOfScriptedKindsOnly relies on this, so both lists must keep the
// same order.
const TScriptOption kDropKinds[] = {TScriptOption::soDropNonExistingTables,
                                    TScriptOption::soDropNonExistingViews,
                                    TScriptOption::soDropNonExistingProcedures,
                                    TScriptOption::soDropNonExistingRules,
                                    TScriptOption::soDropNonExistingDefaults,
                                    TScriptOption::soDropNonExistingUDTs,
                                    TScriptOption::soDropNonExistingFunctions,
                                    TScriptOption::soDropNonExistingBindRules,
                                    TScriptOption::soDropNonExistingFKs,
                                    TScriptOption::soDropNonExistingTriggers,
                                    TScriptOption::soDropNonExistingColumnDefaults,
                                    TScriptOption::soDropNonExistingCheckConstraints,
                                    TScriptOption::soDropNonExistingIndexes,
                                    TScriptOption::soDropNonExistingExtendedProperties};

// Each slot builds its own TFormOptions, loads a record and then reads back either the controls or
// Options(). The defaults and drop-marker slots also exercise the defaults button and the settings
// store.
class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Clears the settings before each slot, so a drop marker or saved state from one slot cannot
  // change what the next dialog loads.
  void init() { dbv::app::test::ClearSettings(); }

  // Loading any record and reading Options() straight back must give an equal record, so no member
  // may be lost or added on the way through the controls.
  void EveryMemberHasItsControlAndComesBackUnchanged() {
    // Records with every member set, none set, and a mixed one.
    ComparisonOptions all;
    // FromBits with every low bit set ticks every compare member; the script and encrypt masks
    // below do the same for their sets.
    all.CompareOptions = dbv::TCompareOptions::FromBits(0x3FF);
    all.ScriptOptions = dbv::TScriptOptions::FromBits(0x1FFFFFFF);
    all.EncryptOptions = dbv::TEncryptOptions::FromBits(0xF);
    // The three file group choices exclude one another: only one survives.
    all.CompareOptions.Exclude(TCompareOption::coFGNames);
    // With coFGNames and coFGPhysicalNames excluded, only coFGLogicalNames is left of the three
    // file group choices.
    all.CompareOptions.Exclude(TCompareOption::coFGPhysicalNames);
    // A sparse record whose file group choice is physical names, and whose only drop option
    // belongs to a scripted kind.
    ComparisonOptions mixed;
    mixed.CompareOptions = {TCompareOption::coIgnoreCase, TCompareOption::coFileGroupAware,
                            TCompareOption::coFGPhysicalNames};
    mixed.ScriptOptions = {TScriptOption::soScriptViews, TScriptOption::soDropNonExistingViews};
    mixed.EncryptOptions = {TEncryptOption::eoFunctions};
    // The four records are all, none, mixed and the program defaults; each gets a fresh dialog so
    // no state carries over.
    for (const ComparisonOptions& record : {all, ComparisonOptions{}, mixed, dbv::DefaultComparisonOptions()}) {
      TFormOptions dialog;
      dialog.LoadOptions(record);
      QVERIFY(dialog.Options() == record);
    }
  }

  // Only tables are scripted, so only the tables drop box may be enabled; the views drop box is
  // ticked but must stay disabled.
  void LoadingEnablesDropBoxesOfScriptedKindsOnly() {
    TFormOptions dialog;
    ComparisonOptions record;
    record.ScriptOptions = {TScriptOption::soScriptTables, TScriptOption::soDropNonExistingViews};
    record.CompareOptions = {TCompareOption::coIgnoreComments};
    dialog.LoadOptions(record);
    for (std::size_t i = 0; i < std::size(kScriptKinds); ++i)
      QCOMPARE(dialog.Control(kDropKinds[i])->isEnabled(), kScriptKinds[i] == TScriptOption::soScriptTables);
    // A drop box that is disabled keeps its tick.
    QVERIFY(dialog.Control(TScriptOption::soDropNonExistingViews)->isChecked());
    // coIgnoreComments is set, which disables the white-space box; coFileGroupAware is not set, so
    // coFGNames is disabled too.
    QVERIFY(!dialog.Control(TCompareOption::coIgnoreWhiteSpaces)->isEnabled());
    QVERIFY(!dialog.Control(TCompareOption::coFGNames)->isEnabled());
    // Ticking a script kind after loading must enable its drop box at once, not only on the next
    // load.
    dialog.Control(TScriptOption::soScriptViews)->setChecked(true);
    QVERIFY(dialog.Control(TScriptOption::soDropNonExistingViews)->isEnabled());
  }

  void CommentsTakeWhiteSpaceAlongAndFileGroupsChooseNames() {
    TFormOptions dialog;
    ComparisonOptions record;
    dialog.LoadOptions(record);
    QAbstractButton* comments = dialog.Control(TCompareOption::coIgnoreComments);
    QAbstractButton* blanks = dialog.Control(TCompareOption::coIgnoreWhiteSpaces);
    QVERIFY(blanks->isEnabled() && !blanks->isChecked());
    // Ticking comments forces white space on and locks it. Unticking unlocks it but leaves it
    // ticked rather than restoring the earlier state.
    comments->setChecked(true);
    QVERIFY(blanks->isChecked() && !blanks->isEnabled());
    comments->setChecked(false);
    QVERIFY(blanks->isEnabled() && blanks->isChecked());

    QAbstractButton* fileGroups = dialog.Control(TCompareOption::coFileGroupAware);
    // Turning file groups on with no choice yet made picks coFGNames.
    fileGroups->setChecked(true);
    QVERIFY(dialog.Control(TCompareOption::coFGNames)->isChecked());
    QVERIFY(dialog.Control(TCompareOption::coFGPhysicalNames)->isEnabled());
    dialog.Control(TCompareOption::coFGPhysicalNames)->setChecked(true);
    // Switching file groups off and on again must not reset physical names back to coFGNames.
    fileGroups->setChecked(false);
    fileGroups->setChecked(true);
    // A choice already made stays.
    QVERIFY(dialog.Control(TCompareOption::coFGPhysicalNames)->isChecked());
    QVERIFY(!dialog.Control(TCompareOption::coFGNames)->isChecked());
  }

  // The loaded record has encryption, fill factor and logical names set, so the expected result
  // shows which of these the defaults button clears and which it keeps.
  void DefaultsTickAllButEncryptionAndFillFactor() {
    TFormOptions dialog;
    ComparisonOptions record;
    record.EncryptOptions = dbv::TEncryptOptions::FromBits(0xF);
    record.CompareOptions = {TCompareOption::coIgnoreFillFactorAndPad, TCompareOption::coFGLogicalNames};
    dialog.LoadOptions(record);
    // Clicked with the mouse, so the button goes through its normal click path.
    QTest::mouseClick(dialog.DefaultsButton(), Qt::LeftButton);
    const ComparisonOptions after = dialog.Options();
    QVERIFY(after.EncryptOptions.Empty());
    // Every script box, drop boxes included, ends up ticked.
    QCOMPARE(after.ScriptOptions.Bits(), std::uint32_t{0x1FFFFFFF});
    // Every compare box; of the three file group choices only the one made before.
    QVERIFY(after.CompareOptions ==
            (dbv::TCompareOptions{TCompareOption::coCollate, TCompareOption::coIgnoreCase,
                                  TCompareOption::coIgnoreWhiteSpaces, TCompareOption::coFileGroupAware,
                                  TCompareOption::coFGLogicalNames, TCompareOption::coUseDependsAlgorithm,
                                  TCompareOption::coIgnoreComments}));
  }

  void CaptionSaysWhoseOptionsTheyAre() {
    TFormOptions dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    // The caption follows the per-connection flag in both directions, so it must also go back to
    // the plain caption.
    dialog.SetPerConnection(true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options for this connection only"));
    dialog.SetPerConnection(false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
  }

  void TheDropMarkerTicksEveryDropBoxOnce() {
    // The marker is written to the settings before any dialog exists, so the first dialog built
    // finds it.
    QVERIFY(dbv::app::WriteSettings(
        [](QSettings& s) { s.setValue("OptionsDialog/DropPageCaption", QStringLiteral("Drop") + QChar(0)); }));
    {
      TFormOptions dialog;
      dialog.LoadOptions(dbv::DefaultComparisonOptions());
      // Options are read only after show().
      dialog.show();
      const ComparisonOptions shown = dialog.Options();
      for (TScriptOption drop : kDropKinds) QVERIFY(shown.ScriptOptions.Contains(drop));
      QVERIFY(shown.ScriptOptions.Contains(TScriptOption::soScriptExtendedProperties));
      // Extended properties are scripted, so their drop box is enabled.
      QVERIFY(dialog.Control(TScriptOption::soDropNonExistingExtendedProperties)->isEnabled());
      dialog.hide();
    }
    // The first dialog is destroyed at the end of its block. This second one loads the same
    // defaults and must give them back unchanged, so the drop boxes are ticked only the first
    // time.
    TFormOptions again;
    again.LoadOptions(dbv::DefaultComparisonOptions());
    again.show();
    QVERIFY(again.Options() == dbv::DefaultComparisonOptions());
  }
};

}  // namespace

DBV_APP_TEST(OptionsDialogTest);

#include "options_dialog_test.moc"
