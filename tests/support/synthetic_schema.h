#pragma once
// Synthetic schemas of any size for measuring: N tables of 8 columns, each
// with a primary key, one more index, a column default and a foreign key,
// N/2 views and N/2 procedures, in two versions (1, the target; 2, the
// source) that differ in about the given percentage of their objects.

#include <string>

#include "schema_fixture.h"

namespace dbv::testing {

struct SyntheticShape {
  int tables = 1250;
  int changedPercent = 10;  // 0 to 100: objects that differ between the versions
};

// Version 1 (the target of a pair) or 2 (the source).
FxSchema SyntheticSchema(const SyntheticShape& shape, int version);

// Reads `schema` from a fake server into the schema file at `path`, the way
// a snapshot of a live database writes it.
void WriteSchemaFileOf(const FxSchema& schema, const std::string& path);

}  // namespace dbv::testing
