#pragma once
// The databases of a server as the catalogue lists them: the list query run
// on an open connection (to master) and its rows kept by the listing rule,
// and the opening of a catalogue server's connection.

#include <string>
#include <string_view>
#include <vector>

#include "connections/database_list.h"
#include "connections/freetds_conf.h"
#include "connections/node_info.h"
#include "db/connection.h"

namespace dbv {

// Every row of the list query, in the order of its result.
std::vector<TDatabaseRow> ReadDatabaseRows(TDbConnection& connection);

// The names (without brackets) of the rows the listing rule keeps, in order.
std::vector<std::string> ListServerDatabases(TDbConnection& connection);

// Opens `connection` on `database` of the server the record names (a section
// of the client's configuration files stands for its address), with the
// record's credentials; an open connection to the same place is kept.
void OpenCatalogueServer(TDbConnection& connection, const TServerInfo& server, std::string_view database,
                         const std::vector<TFreeTdsServer>& aliases);

}  // namespace dbv
