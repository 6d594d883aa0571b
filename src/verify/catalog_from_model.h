#pragma once
// The catalog of a database model: what its reading found, in the terms the
// server keeps it.

#include "model/database.h"
#include "verify/catalog.h"

namespace dbv {

// Every table of the catalog holds rows of its own (as a target database's
// tables are taken to do).
TSchemaCatalog CatalogOfModel(const TCustomSQLDatabase& model);

// A permission as the model keeps it: the protect type and the action on the
// first line, "([column]) on [owner].[name] to [grantee]" on the second.
// Throws std::runtime_error for lines of another form.
TCatalogPermission ParsePermissionScript(const Lines& script, const std::string& objectName,
                                         const std::string& ownerName, const std::string& columnName);

}  // namespace dbv
