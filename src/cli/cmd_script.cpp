// `dbveltrix-cli script SOURCE TARGET -o FILE.sql`: compares two databases,
// each a schema file or a live database (mssql://...), and writes the
// synchronisation script that makes TARGET equal to SOURCE.
// Exit status 0 when the script was written, 2 on error, 3 when column values
// or file paths are still missing (then no script is written and what is
// missing is listed on standard error).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command.h"
#include "cli/comparison_scope.h"
#include "cli/object_spec.h"
#include "cli/option_sets.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/safe_script.h"
#include "cli/schema_side.h"
#include "cli/script_command.h"
#include "model/options.h"
#include "reader/database.h"
#include "sync/difference_tree.h"
#include "sync/difference_words.h"
#include "sync/script_builder.h"
#include "sync/script_omissions.h"
#include "sync/server_changes.h"
#include "sync/tick_cascade.h"
#include "sync/value_proposals.h"
#include "verify/verify.h"

namespace dbv::cli {
namespace {

// Holds every parsed option of the script command. The registrar fills one shared instance, and
// RunScript takes a copy of it, so the profile merge changes only that copy.
struct ScriptArgs {
  std::string source, target;
  OutputOption output;
  OptionSetTexts options;
  ComparisonScopeFlags scope;
  std::string profile;
  // Holds the --value texts in command-line order. They are applied after the values file, and a
  // column named in both places is rejected as given twice.
  std::vector<std::string> values;
  std::string valuesFile;
  bool recommendValues = false;
  std::vector<std::string> filePaths;
  std::vector<std::string> uncheck, check;
  // When set, TARGET must be empty and the source is compared against a freshly prepared empty
  // database.
  bool emptyTarget = false;
  bool strict = false;
  bool verbose = false;
  bool noServerChanges = false;
  bool verify = false;
  SafeScriptArgs safety;
  TwoSideLogin login;
  ProgressFlags progress;
};

// "NAME=VALUE" split at the first "="; throws naming the option when there is none.
std::pair<std::string, std::string> SplitAssignment(const std::string& text, const char* option) {
  // The name must not be empty, so "=x" (equals at 0) is rejected like a text without "=". The
  // value keeps any further "=" and its spaces: "a = b=c" gives {"a", " b=c"}, because only the
  // name is trimmed.
  auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0)
    throw std::runtime_error(std::string(option) + " expects NAME=VALUE, got \"" + text + "\"");
  return {Trim(text.substr(0, equals)), text.substr(equals + 1)};
}

// The dot-separated parts of a name; brackets quote a part, "]]" inside them is "]".
std::vector<std::string> SplitParts(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  // Scans character by character. Outside brackets "." ends a part, and inside brackets it is
  // kept: "[a.b].c" gives {"a.b", "c"}, and "[x]]y]" gives {"x]y"}.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      // A doubled "]" inside brackets stands for one "]", and both characters are consumed. A
      // single "]" ends the quoting and adds nothing.
      if (c == ']' && i + 1 < text.size() && text[i + 1] == ']') {
        part += ']';
        ++i;
      } else if (c == ']') {
        quoted = false;
      } else {
        part += c;
      }
    } else if (c == '[') {
      quoted = true;
    } else if (c == '.') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part is pushed even when empty, so an empty text yields one empty part and "a."
  // yields {"a", ""}. Callers reject this by checking for empty parts.
  parts.push_back(part);
  return parts;
}

// The owner and name of [owner].[name], owner.name or name.
std::pair<std::string, std::string> SplitQualified(const std::string& text) {
  std::vector<std::string> parts = SplitParts(text);
  // With three or more parts only the last two count, so "d.o.t" gives owner "o" and name "t". A
  // single part leaves the owner empty.
  if (parts.size() == 1) return {"", parts[0]};
  return {parts[parts.size() - 2], parts.back()};
}

// The table of that name and owner; without an owner, dbo's table of that
// name, or else the first one.
TSQLTable* FindTable(const TCustomSQLDatabase& db, const std::string& owner, const std::string& name) {
  // Table names and owners are both compared with SameTextAnsi. A table without an owner object is
  // treated as having an empty owner name.
  TSQLTable* first = nullptr;
  for (TSQLTable* table : db.Tables) {
    if (!SameTextAnsi(table->Name, name)) continue;
    const std::string tableOwner = table->Owner ? table->Owner->Name : std::string();
    // An empty owner is matched against "dbo", so an unqualified name prefers dbo's table. With an
    // explicit owner, only that owner's table is returned and there is no fallback.
    if (SameTextAnsi(tableOwner, owner.empty() ? "dbo" : owner)) return table;
    // Remembers the first table of that name under any owner. It is used only when no owner was
    // given and no dbo table turns up.
    if (owner.empty() && !first) first = table;
  }
  return first;
}

