#pragma once
// What a finished build left out: every differing object of the difference
// tree that the script neither creates nor drops, with the reason in words
// that name the option, the tick or the object it waits for.

#include <string>
#include <vector>

#include "sync/database_comparator.h"
#include "sync/difference_tree.h"

namespace dbv {

struct TOmission {
  TCustomSQLObject* Object = nullptr;  // the source side's object when there is one
  std::string Reason;                  // words shared by every object left out for the same cause
  std::string Detail;                  // this object's names, when its case has any
};
using TOmissions = std::vector<TOmission>;

// The object differs itself, not only through its children.
bool DiffersItself(const TCustomSQLObject& object);

// After a complete build (ScriptComplete), the tree's differing objects the
// script leaves as they are, in tree order, each once. `serverChanges` are
// the objects a build without server changes left out.
TOmissions CollectOmissions(const TDifferenceTree& tree, const TDatabaseComparator& comparator,
                            const TLeftOutObjects* serverChanges = nullptr);

// The omission of that object, or null.
const TOmission* FindOmission(const TOmissions& omissions, const TCustomSQLObject* object);

// One line per kind and reason, in order of first appearance:
// "12 differing tables left out: drop option soDropNonExistingTables is clear";
// children name their tables: "1 differing column default left out (on
// [dbo].[Customers]): ...".
std::vector<std::string> OmissionSummary(const TOmissions& omissions);

}  // namespace dbv
