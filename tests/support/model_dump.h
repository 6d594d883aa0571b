#pragma once
// A text form of a whole model (every registered object with its fields,
// scripts, columns and dependency lists), for comparing two readings.

#include <string>

#include "model/database.h"

namespace dbv::testing {

std::string DumpModel(const TCustomSQLDatabase& db);

}  // namespace dbv::testing