// The columns that take values (new or changed columns of the tables the
// script rebuilds, as a build without values lists them), those given a
// value so far, and why another column takes none.
struct ValueTargets {
  // Taken from the comparator's NewFieldList after a first build, so only columns that build lists
  // can receive a --value.
  TTableNameFieldArr columns;
  // Holds the fields already given a value. The set is shared by the values file and every
  // --value, so a duplicate is caught whichever way it arrives.
  std::set<const TSQLField*> given;
  // Called only when no listed column belongs to the table, to explain why a column of that table
  // was refused.
  std::function<std::string(const TSQLTable&)> whyTableNotRebuilt;
};

// Why a column of `table` takes no value.
std::string WhyNoValue(const TSQLTable& table, const ValueTargets& targets) {
  // If any listed column belongs to the table, the table is in the script and the column is simply
  // not one that needs a value. In that case the generic reason is used instead of asking why the
  // table is not rebuilt.
  const bool listed = std::any_of(targets.columns.begin(), targets.columns.end(),
                                  [&table](const TTableNameFieldRec& r) { return r.NewField->Container == &table; });
  const std::string why = listed ? std::string() : targets.whyTableNotRebuilt(table);
  return why.empty() ? "its values are copied as they are (it is neither new nor changed in a way that needs a value)"
                     : why;
}

// TABLE.COLUMN=EXPRESSION: the new value of a source column, one of the
// columns that take values, given once.
void ApplyValue(TCustomSQLDatabase& source, const std::string& text, ValueTargets& targets) {
  // For example, "dbo.T.C=0" gives parts {"dbo","T","C"}: owner "dbo", table "T", column "C".
  // "T.C=0" leaves the owner empty, so FindTable falls back to dbo's table or the first table
  // named T.
  auto [target, expression] = SplitAssignment(text, "--value");
  std::vector<std::string> parts = SplitParts(target);
  if (parts.size() < 2 || parts.size() > 3 || parts.back().empty() || parts[parts.size() - 2].empty())
    throw std::runtime_error("--value expects [OWNER.]TABLE.COLUMN=EXPRESSION, got \"" + text + "\"");
  const std::string column = parts.back();
  const std::string table = parts[parts.size() - 2];
  const std::string owner = parts.size() == 3 ? parts[0] : std::string();
  // The table as typed, used only in the error messages below.
  const std::string tableText = target.substr(0, target.rfind('.'));
  TSQLTable* found = FindTable(source, owner, table);
  if (!found) throw std::runtime_error("--value: no table " + tableText + " in the source");
  // The lookup runs on the source database. The value is stored on the source field, which the
  // next BuildScript reads.
  TSQLField* field = found->FieldByName(column);
  if (!field) throw std::runtime_error("--value: no column " + column + " in the source table " + tableText);
  const std::string name = found->GetQualifiedName() + "." + QuoteName(field->Name);
  // The field pointer must equal the NewField of a listed record. A column that exists but needs
  // no value is refused with the reason from WhyNoValue.
  if (std::none_of(targets.columns.begin(), targets.columns.end(),
                   [field](const auto& record) { return record.NewField == field; }))
    throw std::runtime_error("--value: " + name + " takes no value: " + WhyNoValue(*found, targets));
  // insert returns false when the field is already in the set, so a second value for the same
  // column is an error rather than an overwrite.
  if (!targets.given.insert(field).second) throw std::runtime_error("--value: " + name + " is given a value twice");
  // The expression may span several lines. It is split into lines and cleaned, then replaces any
  // earlier NewValue on the field.
  field->NewValue = CleanValueLines(LinesFromText(expression));
}

