#pragma once
// A catalog turned back into the result sets the reading of a database opens
// (the columns each query selects that the readers use, the rows sorted as
// each query sorts them), and the model read from them.

#include <map>
#include <memory>
#include <string>

#include "db/result_set.h"
#include "reader/database.h"
#include "verify/catalog.h"

namespace dbv {

// The result set of every key the reading of the catalog's database opens.
std::map<std::string, ResultSet> CatalogResultSets(const TSchemaCatalog& catalog);

// The model a reading of those result sets gives, named like the catalog's server.
std::unique_ptr<TSQLDatabase> ModelOfCatalog(const TSchemaCatalog& catalog, const std::string& serverName);

}  // namespace dbv
