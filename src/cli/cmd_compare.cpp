// `dbveltrix-cli compare SOURCE TARGET`: compares two databases, each a schema
// file or a live database (mssql://...), and prints the differences report
// (text), the window's report lines (report), the JSON form or the HTML page.
// Exit status 0 when nothing differs, 1 when something does, 2 on error.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/compare_command.h"
#include "cli/comparison_scope.h"
#include "cli/option_sets.h"
#include "cli/output.h"
#include "cli/progress.h"
#include "cli/schema_side.h"
#include "model/options.h"
#include "reader/database.h"
#include "report/html_report.h"
#include "sync/difference_report.h"
#include "sync/difference_words.h"
#include "sync/value_proposals.h"

namespace dbv::cli {
namespace {

// The parsed command line. Source, target, options and scope may stay empty here until
// MergeProfile fills them; the format defaults to "text".
struct CompareArgs {
  std::string source, target;
  OptionSetTexts options;
  ComparisonScopeFlags scope;
  std::string profile;
  std::string format = "text";
  OutputOption output;
  TwoSideLogin login;
  ProgressFlags progress;
};

// Each line is followed by a newline; an empty list gives an empty string.
std::string LinesText(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// What a script of this comparison would leave out: a build with a
// proposed value for every column that needs one; none when even then
// values are missing.
std::optional<TOmissions> TrialBuildOmissions(TDatabaseComparator& comparator, const TDifferenceTree& tree) {
  comparator.BuildScript();
  if (!comparator.ScriptComplete) {
    // The proposals are written into NewFieldList, so the second build can fill the columns the
    // first left incomplete. The comparator keeps the script of whichever build ran last.
    RecommendAllValues(comparator.NewFieldList);
    comparator.BuildScript();
  }
  if (!comparator.ScriptComplete) return std::nullopt;
  return CollectOmissions(tree, comparator);
}

int RunCompare(CompareArgs args, Streams& io) {
  // The profile is merged first, because the output check and the option parsing below use what it
  // supplies.
  MergeProfile(args.profile, {&args.source, &args.target, &args.options, &args.scope});
  CheckOutputPath(args.output, {args.source, args.target});
  ComparisonOptions options = OptionsFromTexts(args.options);
  TProgressDisplay progress(args.progress, io);
  TDatabaseComparator comparator;
  comparator.SetOptions(options);
  LoadBothSides(comparator, args.login.Source(args.source), args.login.Target(args.target), CompareSchemaLoader(),
                progress.Receiver(), io,
                  [&progress](const TCustomSQLDatabase& db, const std::string& side) { progress.NameSide(db, side); });
  // The progress display is closed before comparing, so the report that follows does not mix with
  // progress output.
  progress.Done();
  // The returned model is held until RunCompare returns instead of being discarded at once.
  const std::unique_ptr<TSQLDatabase> beforeRenames = ApplyComparisonScope(comparator, args.scope);
  comparator.Compare();
  TDifferenceTree tree;
  tree.Fill(comparator);
  std::string text;
  if (args.format == "json") {
    const std::optional<TOmissions> omissions = TrialBuildOmissions(comparator, tree);
    nlohmann::json json = DifferenceTreeJson(tree, comparator, omissions ? &*omissions : nullptr);
    // When even the trial build stays incomplete, "script_complete" is false and the pairs carry
    // no "scripted" fields.
    json["script_complete"] = omissions.has_value();
    text = json.dump(2) + "\n";
  } else if (args.format == "html") {
    text = DifferencesReportHtml(tree, comparator);
  } else {
    // Equal databases give no report lines: the report format then says so as the text format does.
    const bool lines = args.format == "report" && !tree.ShowsNoDifferences();
    text = LinesText(lines ? tree.GetReport() : ReadableReport(tree, comparator));
  }
  WriteOutput(args.output, io, text);
  // The same test as the JSON "different" field: 0 for equal, 1 for different.
  return tree.ShowsNoDifferences() ? kExitOk : kExitDifferent;
}

// --- JSON ---------------------------------------------------------------------

nlohmann::json DatabaseJson(const TCustomSQLDatabase* db) {
  // A side without a model appears as JSON null.
  if (!db) return nullptr;
  return {{"server", db->Server.Name},
          {"database", db->DatabaseName},
          {"version", db->Server.Version.Text},
          {"level", db->CompatibilityLevelValue}};
}

// The words for how a source column differs from the target's. The flags
// compare the driver's type codes, which one code may stand for several
// types (money and decimal): a changed type name is a changed data type too.
std::vector<std::string> ColumnWords(const TSQLField& field, const TSQLTable& target) {
  std::vector<std::string> words = ColumnFlagWords(field.DiffFlags);
  const TSQLField* other = target.FieldByName(field.Name);
  // The type names are compared case-blind, so "MONEY" against "money" adds nothing. Source
  // "money" against target "decimal" adds "data type" at the front when the flags lack it.
  const bool typeChanged = other && AsciiLower(other->SqlTypeName) != AsciiLower(field.SqlTypeName);
  if (typeChanged && std::find(words.begin(), words.end(), "data type") == words.end())
    words.insert(words.begin(), "data type");
  return words;
}

nlohmann::json ColumnsJson(const TSQLTable& source, const TSQLTable& target) {
  nlohmann::json columns = nlohmann::json::array();
  auto add = [&](const TSQLField& field, const char* side) {
    if (field.DiffFlags == 0) return;
    // Source fields are listed whenever any flag is set. A target field is listed only when its
    // flags are exactly fdMissing, that is, when it exists on the target only.
    if (side[0] == 't' && field.DiffFlags != fdMissing) return;  // a pair is listed once, from the source
    columns.push_back({{"name", field.Name}, {"side", side}, {"differences", ColumnWords(field, target)}});
  };
  for (const TSQLField* field : source.Fields) add(*field, "source");
  for (const TSQLField* field : target.Fields) add(*field, "target");
  return columns;
}

nlohmann::json NodeJson(const TDifferenceNode& node, const TDatabaseComparator& comparator,
                        const TOmissions* omissions) {
  const TCustomSQLObject& object = *node.Object();
  nlohmann::json json = {{"kind", KindName(object)}, {"source", nullptr}, {"target", nullptr}};
  TCustomSQLObject* sourceSide = nullptr;
  TCustomSQLObject* targetSide = nullptr;
  for (TCustomSQLObject* side : {node.First, node.Second}) {
    if (!side) continue;
    // A side whose Database is the comparator's target is the target side; any other side is
    // treated as the source.
    bool isTarget = side->Database == comparator.Target();
    (isTarget ? targetSide : sourceSide) = side;
    json[isTarget ? "target" : "source"] = side->GetQualifiedName();
  }
  json["status"] = StatusWord(object.Status);
  if (std::vector<std::string> words = DifferenceWords(object); !words.empty()) json["differences"] = words;
  // Omission details are added only when a trial build was given and the object itself differs.
  // The lookup uses the source side, or the target side when there is no source. No omission found
  // means "scripted" is true.
  if (omissions && DiffersItself(object)) {
    const TOmission* omission = FindOmission(*omissions, sourceSide ? sourceSide : targetSide);
    json["scripted"] = omission == nullptr;
    if (omission) json["reason"] = omission->Reason;
    if (omission && !omission->Detail.empty()) json["detail"] = omission->Detail;
  }
  auto* sourceTable = dynamic_cast<TSQLTable*>(sourceSide);
  auto* targetTable = dynamic_cast<TSQLTable*>(targetSide);
  // Columns are listed only for a table present on both sides, and only when some column differs.
  if (sourceTable && targetTable) {
    nlohmann::json columns = ColumnsJson(*sourceTable, *targetTable);
    if (!columns.empty()) json["columns"] = std::move(columns);
  }
  if (!node.Children.empty()) {
    nlohmann::json children = nlohmann::json::array();
    // Children without an object are skipped, yet "children" is still written, possibly empty,
    // whenever the node has children.
    for (const auto& child : node.Children)
      if (child->Object()) children.push_back(NodeJson(*child, comparator, omissions));
    json["children"] = std::move(children);
  }
  return json;
}

const CommandRegistrar kCompareCommand{
    "compare",
    "Compare two databases (schema files or live) and print the differences",
    {{kExitOk, "nothing differs"}, {kExitDifferent, "differences found"}, {kExitError, "error"}},
    [](CLI::App& sub) -> CommandAction {
      // Shared, so the action returned below, which runs after parsing, reads the values the
      // parser filled in.
      auto args = std::make_shared<CompareArgs>();
      sub.add_option("SOURCE", args->source,
                     "Source: a schema file (.sch) or mssql://[user@]host[:port]/database (or from --profile)");
      sub.add_option("TARGET", args->target,
                     "Target: a schema file (.sch) or mssql://[user@]host[:port]/database (or from --profile)");
      AddTwoSideLoginOptions(sub, args->login);
      AddProgressFlags(sub, args->progress);
      AddOptionSetFlags(sub, args->options);
      AddComparisonScopeFlags(sub, args->scope);
      AddProfileOption(sub, args->profile);
      sub.add_option("--format", args->format,
                     "Output format: text (the report with its header and summary), report (the window's "
                     "report lines), json, or html (one self-contained page with the texts side by side)")
          ->check(CLI::IsMember({"text", "report", "json", "html"}));
      AddOutputOptions(sub, args->output, "Write the output to this file instead of standard output");
      return [args](Streams& io) { return RunCompare(*args, io); };
    }};

}  // namespace

SchemaLoader& CompareSchemaLoader() {
  // Returned by reference, so an assignment through it changes how every later compare loads
  // schema files.
  static SchemaLoader loader = SchemaFileModel;
  return loader;
}

nlohmann::json DifferenceTreeJson(const TDifferenceTree& tree, const TDatabaseComparator& comparator,
                                  const TOmissions* omissions) {
  const ComparisonOptions& options = comparator.Options;  // as the comparison left them
  nlohmann::json json = {{"source", DatabaseJson(comparator.Source())},
                         {"target", DatabaseJson(comparator.Target())},
                         {"options",
                          {{"compare", ToMemberList(options.CompareOptions)},
                           {"script", ToMemberList(options.ScriptOptions)},
                           {"encrypt", ToMemberList(options.EncryptOptions)}}},
                         {"different", !tree.ShowsNoDifferences()}};
  nlohmann::json categories = nlohmann::json::array();
  // Each root becomes one category named by its text; its children with an object become the
  // category's pairs.
  for (const auto& root : tree.Roots()) {
    nlohmann::json pairs = nlohmann::json::array();
    for (const auto& node : root->Children)
      if (node->Object()) pairs.push_back(NodeJson(*node, comparator, omissions));
    categories.push_back({{"name", root->Text}, {"pairs", std::move(pairs)}});
  }
  json["categories"] = std::move(categories);
  return json;
}

}  // namespace dbv::cli
