#pragma once
// Comparisons for the window tests of the difference tree: the example pair
// read from its schema files, and small in-memory pairs.

#include <memory>
#include <string>

#include "sync/database_comparator.h"

namespace dbv::app::test {

// The schema file of an example database ("shop-v1", "shop-v2"): the one
// the build packed into its examples folder, else one packed from the
// sources' JSON form into a temporary folder.
std::string ExampleSchemaFile(const std::string& name);

// Version 2 of the example shop (source) compared with version 1 (target)
// under the default options.
std::unique_ptr<TDatabaseComparator> CompareExamplePair();

}  // namespace dbv::app::test
