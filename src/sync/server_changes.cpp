/*
 * Finds the server-level lines of a script, and builds a script that needs no server change. The
 * build takes two passes over the shared comparator. The first build runs with NoServerChanges
 * false, so the Created, Rebuilt and SyncCreateScript state the three checks read comes from a
 * full build. Each culprit still ticked is then unticked with its dependents through
 * UncheckWithDependents. The second build runs with the flag set, and the unticked objects stay
 * out of it.
 */
#include "sync/server_changes.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "sync/difference_words.h"
#include "sync/script_builder.h"
#include "sync/tick_cascade.h"

namespace dbv {
namespace {

// Matched as prefixes of the trimmed, lowercased line, so "EXEC sp_addlogin 'x'" and "reconfigure
// with override" both match.
constexpr std::array<std::string_view, 5> kServerStatements = {"exec sp_addlogin", "exec sp_grantlogin",
                                                               "sp_dboption", "exec sp_configure", "reconfigure"};

// Appended to every culprit's reason so the message names the option that leaves the object out.
const char* const kServerChange = ", a server change (--no-server-changes)";

struct Culprit {
  TCustomSQLObject* object;
  std::string reason;
};

// Source objects created in the build whose owner the owners block adds.
void OwnersOfCreated(const TDatabaseComparator& c, std::vector<Culprit>& to) {
  // Nothing to report when there are no owner pairs or when the owners block is off.
  if (c.OwnerPairs.empty() || !c.Options.ScriptOptions.Contains(TScriptOption::soCreateOwners)) return;
  for (const TComparableObjectPair& pair : c.OwnerPairs) {
    // The first object of each pair is taken as the owner; pairs without one are skipped.
    const auto* owner = static_cast<const TUser*>(pair[0]);
    if (!owner) continue;
    for (TCustomSQLObject* object : c.Source()->Objects)
      if (object->Created && object->Owner == owner)
        to.push_back({object, "its owner " + QuoteName(owner->Name) + " needs a login" + kServerChange});
  }
}

// Tables rebuilt while a 7.0 target's select into/bulkcopy is off.
void RebuiltWithoutBulkCopy(const TDatabaseComparator& c, std::vector<Culprit>& to) {
  const TCustomSQLDatabase& target = *c.Target();
  // Only a target of major version 7 or lower with select into/bulkcopy off is affected.
  if (target.SelectIntoBulkCopyOn || target.Server.Version.Major > 7) return;
  for (TSQLTable* table : target.Tables) {
    if (!table->Rebuilt) continue;
    // The culprit is the source-side table when it has one, so the untick lands on the object of
    // the source model.
    TCustomSQLObject* original = CounterpartIn(*table, *c.Source());
    to.push_back({original ? original : table, "its rebuild needs select into/bulkcopy" + std::string(kServerChange)});
  }
}

// Created objects whose scripts update system tables.
void UpdatingSystemTables(const TDatabaseComparator& c, std::vector<Culprit>& to) {
  // A target that already allows updates needs no server change for these scripts.
  if (c.Target()->Server.AllowUpdates) return;
  const std::string reason = "its script updates system tables, which needs allow updates" + std::string(kServerChange);
  for (TCustomSQLObject* object : c.Source()->Objects) {
    if (!object->Created) continue;
    bool updates = false;
    // A line counts only when it begins exactly with lowercase "update sys", with no leading
    // blanks.
    for (const std::string& line : object->SyncCreateScript) updates = updates || line.starts_with("update sys");
    if (updates) to.push_back({object, reason});
  }
}

}  // namespace

std::vector<std::string> ServerLevelStatements(const Lines& script) {
  std::vector<std::string> statements;
  for (const std::string& line : script) {
    // Matching uses the lowercased trimmed text, but the statement is kept trimmed in its original
    // case.
    const std::string text = AsciiLower(Trim(line));
    if (std::any_of(kServerStatements.begin(), kServerStatements.end(),
                    [&text](std::string_view start) { return text.starts_with(start); }))
      statements.push_back(Trim(line));
  }
  return statements;
}

TLeftOutObjects BuildWithoutServerChanges(TDatabaseComparator& comparator) {
  // The first build runs with server changes on, so the checks below see what a full build creates
  // and rebuilds.
  comparator.NoServerChanges = false;
  comparator.BuildScript();
  std::vector<Culprit> culprits;
  OwnersOfCreated(comparator, culprits);
  RebuiltWithoutBulkCopy(comparator, culprits);
  UpdatingSystemTables(comparator, culprits);
  TLeftOutObjects leftOut;
  for (const Culprit& culprit : culprits) {
    // An object already unticked, by an earlier check or as an earlier culprit's dependent, is
    // skipped here.
    if (!culprit.object->IsChecked()) continue;
    // Empty when the untick did not take, since nothing then cascades.
    std::vector<TUntickedDependent> dependents = UncheckWithDependents(*culprit.object);
    leftOut.push_back({culprit.object, ParentOf(*culprit.object), culprit.reason, {}});
    for (const TUntickedDependent& d : dependents)
      leftOut.push_back({d.Object, ParentOf(*d.Object), "it needs an object left out for a server change",
                         "needs " + ObjectTitle(*d.Cause)});
  }
  // The rebuild now leaves out the owners block, the bulk-copy switching and the system-table
  // wrapper, and the unticked objects.
  comparator.NoServerChanges = true;
  comparator.BuildScript();
  return leftOut;
}

}  // namespace dbv
