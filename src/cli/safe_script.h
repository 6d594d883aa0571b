#pragma once
// What `dbveltrix-cli script` adds to the script it writes so that it runs
// safely elsewhere: the guard (--no-guard leaves it out), the data-loss
// report in the script's head, on standard error and in JSON
// (--data-loss-json), the status for pipelines (--block-on-data-loss), and
// the undo script (--undo FILE).

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/output.h"
#include "sync/database_comparator.h"
#include "verify/saved_script.h"

namespace dbv::cli {

struct SafeScriptArgs {
  bool noGuard = false;
  bool blockOnDataLoss = false;
  std::string dataLossJson;  // FILE, "-" for standard output
  std::string undo;          // FILE of the undo script
};

void AddSafeScriptOptions(CLI::App& sub, SafeScriptArgs& args);

// Fails before any reading when the undo script or the JSON could not or
// should not be written (the output rule of every command, the script's
// --force and `inputs` with the script's own file).
void CheckSafeScriptPaths(const SafeScriptArgs& args, const OutputOption& script,
                          std::vector<std::string> inputs);

// The scripts a finished build saves: the script and, when asked, its undo.
struct SavedScripts {
  TSavedScript Script;
  TSavedScript Undo;
  bool HasUndo = false;
  // Not kExitOk when nothing may be written (the undo script needs column
  // values); the reason is on standard error.
  int Status = kExitOk;
};

// Measures what the built script (and its undo) destroys on `target` (the
// target as it is, before any declared renames), counting on it when
// `liveTarget` (the target model's connection), builds the undo
// script (proposing column values when `recommendValues`) and makes the
// saved texts.
SavedScripts MakeSavedScripts(const SafeScriptArgs& args, TDatabaseComparator& comparator,
                              const TCustomSQLDatabase& target, bool liveTarget, bool recommendValues, Streams& io);

// Writes the undo script and the JSON report, and prints the data-loss
// reports on standard error.
void WriteSafeScriptOutputs(const SafeScriptArgs& args, const SavedScripts& saved, const OutputOption& script,
                            Streams& io);

// kExitDataLoss when --block-on-data-loss is given and the script destroys
// or may lose data (said on standard error), else kExitOk.
int DataLossStatus(const SafeScriptArgs& args, const SavedScripts& saved, Streams& io);

}  // namespace dbv::cli
