#pragma once
// The main window's commands: where each appears, its caption, shortcut and
// picture, and in which window states it is enabled.

#include <QStyle>

#include <cstdint>
#include <vector>

namespace dbv::app {

enum class TCommand {
  ConnectAndCompare,
  CompareAgain,
  SaveScript,
  SaveDifferencesReport,
  Close,
  Find,
  Replace,
  SideBySide,
  ShowDifferences,
  ShowScript,
  NewFields,
  FileNames,
  Options,
  SelectAll,
  UnselectAll,
  InvertSelection,
  HelpContents,
  WebPage,
  BuildScript,
  VerifyScript,
  Execute,
  EditorFont,
};

// The window's state as the workflow leaves it.
enum class TWindowState : std::uint8_t {
  Started,              // nothing compared (also after a failed or cancelled reading)
  Reading,              // the databases are being read
  Compared,             // a comparison is shown
  ScriptShown,          // a built script is shown
  WaitingForFileNames,  // the build stopped for physical names of new files
};

using TStateMask = std::uint8_t;
constexpr TStateMask StateBit(TWindowState s) { return static_cast<TStateMask>(1u << static_cast<unsigned>(s)); }
inline constexpr TStateMask kAllStates = 0x1F;
inline constexpr TStateMask kNotReading = kAllStates & ~StateBit(TWindowState::Reading);
inline constexpr TStateMask kComparisonShown = StateBit(TWindowState::Compared) |
                                               StateBit(TWindowState::ScriptShown) |
                                               StateBit(TWindowState::WaitingForFileNames);

enum class TMenu { File, Search, View, Selection, Help, ToolBar, EditorContext };

struct TCommandInfo {
  TCommand Id;
  TMenu Menu;
  const char* Caption;
  const char* Shortcut;  // empty: none
  int Icon;              // a QStyle::StandardPixmap, or -1 for none
  bool Checkable;
  // The states in which the command may be enabled; the window narrows some
  // further (execute, new fields, file names, compare again).
  TStateMask States;
  const char* ObjectName;
  // What's This help: what the command does.
  const char* WhatsThis;
};

// Every command, menus in their order, commands in menu order.
const std::vector<TCommandInfo>& CommandTable();
const TCommandInfo& CommandInfo(TCommand command);

}  // namespace dbv::app
