#pragma once
// The search of definition texts for the names of other objects, and the walk
// over the objects that must be dropped before an object.

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "model/fwd.h"

namespace dbv {

// Whether name occurs in text as a whole word (case-insensitive); qualifiers
// receives, sorted and without duplicates, the owner qualifier written before
// each occurrence that counted. Occurrences are looked for from left to right;
// after each one the search goes on two characters past its end, so one that
// starts right there is seen at its own start and not counted, and neither is
// one at the very first character of the text.
bool FindNameOccurrences(std::string_view text, std::string_view name, std::set<std::string>& qualifiers);

// The same on a text already lower-cased with one blank appended, and a name
// already lower-cased.
bool FindLoweredNameOccurrences(std::string_view loweredText, std::string_view loweredName,
                                std::set<std::string>& qualifiers);

// The qualifier written before the occurrence that starts at the 1-based
// position p of t: "dbo" for dbo.orders, [dbo].[orders], dbo.[orders] and
// [dbo].orders, "a.dbo" for a.dbo.orders, empty for an unqualified name.
std::string QualifierBefore(std::string_view t, std::size_t p);

// Visits every object that must be dropped before `object`, each after the
// objects that must be dropped before it (its own Dependents), depth first in
// list order. Every object is visited at most once per call, and `object`
// itself never: a dependency cycle (two views naming each other) ends where
// the walk comes back to an object it has already reached.
void ForEachDependentDepthFirst(TCustomBoundedObject& object, const std::function<void(TCustomSQLObject&)>& visit);

// The text-search step of reading: every view, then every function, then
// every column default of each table is compared with every table, view,
// function and procedure of the model, and each dependency found that is not
// yet recorded is recorded.
void DetermineFoundDependencies(TCustomSQLDatabase& db);

}  // namespace dbv
