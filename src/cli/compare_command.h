#pragma once
// Pieces of `dbveltrix-cli compare` that other code and the tests reach: the
// loader that turns a schema file into a database model, and the JSON form of
// a difference tree.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/database.h"
#include "sync/database_comparator.h"
#include "sync/difference_tree.h"

namespace dbv::cli {

// Reads the schema file at `path` into a new model that reports its reading
// steps to `receiver`; throws with a message naming the file on failure.
using SchemaLoader =
    std::function<std::unique_ptr<TCustomSQLDatabase>(const std::string& path, TSQLMessageReceiver& receiver)>;

// The loader the command uses; replaceable, e.g. by tests.
SchemaLoader& CompareSchemaLoader();

// The tree as JSON: both databases, whether anything differs, and the
// categories with their pairs (kind, qualified names per side, status,
// difference words, differing columns, children).
nlohmann::json DifferenceTreeJson(const TDifferenceTree& tree, const TDatabaseComparator& comparator);

}  // namespace dbv::cli