// One TABLE.COLUMN=EXPRESSION per line; blank lines and lines starting with
// # are skipped. An error names the file and the line.
void ApplyValuesFile(TCustomSQLDatabase& source, const std::string& path, ValueTargets& targets) {
  std::istringstream file(ReadTextFile(path));
  std::string line;
  // number counts every line, blank and comment lines included, so it matches the line numbers an
  // editor shows.
  for (int number = 1; std::getline(file, line); ++number) {
    // Drops the carriage return of a CRLF line, so files with Windows line ends parse the same
    // way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).empty() || Trim(line).front() == '#') continue;
    try {
      // Errors from ApplyValue are rethrown with "path:line: " in front. The first bad line stops
      // processing, and values applied on earlier lines stay set.
      ApplyValue(source, line, targets);
    } catch (const std::exception& error) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
    }
  }
}

// Sets the physical path of the first source database file whose logical name matches, searching
// every filegroup in order. The path is stored exactly as given, without trimming.
void ApplyFilePath(TCustomSQLDatabase& source, const std::string& text) {
  auto [logical, physical] = SplitAssignment(text, "--file-path");
  for (TFileGroup* group : source.FileGroups)
    for (TSQLFile* file : group->Files)
      if (SameTextAnsi(file->Name, logical)) {
        file->PhysicalName = physical;
        return;
      }
  // Reached only when no filegroup holds a file with that logical name.
  throw std::runtime_error("--file-path: no database file " + logical + " in the source");
}

// The objects of KIND:[owner].[name] on either side; throws when neither has it.
std::vector<TCustomSQLObject*> ObjectsNamed(TDatabaseComparator& comparator, const std::string& text,
                                            const char* option) {
  // Looks in the source first, then the target, so found holds one or two objects in that order,
  // or the call throws.
  const ObjectSpec named = ParseObjectSpec(text);
  std::vector<TCustomSQLObject*> found;
  for (TCustomSQLDatabase* db : {comparator.Source(), comparator.Target()})
    if (TCustomSQLObject* object = FindSpecObject(*db, named)) found.push_back(object);
  if (found.empty()) throw std::runtime_error(std::string(option) + ": no object " + text + " in either schema");
  return found;
}

// Visits every node and compares the object pointer with both sides of each difference. An object
// with no node yields false.
bool InTree(const TDifferenceTree& tree, const TCustomSQLObject* object) {
  bool found = false;
  tree.ForEachNode([&](TDifferenceNode& node) { found = found || node.First == object || node.Second == object; });
  return found;
}

}  // namespace

// --check and --uncheck; an object named by both is a usage error.
std::vector<TUntickedDependent> ApplyObjectTicks(TDatabaseComparator& comparator, const TDifferenceTree& tree,
                                                 const std::vector<std::string>& check,
                                                 const std::vector<std::string>& uncheck) {
  // Resolves each pair of check and uncheck texts. The vectors compare element by element, so both
  // must resolve to the same objects on the same sides to count as a conflict.
  for (const std::string& checked : check)
    for (const std::string& unchecked : uncheck)
      if (ObjectsNamed(comparator, checked, "--check") == ObjectsNamed(comparator, unchecked, "--uncheck"))
        throw std::runtime_error("--check " + checked + " and --uncheck " + unchecked + " name the same object");
  std::vector<TUntickedDependent> unticked;
  for (const std::string& text : uncheck)
    for (TCustomSQLObject* object : ObjectsNamed(comparator, text, "--uncheck")) {
      // Unticks the object and whatever depends on it, collecting the dependents that became
      // unticked.
      std::vector<TUntickedDependent> more = UncheckWithDependents(*object);
      // If the object is still ticked after the uncheck, the error reports it as equal on both
      // sides.
      if (object->IsChecked())
        throw std::runtime_error("--uncheck: " + text + " is equal on both sides and cannot be left out");
      unticked.insert(unticked.end(), more.begin(), more.end());
    }
  // Checks run after unchecks, so a dependent unticked by --uncheck can be ticked again by naming
  // it with --check.
  for (const std::string& text : check)
    for (TCustomSQLObject* object : ObjectsNamed(comparator, text, "--check")) {
      // Only objects that appear in the difference tree may be ticked. An object found on a side
      // but not among the differences is an error.
      if (!InTree(tree, object)) throw std::runtime_error("--check: " + text + " is not among the differences");
      object->SetChecked(true);
    }
  return unticked;
}

