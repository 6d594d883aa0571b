/*
 * Reads the server's database list and keeps the rows the listing rule accepts, and opens a
 * catalogue server's connection. ReadDatabaseRows runs the list query with the read timeout and
 * copies each row's name, state columns and access column. ListServerDatabases filters those rows
 * through IsDatabaseListed. OpenCatalogueServer resolves the record's server name through the
 * aliases and opens with the record's credentials.
 */
#include "connections/server_databases.h"

#include "db/connection_string.h"
#include "db/query.h"

namespace dbv {

std::vector<TDatabaseRow> ReadDatabaseRows(TDbConnection& connection) {
  TQuery query(&connection, "DatabaseList");
  query.CommandTimeout = kReadCommandTimeout;
  query.SQL = {DatabaseListQuery()};
  query.Open();
  std::vector<TDatabaseRow> rows;
  for (; !query.Eof(); query.Next()) {
    TDatabaseRow& row = rows.emplace_back();
    row.Name = query.AsString("name");
    // Each state column is stored at the same index in States as it has in kDatabaseStateColumns.
    for (std::size_t i = 0; i < kDatabaseStateColumns.size(); ++i)
      row.States[i] = query.AsInt32(kDatabaseStateColumns[i]);
    row.HasDBAccess = query.AsInt32(kDatabaseAccessColumn);
  }
  return rows;
}

std::vector<std::string> ListServerDatabases(TDbConnection& connection) {
  std::vector<std::string> names;
  for (const TDatabaseRow& row : ReadDatabaseRows(connection)) {
    if (IsDatabaseListed(row)) names.push_back(row.Name);
  }
  return names;
}

void OpenCatalogueServer(TDbConnection& connection, const TServerInfo& server, std::string_view database,
                         const std::vector<TFreeTdsServer>& aliases) {
  // OpenServerConnection leaves the connection alone when it is already open with a matching
  // connection string, so calling this again for the same place does not reconnect.
  OpenServerConnection(connection, ConnectionServerName(server.Name, aliases), database, server.UserName,
                       server.Password, server.IntegratedSecurity);
}

}  // namespace dbv
