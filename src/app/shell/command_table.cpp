#include "shell/command_table.h"

#include <stdexcept>

namespace dbv::app {

namespace {

constexpr int kNoIcon = -1;
constexpr TStateMask kOnlyScript = StateBit(TWindowState::ScriptShown);

}  // namespace

const std::vector<TCommandInfo>& CommandTable() {
  using C = TCommand;
  using M = TMenu;
  using S = QStyle;
  static const std::vector<TCommandInfo> table = {
      {C::ConnectAndCompare, M::File, "&Connect and Compare...", "Ctrl+O", S::SP_DirOpenIcon, false, kNotReading,
       "ActionConnectAndCompare"},
      {C::CompareAgain, M::File, "Compare &Again", "Ctrl+R", S::SP_BrowserReload, false, kNotReading,
       "ActionCompareAgain"},
      {C::SaveScript, M::File, "&Save Script...", "Ctrl+S", S::SP_DialogSaveButton, false, kOnlyScript,
       "ActionSaveScript"},
      {C::SaveDifferencesReport, M::File, "Save Differences &Report...", "", kNoIcon, false, kComparisonShown,
       "ActionSaveDifferencesReport"},
      {C::Close, M::File, "&Close", "", S::SP_DialogCloseButton, false, kAllStates, "ActionClose"},
      {C::Find, M::Search, "&Find...", "Ctrl+F", kNoIcon, false, kAllStates, "ActionFind"},
      {C::Replace, M::Search, "&Replace...", "Ctrl+H", kNoIcon, false, kAllStates, "ActionReplace"},
      {C::SideBySide, M::View, "Side-by-Side &View", "Ctrl+D", kNoIcon, true, kAllStates, "ActionSideBySide"},
      {C::ShowDifferences, M::View, "Show &Differences", "Ctrl+B", kNoIcon, false, kAllStates,
       "ActionShowDifferences"},
      {C::ShowScript, M::View, "Show &Script", "Ctrl+Y", kNoIcon, false, kAllStates, "ActionShowScript"},
      {C::NewFields, M::View, "&New Fields...", "Ctrl+N", S::SP_FileDialogNewFolder, false, kComparisonShown,
       "ActionViewNewFields"},
      {C::FileNames, M::View, "&File Names...", "Ctrl+E", S::SP_DriveHDIcon, false,
       StateBit(TWindowState::WaitingForFileNames), "ActionViewFileNames"},
      {C::Options, M::View, "&Options...", "Ctrl+T", S::SP_FileDialogContentsView, false, kAllStates,
       "ActionOptions"},
      {C::SelectAll, M::Selection, "Select &All", "Ctrl+L", kNoIcon, false, kAllStates, "ActionSelectAll"},
      {C::UnselectAll, M::Selection, "&Unselect All", "Ctrl+U", kNoIcon, false, kAllStates, "ActionUnselectAll"},
      {C::InvertSelection, M::Selection, "&Invert Selection", "Ctrl+I", kNoIcon, false, kAllStates,
       "ActionInvertSelection"},
      {C::HelpContents, M::Help, "&Help Contents", "F1", S::SP_DialogHelpButton, false, kAllStates,
       "ActionHelpContents"},
      // No web page address is configured for this build: the command stays disabled.
      {C::WebPage, M::Help, "&Web Page", "", kNoIcon, false, 0, "ActionWebPage"},
      {C::BuildScript, M::ToolBar, "Build Script", "", S::SP_FileDialogDetailedView, false, kComparisonShown,
       "ActionBuildScript"},
      {C::Execute, M::ToolBar, "Execute", "", S::SP_MediaPlay, false, kOnlyScript, "ActionExecute"},
      {C::EditorFont, M::EditorContext, "Editor &Font...", "", kNoIcon, false, kAllStates, "ActionEditorFont"},
  };
  return table;
}

const TCommandInfo& CommandInfo(TCommand command) {
  for (const TCommandInfo& info : CommandTable())
    if (info.Id == command) return info;
  throw std::out_of_range("CommandInfo: unknown command");
}

}  // namespace dbv::app
