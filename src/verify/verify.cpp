/*
 * Checks a synchronisation script by applying it to a copy of the target's catalog and comparing
 * the result with the source. VerifyScript builds catalogs from both models and runs the script
 * through TScriptApplier. It checks server settings, and placements when filegroups are ignored,
 * against the catalog as it was. Then it reads the applied catalog back into a model and compares
 * it with the source. Each remaining difference is matched by a lower-cased object key against the
 * omissions the script announced. The report passes only with no unannounced difference, no
 * refused statement, no unrequested change and no unexpected dropped rows or columns.
 */
#include "verify/verify.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "sync/difference_tree.h"
#include "sync/difference_words.h"
#include "verify/catalog_from_model.h"
#include "verify/catalog_model.h"

namespace dbv {

std::string ObjectKey(const TCustomSQLObject& object) {
  // Extended properties are keyed by kind and property key instead of the title; all keys are
  // lower-cased so matching ignores case.
  if (const auto* property = dynamic_cast<const TExtendedProperty*>(&object))
    return AnsiLower(KindName(object) + " " + property->Key);
  return AnsiLower(ObjectTitle(object));
}

std::vector<TAnnouncedOmission> AnnouncedOmissions(const TOmissions& omissions, const TLeftOutObjects& leftOut) {
  std::vector<TAnnouncedOmission> announced;
  for (const TOmission& omission : omissions)
    announced.push_back({ObjectKey(*omission.Object), omission.Reason});
  for (const TLeftOutObject& object : leftOut)
    if (object.Object) announced.push_back({ObjectKey(*object.Object), object.Reason});
  return announced;
}

int TVerifyReport::UnannouncedCount() const {
  return static_cast<int>(std::count_if(Remaining.begin(), Remaining.end(),
                                        [](const TRemainingDifference& d) { return !d.Announced; }));
}

int TVerifyReport::LostDataCount() const {
  return static_cast<int>(std::count_if(Applied.Data.begin(), Applied.Data.end(), [](const TDataNote& note) {
    // Only unexpected dropped rows or columns count; replaced, possibly cut or possibly failing
    // values are reported but neither count here nor block Passed.
    return !note.Expected && (note.Effect == TDataEffect::RowsDropped || note.Effect == TDataEffect::ColumnDropped);
  }));
}

bool TVerifyReport::Passed() const {
  // Statements listed as not simulated do not block passing.
  return UnannouncedCount() == 0 && Applied.Refused.empty() && Unrequested.empty() && LostDataCount() == 0;
}

namespace {

std::string StateOf(const TCustomSQLObject& object, const TCustomSQLDatabase* source) {
  if (object.Status != osOneSideOnly) return "different";
  // An object on one side only is named by the model it belongs to, compared by address with the
  // comparator's source.
  return object.Database == source ? "source only" : "target only";
}

std::vector<TRemainingDifference> Remaining(TDatabaseComparator& comparator,
                                            const std::vector<TAnnouncedOmission>& announced) {
  TDifferenceTree tree;
  tree.Fill(comparator);
  std::vector<TRemainingDifference> remaining;
  std::unordered_set<std::string> seen;
  tree.ForEachNode([&](TDifferenceNode& node) {
    // Nodes without a source and target pair, and entries directly under the required-users node,
    // are left out.
    if (!node.HasPair || node.Parent == tree.RequiredUsersNode()) return;
    TCustomSQLObject* object = node.Object();
    if (!object || !DiffersItself(*object)) return;
    const std::string key = ObjectKey(*object);
    // The same key can appear under several nodes; only the first is kept.
    if (!seen.insert(key).second) return;
    TRemainingDifference difference{KindName(*object), ObjectTitle(*object), StateOf(*object, comparator.Source()),
                                    false, {}};
    // The first announced omission with the same key marks the difference as announced and
    // supplies its reason.
    const auto found = std::find_if(announced.begin(), announced.end(),
                                    [&](const TAnnouncedOmission& a) { return a.Key == key; });
    if (found != announced.end()) {
      difference.Announced = true;
      difference.Reason = found->Reason;
    }
    remaining.push_back(std::move(difference));
  });
  return remaining;
}

// Settings a script switches for its own work must be back as they were.
void CheckSettings(const TSchemaCatalog& before, const TSchemaCatalog& after, std::vector<std::string>& unrequested) {
  auto onOff = [](bool b) { return b ? "on" : "off"; };
  // Each of the two flags is reported when its value after the script differs from before, naming
  // both states, for example left on (it was off).
  if (before.Server.SelectIntoBulkCopy != after.Server.SelectIntoBulkCopy)
    unrequested.push_back(std::string("the database option select into/bulkcopy is left ") +
                          onOff(after.Server.SelectIntoBulkCopy) + " (it was " + onOff(before.Server.SelectIntoBulkCopy) + ")");
  if (before.Server.AllowUpdates != after.Server.AllowUpdates)
    unrequested.push_back(std::string("the server option allow updates is left ") + onOff(after.Server.AllowUpdates) +
                          " (it was " + onOff(before.Server.AllowUpdates) + ")");
}

// Without filegroup awareness the comparison does not look at placements, so
// a table or index the script moved to another filegroup goes unseen there.
void CheckPlacement(const TSchemaCatalog& before, const TSchemaCatalog& after, std::vector<std::string>& unrequested) {
  for (const TCatalogTable& old : before.Tables) {
    const TCatalogTable* now = after.Table(old.Name);
    // A table missing after the script has no placement to compare and is skipped.
    if (!now) continue;
    // A table with no filegroup recorded before is never reported, whatever it has after.
    if (!old.FileGroup.empty() && !SameName(old.FileGroup, now->FileGroup))
      unrequested.push_back("table " + old.Name.Text() + " moves from filegroup " + QuoteName(old.FileGroup) + " to " +
                            QuoteName(now->FileGroup));
    // Indexes are paired by name, so an index the script drops or creates is not reported here.
    for (const TCatalogIndex& index : old.Indexes)
      for (const TCatalogIndex& current : now->Indexes)
        if (SameName(index.Name, current.Name) && !SameName(index.FileGroup, current.FileGroup))
          unrequested.push_back("index " + QuoteName(index.Name) + " of " + old.Name.Text() + " moves from filegroup " +
                                QuoteName(index.FileGroup) + " to " + QuoteName(current.FileGroup));
  }
}

std::vector<TCatalogName> TableNames(const TSchemaCatalog& catalog) {
  std::vector<TCatalogName> names;
  for (const TCatalogTable& table : catalog.Tables) names.push_back(table.Name);
  return names;
}

}  // namespace

TVerifyInput VerifyInputOf(const TCustomSQLDatabase& source, const TCustomSQLDatabase& target,
                           const ComparisonOptions& options, std::vector<TAnnouncedOmission> announced) {
  return {CatalogOfModel(source), CatalogOfModel(target), source.Server.Name, target.Server.Name, options,
          std::move(announced)};
}

TVerifyReport VerifyScript(const TCustomSQLDatabase& source, const TCustomSQLDatabase& target, std::string_view script,
                           const ComparisonOptions& options, const std::vector<TAnnouncedOmission>& announced,
                           const TObjectFilter& filter, bool comparePermissions) {
  TVerifyInput input = VerifyInputOf(source, target, options, announced);
  // The filter and the permission switch are not set by VerifyInputOf and are filled in here.
  input.Filter = filter;
  input.ComparePermissions = comparePermissions;
  return VerifyScript(std::move(input), script);
}

TVerifyReport VerifyScript(TVerifyInput input, std::string_view script) {
  TVerifyReport report;
  TSchemaCatalog& targetCatalog = input.Target;
  // A copy taken before applying, since the applier changes the target catalog in place.
  const TSchemaCatalog before = targetCatalog;
  // The source catalog lends the view and table-function columns the applier would otherwise need
  // to derive by compiling.
  TScriptApplier applier(targetCatalog, &input.Source);
  applier.ApplyScript(script);
  // The source's tables are the ones to keep, so a target table the source lacks may lose its rows
  // as an expected loss.
  report.Applied = applier.Finish(TableNames(input.Source));
  // Settings and placements are read after Finish, once any transaction left open has been rolled
  // back.
  CheckSettings(before, targetCatalog, report.Unrequested);
  if (!input.Options.CompareOptions.Contains(TCompareOption::coFileGroupAware))
    CheckPlacement(before, targetCatalog, report.Unrequested);

  TDatabaseComparator comparator;
  // The applied catalog is read back into a model so the same comparator that builds scripts
  // judges what is still different.
  comparator.SetSource(ModelOfCatalog(input.Source, input.SourceServer));
  comparator.SetTarget(ModelOfCatalog(targetCatalog, input.TargetServer));
  comparator.SetOptions(input.Options);
  comparator.SetFilter(input.Filter);
  comparator.SetComparePermissions(input.ComparePermissions);
  comparator.Compare();
  report.Remaining = Remaining(comparator, input.Announced);
  return report;
}

Lines VerifyReportText(const TVerifyReport& report) {
  Lines lines;
  const int unannounced = report.UnannouncedCount();
  lines.push_back("Statements applied: " + std::to_string(report.Applied.Statements) + " in " +
                  std::to_string(report.Applied.Batches) + " batches");
  lines.push_back("Refused by the server: " + std::to_string(report.Applied.Refused.size()));
  for (const TApplyNote& note : report.Applied.Refused) lines.push_back("  " + NoteText(note));
  lines.push_back("Not simulated: " + std::to_string(report.Applied.NotSimulated.size()));
  for (const TApplyNote& note : report.Applied.NotSimulated) lines.push_back("  " + NoteText(note));
  // The count covers every remaining difference; the bracket gives those that fail the check.
  lines.push_back("Still different after the script: " + std::to_string(report.Remaining.size()) + " (" +
                  std::to_string(unannounced) + " not announced)");
  for (const TRemainingDifference& d : report.Remaining)
    lines.push_back("  " + d.Name + " (" + d.State + ")" +
                    (d.Announced ? ": announced as left out: " + d.Reason : ": NOT announced"));
  lines.push_back("Changed without being asked: " + std::to_string(report.Unrequested.size()));
  for (const std::string& change : report.Unrequested) lines.push_back("  " + change);
  // The first count covers every data note, the bracket only the losses that make the check fail.
  lines.push_back("Data: " + std::to_string(report.Applied.Data.size()) + " (" + std::to_string(report.LostDataCount()) +
                  " lost where the source keeps it)");
  for (const TDataNote& note : report.Applied.Data) {
    std::string line = "  " + std::string(DataEffectText(note.Effect)) + ": " + note.Table;
    if (!note.Column.empty()) line += "." + QuoteName(note.Column);
    line += ": " + note.Detail;
    // Batch 0 marks a net result of the whole script and is left out.
    if (note.Batch > 0) line += " (batch " + std::to_string(note.Batch) + ")";
    // Expected notes are losses the source already has, so they are labelled and do not fail the
    // check.
    if (note.Expected) line += " (the source has no such " + std::string(note.Column.empty() ? "table" : "column") + ")";
    lines.push_back(line);
  }
  lines.push_back(report.Passed() ? "Verified: the script makes the target equal to the source"
                                  : "Not verified: see above");
  return lines;
}

std::string VerifyReportJson(const TVerifyReport& report) {
  using nlohmann::ordered_json;
  auto notes = [](const std::vector<TApplyNote>& list) {
    ordered_json array = ordered_json::array();
    for (const TApplyNote& n : list)
      array.push_back({{"batch", n.Batch}, {"line", n.Line}, {"statement", n.Statement}, {"reason", n.Reason}});
    return array;
  };
  ordered_json remaining = ordered_json::array();
  for (const TRemainingDifference& d : report.Remaining)
    remaining.push_back({{"kind", d.Kind}, {"name", d.Name}, {"state", d.State}, {"announced", d.Announced},
                         {"reason", d.Reason}});
  ordered_json data = ordered_json::array();
  for (const TDataNote& n : report.Applied.Data)
    data.push_back({{"effect", DataEffectText(n.Effect)}, {"table", n.Table}, {"column", n.Column},
                    {"detail", n.Detail}, {"batch", n.Batch}, {"source_lacks_it", n.Expected}});
  // ordered_json keeps the keys in this order, and dump(2) indents by two spaces.
  ordered_json json = {
      {"verified", report.Passed()},
      {"batches", report.Applied.Batches},
      {"statements", report.Applied.Statements},
      {"refused", notes(report.Applied.Refused)},
      {"not_simulated", notes(report.Applied.NotSimulated)},
      {"remaining", remaining},
      {"unannounced", report.UnannouncedCount()},
      {"unrequested_changes", report.Unrequested},
      {"data", data},
      {"data_lost", report.LostDataCount()},
  };
  return json.dump(2);
}

}  // namespace dbv
