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

// One line per kind and reason, in order of first appearance, naming the
// first `namesShown` objects and counting the others: "12 differing tables
// left out ([dbo].[A], [dbo].[B], [dbo].[C], [dbo].[D], [dbo].[E] and 7
// more): drop option soDropNonExistingTables is clear"; children with their
// tables: "1 differing column default left out ([DF_x] on [dbo].[Customers]): ...".
std::vector<std::string> OmissionSummary(const TOmissions& omissions, std::size_t namesShown = 5);

// One line per object left out: "left out: Table [dbo].[A]: drop option
// soDropNonExistingTables is clear", with the detail in parentheses.
std::vector<std::string> OmissionLines(const TOmissions& omissions);

}  // namespace dbv
