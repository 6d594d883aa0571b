#pragma once
// Unticking an object and what cannot be created without it.

#include <vector>

#include "model/database.h"

namespace dbv {

// An object unticked because an object it needs was unticked.
struct TUntickedDependent {
  TCustomSQLObject* Object = nullptr;
  TCustomSQLObject* Cause = nullptr;  // the unticked object it needs
};

// Unticks `object` and, when it is unticked afterwards (an equal object keeps
// its tick), what needs it, again and again: the column and type bindings of
// a rule or a default; the tables, views, procedures, functions and type
// bindings that use a user-defined type; the objects of its dependency list.
// Returns the objects unticked on the way, each once, with what it needs.
std::vector<TUntickedDependent> UncheckWithDependents(TCustomSQLObject& object);

}  // namespace dbv
