#pragma once
// Pieces of `dbveltrix-cli script` that the tests reach: the schema file
// loader it uses and the parsing of its object references.

#include <string>

#include <vector>

#include "cli/compare_command.h"
#include "sync/tick_cascade.h"

namespace dbv::cli {

// The loader the script command makes a schema file side's model with (read
// by the command afterwards): by default the schema file reader; replaceable,
// e.g. by tests.
SchemaLoader& ScriptSchemaLoader();

// An object named on the command line as KIND:[owner].[name] (brackets
// optional; KIND is the kind's caption, e.g. Table or "Stored Procedure").
struct TObjectReference {
  std::string Kind;
  std::string Owner;
  std::string Name;
};
// Throws std::runtime_error naming the text when it has no KIND: part or no name.
TObjectReference ParseObjectReference(const std::string& text);

// Applies --check and --uncheck (KIND:[owner].[name] texts) to the objects of
// the comparison; returns the objects unticked with the ones they need. An
// object named by both, unknown, or equal on both sides is an error.
std::vector<TUntickedDependent> ApplyObjectTicks(TDatabaseComparator& comparator, const TDifferenceTree& tree,
                                                 const std::vector<std::string>& check,
                                                 const std::vector<std::string>& uncheck);

}  // namespace dbv::cli
