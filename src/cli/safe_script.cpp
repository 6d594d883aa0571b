/*
 * Adds the safety outputs of the script command around a built comparator. CheckSafeScriptPaths
 * runs before any reading. After the build, MakeSavedScripts measures data loss and builds the
 * undo script. WriteSafeScriptOutputs then writes the undo file and the JSON and prints the
 * reports, and DataLossStatus gives the exit status. SavedScripts carries the results between
 * these steps, and its Status tells the caller whether anything may be written.
 */
#include "cli/safe_script.h"

#include <ostream>
#include <stdexcept>

#include "reader/database.h"
#include "sync/script_builder.h"
#include "sync/value_proposals.h"

namespace dbv::cli {
namespace {

// A written file's text ends with CRLF after its last line.
std::string FileText(const Lines& lines) { return LinesText(lines) + "\r\n"; }

// The undo build lists the columns it needs values for, as the script's own does.
int ReportUndoValues(const TDatabaseComparator& undo, Streams& io) {
  io.err << "The undo script needs column values (--recommend-values proposes them); no script written:\n";
  for (const TTableNameFieldRec& record : undo.NewFieldList)
    if (ValueRequired(*record.NewField, record.OldField))
      io.err << "  " << QualifiedColumnName(record) << ": " << ColumnChangeText(record) << "; "
             << ValueEffectText(record) << "\n";
  return kExitMissingValues;
}

// Builds the undo script of the comparator's script; false (with the reason
// on standard error) when it needs what the command line cannot give it.
bool BuildUndo(TDatabaseComparator& comparator, const TCustomSQLDatabase& target, bool recommendValues,
               SavedScripts& saved, bool guard, Streams& io) {
  std::unique_ptr<TDatabaseComparator> undo =
      UndoComparator(*comparator.Source(), target, LinesText(comparator.SyncScript), comparator.Options);
  // Files that need physical names stop the undo before any build, as the command line cannot give
  // them paths.
  if (!undo->FilesNeedingPaths().empty()) {
    io.err << "The undo script creates database files that need physical names; no script written\n";
    saved.Status = kExitMissingValues;
    return false;
  }
  undo->BuildScript();
  // Proposed values are requested only after a first build comes out incomplete; the script is
  // then built again with them.
  if (!undo->ScriptComplete && recommendValues) {
    RecommendAllValues(undo->NewFieldList);
    undo->BuildScript();
  }
  if (!undo->ScriptComplete) {
    saved.Status = ReportUndoValues(*undo, io);
    return false;
  }
  const std::string text = LinesText(undo->SyncScript);
  // The undo's losses are measured on its own source and target against its own text.
  saved.Undo = SavedScript(undo->SyncScript, DataLossOf(*undo->Source(), *undo->Target(), text), guard);
  saved.HasUndo = true;
  return true;
}

void PrintLines(std::ostream& out, const Lines& lines) {
  for (const std::string& line : lines) out << line << "\n";
}

}  // namespace

void AddSafeScriptOptions(CLI::App& sub, SafeScriptArgs& args) {
  sub.add_flag("--no-guard", args.noGuard,
               "Write the script without its guard (by default, once a batch fails the later batches do nothing "
               "and the end rolls back)");
  sub.add_flag("--block-on-data-loss", args.blockOnDataLoss,
               "Exit with 6 when the script destroys or may lose data (the script is written all the same)");
  sub.add_option("--data-loss-json", args.dataLossJson,
                 "Write the data-loss report (and the undo script's) as JSON to this file (- for standard output)");
  sub.add_option("--undo", args.undo,
                 "Also write the undo script to this file: it takes the target back from the state the script "
                 "leaves (dropped rows do not come back)");
}

void CheckSafeScriptPaths(const SafeScriptArgs& args, const OutputOption& script,
                          std::vector<std::string> inputs) {
  if (!script.ToStandardOutput()) inputs.push_back(script.path);
  if (!args.undo.empty()) {
    // The undo file takes the script's --force. It may not replace the script's own file, which
    // was added to inputs above.
    const OutputOption undo{args.undo, script.force};
    if (undo.ToStandardOutput()) throw std::runtime_error("--undo needs a file");
    CheckOutputPath(undo, inputs);
  }
  if (args.dataLossJson.empty()) return;
  const OutputOption json{args.dataLossJson, script.force};
  // JSON goes to standard output only when the script goes to a file.
  if (json.ToStandardOutput()) {
    if (script.ToStandardOutput())
      throw std::runtime_error("--data-loss-json - needs the script in a file (-o FILE): both would go to standard output");
    return;
  }
  // Added after the undo check, so the JSON may not replace the undo file either.
  if (!args.undo.empty()) inputs.push_back(args.undo);
  CheckOutputPath(json, inputs);
}

SavedScripts MakeSavedScripts(const SafeScriptArgs& args, TDatabaseComparator& comparator,
                              const TCustomSQLDatabase& target, bool liveTarget, bool recommendValues, Streams& io) {
  SavedScripts saved;
  const std::string text = LinesText(comparator.SyncScript);
  TDataLosses losses = DataLossOf(*comparator.Source(), target, text);
  // Losses are counted on the connection only when the target is a TSQLDatabase with a connection;
  // otherwise they stay as found in the text.
  if (liveTarget)
    if (const auto* live = dynamic_cast<const TSQLDatabase*>(&target); live && live->Connection)
      CountDataLoss(losses, *live->Connection);
  // A failed undo returns with Script left empty and Status set, so the caller writes nothing.
  if (!args.undo.empty() && !BuildUndo(comparator, target, recommendValues, saved, !args.noGuard, io)) return saved;
  saved.Script = SavedScript(comparator.SyncScript, std::move(losses), !args.noGuard);
  return saved;
}

void WriteSafeScriptOutputs(const SafeScriptArgs& args, const SavedScripts& saved, const OutputOption& script,
                            Streams& io) {
  if (saved.HasUndo) WriteOutput(OutputOption{args.undo, script.force}, io, FileText(saved.Undo.Text));
  if (!args.dataLossJson.empty()) {
    nlohmann::ordered_json json = {{"script", script.ToStandardOutput() ? "-" : script.path},
                                   {"guarded", !args.noGuard},
                                   {"data_loss", DataLossJson(saved.Script.DataLoss)}};
    if (saved.HasUndo)
      json["undo"] = {{"script", args.undo}, {"guarded", !args.noGuard}, {"data_loss", DataLossJson(saved.Undo.DataLoss)}};
    WriteOutput(OutputOption{args.dataLossJson, script.force}, io, json.dump(2) + "\n");
  }
  // The script's report goes to standard error whether or not a JSON file was requested; the
  // undo's lines follow, indented.
  PrintLines(io.err, DataLossText(saved.Script.DataLoss));
  if (!saved.HasUndo) return;
  io.err << "Undo script " << args.undo << ":\n";
  for (const std::string& line : DataLossText(saved.Undo.DataLoss)) io.err << "  " << line << "\n";
  if (!saved.Script.DataLoss.empty())
    io.err << "  (what the script destroys does not come back with the undo script)\n";
}

int DataLossStatus(const SafeScriptArgs& args, const SavedScripts& saved, Streams& io) {
  // Without --block-on-data-loss the status is kExitOk whatever the losses.
  if (!args.blockOnDataLoss || saved.Script.DataLoss.empty()) return kExitOk;
  io.err << "--block-on-data-loss: the script destroys or may lose data (exit status " << kExitDataLoss << ")\n";
  return kExitDataLoss;
}

}  // namespace dbv::cli