namespace {

// Why the script does not rebuild the source table `table`, after a build;
// empty when it does.
std::string WhyTableNotRebuilt(const TSQLTable& table, const TDifferenceTree& tree, TDatabaseComparator& comparator) {
  // The rebuilt flag lives on the target table with the same owner and name. A source table
  // without an owner is looked up with an empty owner, which means dbo's table or the first of
  // that name.
  const TSQLTable* rebuilt = FindTable(*comparator.Target(), table.Owner ? table.Owner->Name : "", table.Name);
  if (rebuilt && rebuilt->Rebuilt) return {};
  const std::string name = "its table " + table.GetQualifiedName();
  // The checks run in order: a new source-only table has no rows to keep, and a table with
  // matching structure needs no rebuild. Only after both are the omissions collected, to find what
  // left the table out.
  if (table.Status == osOneSideOnly) return name + " is new: the script creates it without rows";
  if (!TDifferenceTree::StructureDiffers(table)) return name + " does not differ in structure and is not rebuilt";
  const TOmissions omissions = CollectOmissions(tree, comparator);
  if (const TOmission* omission = FindOmission(omissions, &table))
    return name + " is not rebuilt: " + omission->Reason;
  return name + " is not rebuilt";
}

// The script written for two databases without differences.
constexpr const char* kNoDifferencesNote =
    "-- No differences between the source and the target: there is nothing to synchronise.";

// An object named by --check that the options leave out all the same.
void ReportCheckedButLeftOut(TDatabaseComparator& comparator, const TOmissions& omissions,
                             const std::vector<std::string>& checked, Streams& io) {
  // Writes one line on standard error for each checked object that the omissions still list. This
  // only reports and does not change the exit status.
  for (const std::string& text : checked)
    for (TCustomSQLObject* object : ObjectsNamed(comparator, text, "--check"))
      if (const TOmission* omission = FindOmission(omissions, object))
        io.err << "--check: " << text << " is still left out: " << omission->Reason << "\n";
}

// A null object prints as "(unknown)".
std::string KindAndName(const TCustomSQLObject* object) { return object ? ObjectTitle(*object) : "(unknown)"; }

// Lists every file the comparator holds, with its current physical name, so the user sees which
// paths are still empty. No script is written, and the command exits with the missing-values
// status.
int ReportMissingPaths(TDatabaseComparator& comparator, Streams& io) {
  io.err << "Database files need physical names (--file-path LOGICAL_NAME=PHYSICAL_PATH):\n";
  io.err << "filegroup\tlogical name\tphysical name\n";
  for (TSQLFile* file : comparator.Files)
    io.err << (file->FileGroup ? file->FileGroup->Name : std::string()) << "\t" << file->Name << "\t"
           << file->PhysicalName << "\n";
  return kExitMissingValues;
}

int ReportMissingValues(const TDatabaseComparator& comparator, Streams& io) {
  io.err << "Columns need values (--value [OWNER.]TABLE.COLUMN=EXPRESSION, or --recommend-values):\n";
  // Lists only the records whose column still requires a value, each with its change and what the
  // value does to the rows.
  for (const TTableNameFieldRec& record : comparator.NewFieldList)
    if (ValueRequired(*record.NewField, record.OldField))
      io.err << "  " << QualifiedColumnName(record) << ": " << ColumnChangeText(record) << "; "
             << ValueEffectText(record) << "\n";
  return kExitMissingValues;
}

// Proposes a value for every column that needs one and lists what it chose.
void RecommendValues(TDatabaseComparator& comparator, Streams& io) {
  // The list is taken before proposals are made, so the report covers the columns that needed a
  // value at that point.
  std::vector<const TTableNameFieldRec*> needing;
  for (const TTableNameFieldRec& record : comparator.NewFieldList)
    if (ValueRequired(*record.NewField, record.OldField)) needing.push_back(&record);
  RecommendAllValues(comparator.NewFieldList);
  io.err << "Values proposed (--recommend-values):\n";
  for (const TTableNameFieldRec* record : needing) {
    const Lines& value = record->NewField->NewValue;
    // A multi-line value starts on the column's line and continues on lines indented by four
    // spaces. An empty value prints "no proposal".
    io.err << "  " << QualifiedColumnName(*record) << (value.empty() ? ": no proposal" : " =");
    for (std::size_t i = 0; i < value.size(); ++i) io.err << (i ? "\n    " : " ") << value[i];
    // The loss note is shown only for a changed column (one with an old field) that received a
    // proposal.
    if (record->OldField && !value.empty())
      if (const std::string loss = ConversionLossText(*record->NewField, *record->OldField); !loss.empty())
        io.err << "\n    (" << loss << ")";
    io.err << "\n";
  }
}

void ReportWarnings(const TDatabaseComparator& comparator, Streams& io) {
  for (const TWarning& warning : comparator.Warnings) {
    io.err << "warning: " << warning.Caption << "\n";
    // Embedded CRLFs in a warning line become line breaks that keep the same two-space indent.
    for (const std::string& line : warning.Text) io.err << "  " << ReplaceAll(line, "\r\n", "\n  ") << "\n";
  }
  // Reports objects left out of the script because something they depend on is missing.
  for (const auto& missing : comparator.MissingDependencies)
    io.err << "not created: " << KindAndName(missing->Object) << " waits for " << KindAndName(missing->DependsOn)
           << "\n";
}

// The statements that change the server, in one block before the script.
void ReportServerStatements(const Lines& script, Streams& io) {
  const std::vector<std::string> statements = ServerLevelStatements(script);
  if (statements.empty()) return;
  io.err << "The script changes the server (--no-server-changes leaves this out):\n";
  for (const std::string& statement : statements) io.err << "  " << statement << "\n";
}

void WriteScript(const OutputOption& output, const Lines& script, Streams& io) {
  std::string text;
  // Joins lines with CRLF and adds one final CRLF, so {"a","b"} becomes "a\r\nb\r\n" and an empty
  // script becomes "\r\n".
  for (std::size_t i = 0; i < script.size(); ++i) text += (i ? "\r\n" : "") + script[i];
  text += "\r\n";
  WriteOutput(output, io, text);
}

// Creates a nameless database with null links. RunScript casts it back to TSQLDatabase to prepare
// it as an empty target.
std::unique_ptr<TCustomSQLDatabase> EmptyTarget() {
  return std::make_unique<TSQLDatabase>("", nullptr, nullptr, "");
}

int RunScript(ScriptArgs args, Streams& io) {
  // The profile is merged first, so a TARGET, options, values or file paths it supplies count in
  // the checks that follow.
  MergeProfile(args.profile, {&args.source, &args.target, &args.options, &args.scope, &args.values, &args.filePaths},
               false);
  // Exactly one of TARGET and --empty-target must be given.
  if (args.target.empty() && !args.emptyTarget) throw std::runtime_error("TARGET is required without --empty-target");
  if (!args.target.empty() && args.emptyTarget) throw std::runtime_error("--empty-target takes no TARGET");
  // The output path is checked against the input paths before any database is opened.
  CheckOutputPath(args.output, {args.source, args.target, args.valuesFile});
  CheckSafeScriptPaths(args.safety, args.output, {args.source, args.target, args.valuesFile});
  ComparisonOptions options = OptionsFromTexts(args.options);
  TProgressDisplay progress(args.progress, io);
  TSQLMessageReceiver& receiver = progress.Receiver();
  TDatabaseComparator comparator;
  const TSchemaSide source = args.login.Source(args.source);
  // With --empty-target only the source is loaded and read, and the target is a fresh empty
  // database prepared here.
  if (args.emptyTarget) {
    comparator.SetSource(OpenSide(source, ScriptSchemaLoader(), receiver, io));
    ReadSide(*comparator.Source(), source);
    comparator.SetTarget(EmptyTarget());
    // EmptyTarget always makes a TSQLDatabase, so this cast yields the object it created.
    auto* target = dynamic_cast<TSQLDatabase*>(comparator.Target());
    target->PrepareEmptyTarget();
  } else {
    LoadBothSides(comparator, source, args.login.Target(args.target), ScriptSchemaLoader(), receiver, io,
                  [&progress](const TCustomSQLDatabase& db, const std::string& side) { progress.NameSide(db, side); });
  }
  progress.Done();
  comparator.SetOptions(options);
  // Renames need an existing target, so --rename is refused when the target is empty.
  if (args.emptyTarget && !args.scope.renames.empty()) throw std::runtime_error("--rename needs a TARGET");
  // When non-null, this holds the target as it was before the declared renames. Script generation
  // and verification later use it as the target the script runs on.
  const std::unique_ptr<TSQLDatabase> beforeRenames = ApplyComparisonScope(comparator, args.scope);
  comparator.Compare();

  TDifferenceTree tree;
  // The tree is filled from the comparison and then drives the ticks, the omission reasons and the
  // no-differences test.
  tree.Fill(comparator);
  const std::vector<TUntickedDependent> unticked = ApplyObjectTicks(comparator, tree, args.check, args.uncheck);
  // File paths are set on the source's files before the check for files that still lack paths.
  for (const std::string& text : args.filePaths) ApplyFilePath(*comparator.Source(), text);

  // Missing file paths stop the command before any build.
  if (!comparator.FilesNeedingPaths().empty()) return ReportMissingPaths(comparator, io);
  // The first build fills NewFieldList, which lists the columns --value may target. Each round of
  // values or proposals is applied to source fields and followed by another build.
  comparator.BuildScript();
  if (!args.valuesFile.empty() || !args.values.empty()) {
    // The reason callback captures the tree and comparator by reference and is called only within
    // this block.
    ValueTargets targets{comparator.NewFieldList, {}, [&](const TSQLTable& table) {
                           return WhyTableNotRebuilt(table, tree, comparator);
                         }};
    if (!args.valuesFile.empty()) ApplyValuesFile(*comparator.Source(), args.valuesFile, targets);
    for (const std::string& text : args.values) ApplyValue(*comparator.Source(), text, targets);
    comparator.BuildScript();
  }
  // Proposals run only when the build is still incomplete and --recommend-values was given.
  if (!comparator.ScriptComplete && args.recommendValues) {
    RecommendValues(comparator, io);
    comparator.BuildScript();
  }
  TLeftOutObjects serverChanges;
  // The rebuild without server changes happens only for a complete script. The objects it leaves
  // out are kept for the omission report.
  if (comparator.ScriptComplete && args.noServerChanges) serverChanges = BuildWithoutServerChanges(comparator);
  // If the script is still incomplete after values and proposals, nothing is written and the
  // columns still missing values are listed.
  if (!comparator.ScriptComplete) return ReportMissingValues(comparator, io);
  // Declared renames count as work even when the tree shows no other differences.
  if (tree.ShowsNoDifferences() && comparator.DeclaredRenames.empty()) {
    // A transaction that changes nothing would look like work done.
    WriteOutput(args.output, io, std::string(kNoDifferencesNote) + "\r\n");
    return kExitOk;
  }
  // Lists the server-level statements on standard error before any file is written.
  ReportServerStatements(comparator.SyncScript, io);
  // The target as it is: the script's declared renames run on it first.
  const TCustomSQLDatabase& target = beforeRenames ? *beforeRenames : *comparator.Target();
  // Also prepares the safety outputs. A status other than OK stops the command before the main
  // script is written.
  const SavedScripts saved =
      MakeSavedScripts(args.safety, comparator, target, IsServerUrl(args.target), args.recommendValues, io);
  if (saved.Status != kExitOk) return saved.Status;
  WriteScript(args.output, saved.Script.Text, io);
  WriteSafeScriptOutputs(args.safety, saved, args.output, io);
  // After the script is written, warnings, unticked dependents and omissions go to standard error.
  ReportWarnings(comparator, io);
  for (const TUntickedDependent& dependent : unticked)
    io.err << "not created: " << KindAndName(dependent.Object) << " needs " << KindAndName(dependent.Cause)
           << ", which is unticked\n";
  const TOmissions omissions = CollectOmissions(tree, comparator, &serverChanges);
  // With --verbose each omitted object gets its own line; otherwise a summary is printed.
  for (const std::string& line : args.verbose ? OmissionLines(omissions) : OmissionSummary(omissions))
    io.err << line << "\n";
  ReportCheckedButLeftOut(comparator, omissions, args.check, io);
  if (args.verify) {
    // Verification runs against the target before renames and receives the omissions this build
    // announces, so the report can tell announced omissions from other differences.
    const TVerifyReport report = VerifyScript(*comparator.Source(), target, LinesText(saved.Script.Text),
                                              comparator.Options, AnnouncedOmissions(omissions, comparator.LeftOut),
                                              comparator.Filter(), comparator.ComparePermissions());
    for (const std::string& line : VerifyReportText(report)) io.err << line << "\n";
    // A failed verification takes precedence over the data-loss and strict statuses.
    if (!report.Passed()) return kExitNotVerified;
  }
  if (const int status = DataLossStatus(args.safety, saved, io); status != kExitOk) return status;
  // Status 4 is reached only when verification and the data-loss check passed, --strict is set and
  // something was left out.
  if (!args.strict || omissions.empty()) return kExitOk;
  io.err << "--strict: the script was written to " << args.output.Name() << ", but it leaves out " << omissions.size()
         << (omissions.size() == 1 ? " differing object" : " differing objects") << " (exit status 4)\n";
  return kExitStrictOmissions;
}

// Registers the command together with the exit statuses it can return.
const CommandRegistrar kScriptCommand{
    "script",
    "Write the synchronisation script that makes TARGET equal to SOURCE",
    {{kExitOk, "script written"},
     {kExitError, "error"},
     {kExitMissingValues, "column values or file paths needed, no script written"},
     {kExitStrictOmissions, "--strict: the script was written but leaves out something that differs"},
     {kExitNotVerified, "--verify: the script was written but does not make the target equal to the source"},
     {kExitDataLoss, "--block-on-data-loss: the script was written but destroys or may lose data"}},
    [](CLI::App& sub) -> CommandAction {
      // Shared, so the returned action, which outlives this lambda, still sees the values filled
      // in during parsing.
      auto args = std::make_shared<ScriptArgs>();
      sub.add_option("SOURCE", args->source,
                     "Source: a schema file (.sch) or mssql://[user@]host[:port]/database (or from --profile)");
      sub.add_option("TARGET", args->target,
                     "Target: a schema file (.sch) or mssql://[user@]host[:port]/database (not with --empty-target)");
      AddTwoSideLoginOptions(sub, args->login);
      AddProgressFlags(sub, args->progress);
      AddOutputOptions(sub, args->output, "Write the script to this file (standard output without it)");
      AddOptionSetFlags(sub, args->options);
      AddComparisonScopeFlags(sub, args->scope);
      AddProfileOption(sub, args->profile);
      sub.add_option("--value", args->values,
                     "[OWNER.]TABLE.COLUMN=EXPRESSION: the value of a new or changed column (once per column)");
      sub.add_option("--values-file", args->valuesFile, "A file of [OWNER.]TABLE.COLUMN=EXPRESSION lines");
      sub.add_flag("--recommend-values", args->recommendValues, "Propose a value for every column that needs one");
      sub.add_option("--file-path", args->filePaths, "LOGICAL_NAME=PHYSICAL_PATH for a new database file");
      sub.add_option("--uncheck", args->uncheck,
                     "KIND:[owner].[name] to leave out of the script, with what needs it (KIND as for diff --object)");
      sub.add_option("--check", args->check, "KIND:[owner].[name] to put into the script (KIND as for diff --object)");
      sub.add_flag("--empty-target", args->emptyTarget, "Script SOURCE whole against an empty database");
      sub.add_flag("--strict", args->strict,
                   "Exit with 4 when the script leaves out anything that differs (the script is written all the same)");
      sub.add_flag("--verbose", args->verbose, "Name every object the script leaves out on a line of its own");
      sub.add_flag("--verify", args->verify,
                   "Apply the script to the target's schema as the server would and report what still differs, "
                   "what the server would refuse and which data is lost (exit 5 when it does not verify)");
      sub.add_flag("--no-server-changes", args->noServerChanges,
                   "Leave out logins, database options and server configuration, with the objects that need them");
      AddSafeScriptOptions(sub, args->safety);
      return [args](Streams& io) { return RunScript(*args, io); };
    }};

}  // namespace

// One loader shared by every caller, initialised to SchemaFileModel on the first call. The
// returned reference lets a caller replace it for later loads.
SchemaLoader& ScriptSchemaLoader() {
  static SchemaLoader loader = SchemaFileModel;
  return loader;
}

// Splits at the first colon: the trimmed text before it is the kind, and the rest goes through
// SplitQualified. "K:[dbo].[T]" gives kind "K", owner "dbo" and name "T". An empty kind or name is
// an error, but an empty owner is allowed.
TObjectReference ParseObjectReference(const std::string& text) {
  auto colon = text.find(':');
  if (colon == std::string::npos || colon == 0)
    throw std::runtime_error("expected KIND:[owner].[name], got \"" + text + "\"");
  auto [owner, name] = SplitQualified(text.substr(colon + 1));
  if (name.empty()) throw std::runtime_error("expected KIND:[owner].[name], got \"" + text + "\"");
  return {Trim(text.substr(0, colon)), owner, name};
}

}  // namespace dbv::cli
