#include "connections/server_databases.h"

#include "connections/database_list.h"
#include "db/query.h"
#include "reader/database.h"

namespace dbv {

std::vector<std::string> ListServerDatabases(TDbConnection& connection) {
  TQuery query(&connection, "DatabaseList");
  query.CommandTimeout = kReadCommandTimeout;
  query.SQL = {DatabaseListQuery()};
  query.Open();
  std::vector<std::string> names;
  for (; !query.Eof(); query.Next()) {
    TDatabaseRow row;
    row.Name = query.AsString("name");
    for (std::size_t i = 0; i < kDatabaseStateColumns.size(); ++i)
      row.States[i] = query.AsInt32(kDatabaseStateColumns[i]);
    row.HasDBAccess = query.AsInt32(kDatabaseAccessColumn);
    if (IsDatabaseListed(row)) names.push_back(row.Name);
  }
  return names;
}

}  // namespace dbv
