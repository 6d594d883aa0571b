/*
 * Holds the main window's single table of commands and the lookup by id. The table is a
 * function-local static built on first use, so every caller shares one vector, and references
 * returned by CommandInfo stay valid for the program's life. Each row gives the command's menu,
 * its caption with & mnemonic, its shortcut text, a QStyle pixmap or kNoIcon, whether it is
 * checkable, the state mask that gates enabling, its object name and its What's This text. The
 * window creates its actions, menus and toolbar from the rows in order, and re-tests the masks on
 * each state change.
 */
#include "shell/command_table.h"

#include <stdexcept>

namespace dbv::app {

namespace {

// Any negative Icon is skipped when the window builds its actions; -1 marks a command with no
// picture.
constexpr int kNoIcon = -1;
// This mask is only bit 3 (0x08). Save, Verify and Execute are therefore off even while the build
// waits for file names, when the script is not yet shown.
constexpr TStateMask kOnlyScript = StateBit(TWindowState::ScriptShown);

}  // namespace

const std::vector<TCommandInfo>& CommandTable() {
  using C = TCommand;
  using M = TMenu;
  using S = QStyle;
  // Row order matters, because a menu is created on the first row naming it, so menus and commands
  // appear in row order. Masks worked through: kNotReading is 0x1F & ~0x02 = 0x1D, which enables
  // Connect and Compare in every state but Reading. The File Names row is enabled only in
  // WaitingForFileNames, 1 << 4 = 0x10. Side-by-Side is the only checkable row. An empty shortcut
  // string means no shortcut. The 22 rows cover each of the 22 TCommand values once.
  static const std::vector<TCommandInfo> table = {
      {C::ConnectAndCompare, M::File, "&Connect and Compare...", "Ctrl+O", S::SP_DirOpenIcon, false, kNotReading,
       "ActionConnectAndCompare",
       "Chooses a source and a target (live databases or schema files), reads both and shows their "
       "differences."},
      {C::CompareAgain, M::File, "Compare &Again", "Ctrl+R", S::SP_BrowserReload, false, kNotReading,
       "ActionCompareAgain",
       "Reads the chosen pair again and shows the differences anew."},
      {C::SaveScript, M::File, "&Save Script...", "Ctrl+S", S::SP_DialogSaveButton, false, kOnlyScript,
       "ActionSaveScript",
       "Saves the script as it stands in the editor, manual changes included, to run elsewhere: the data it "
       "destroys is listed at its head, and once a batch fails the later batches do nothing and the end rolls "
       "back."},
      {C::SaveDifferencesReport, M::File, "Save Differences &Report...", "", kNoIcon, false, kComparisonShown,
       "ActionSaveDifferencesReport",
       "Saves the differences as a text report, or as a web page when the name ends in .html."},
      {C::Close, M::File, "&Close", "", S::SP_DialogCloseButton, false, kAllStates, "ActionClose",
       "Closes the window; a running script is terminated on the server first, once you agree."},
      {C::Find, M::Search, "&Find...", "Ctrl+F", kNoIcon, false, kAllStates, "ActionFind",
       "Searches the script."},
      {C::Replace, M::Search, "&Replace...", "Ctrl+H", kNoIcon, false, kAllStates, "ActionReplace",
       "Searches the script and replaces what it finds."},
      {C::SideBySide, M::View, "Side-by-Side &View", "Ctrl+D", kNoIcon, true, kAllStates, "ActionSideBySide",
       "Shows or hides the scripts of the selected object side by side above the differences."},
      {C::ShowDifferences, M::View, "Show &Differences", "Ctrl+B", kNoIcon, false, kAllStates,
       "ActionShowDifferences",
       "Brings the differences to the front."},
      {C::ShowScript, M::View, "Show &Script", "Ctrl+Y", kNoIcon, false, kAllStates, "ActionShowScript",
       "Brings the script to the front."},
      {C::NewFields, M::View, "&New Fields...", "Ctrl+N", S::SP_FileDialogNewFolder, false, kComparisonShown,
       "ActionViewNewFields",
       "Shows the new columns of rebuilt tables and the values their copied rows get."},
      {C::FileNames, M::View, "&File Names...", "Ctrl+E", S::SP_DriveHDIcon, false,
       StateBit(TWindowState::WaitingForFileNames), "ActionViewFileNames",
       "Asks for the physical names of new database files; the script is built once they are given."},
      {C::Options, M::View, "&Options...", "Ctrl+T", S::SP_FileDialogContentsView, false, kAllStates,
       "ActionOptions",
       "Edits the comparison, script and encryption options in force."},
      {C::SelectAll, M::Selection, "Select &All", "Ctrl+L", kNoIcon, false, kAllStates, "ActionSelectAll",
       "Ticks every object: the script takes them all."},
      {C::UnselectAll, M::Selection, "&Unselect All", "Ctrl+U", kNoIcon, false, kAllStates, "ActionUnselectAll",
       "Unticks every object."},
      {C::InvertSelection, M::Selection, "&Invert Selection", "Ctrl+I", kNoIcon, false, kAllStates,
       "ActionInvertSelection",
       "Inverts every tick."},
      {C::HelpContents, M::Help, "&Help Contents", "F1", S::SP_DialogHelpButton, false, kAllStates,
       "ActionHelpContents",
       "Opens the user guide."},
      {C::WebPage, M::Help, "&Web Page", "", kNoIcon, false, kAllStates, "ActionWebPage",
       "Opens the product's web page in the browser."},
      {C::BuildScript, M::ToolBar, "Build Script", "", S::SP_FileDialogDetailedView, false, kComparisonShown,
       "ActionBuildScript",
       "Builds the synchronisation script from the ticked objects: it makes the target's schema equal to the "
       "source's and keeps the target's data."},
      {C::VerifyScript, M::ToolBar, "Verify Script", "", S::SP_DialogApplyButton, false, kOnlyScript,
       "ActionVerifyScript",
       "Applies the script in the editor to a copy of the target's schema as the server would, compares the result "
       "with the source and reports what still differs, what the server would refuse and which rows or values the "
       "script loses. A run from the script's beginning makes the same check first."},
      {C::Execute, M::ToolBar, "Execute", "", S::SP_MediaPlay, false, kOnlyScript, "ActionExecute",
       "Runs the script against the target, batch by batch, inside its transaction."},
      {C::EditorFont, M::EditorContext, "Editor &Font...", "", kNoIcon, false, kAllStates, "ActionEditorFont",
       "Chooses the font of the script editor."},
  };
  return table;
}

// Does a linear search over the rows and returns the first match.
const TCommandInfo& CommandInfo(TCommand command) {
  for (const TCommandInfo& info : CommandTable())
    if (info.Id == command) return info;
  // The table has a row for every enumerator, so this throw can only be reached by a value cast
  // from outside the enumeration.
  throw std::out_of_range("CommandInfo: unknown command");
}

}  // namespace dbv::app
