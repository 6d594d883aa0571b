#pragma once
// Pieces of `dbveltrix-cli compare` that other code and the tests reach: the
// loader that turns a schema file side into a database model (a live side is
// opened through LiveConnections(), see schema_side.h), and the JSON form of
// a difference tree.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "model/database.h"
#include "sync/database_comparator.h"
#include "sync/difference_tree.h"
#include "sync/script_omissions.h"

namespace dbv::cli {

// Makes the model of one side for the schema file at `path`, not read yet,
// reporting its reading steps to `receiver`. The command attaches it to the
// comparator and then calls its ReadSchema().
using SchemaLoader =
    std::function<std::unique_ptr<TCustomSQLDatabase>(const std::string& path, TSQLMessageReceiver& receiver)>;

// The loader the command uses (a schema-file model by default); replaceable,
// e.g. by tests.
SchemaLoader& CompareSchemaLoader();

// The tree as JSON: both databases, whether anything differs, and the
// categories with their pairs (kind, qualified names per side, status,
// difference words, differing columns, children). With `omissions` (the
// result of a complete build), each pair that differs itself says whether
// the script takes it ("scripted") and, when not, why ("reason", "detail").
nlohmann::json DifferenceTreeJson(const TDifferenceTree& tree, const TDatabaseComparator& comparator,
                                  const TOmissions* omissions = nullptr);

}  // namespace dbv::cli
