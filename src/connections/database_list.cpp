/*
 * Builds the query that reads each database's name, state properties, access and status columns
 * from master.dbo.sysdatabases, and decides from one fetched row whether that database is offered.
 */
#include "connections/database_list.h"

#include <algorithm>

#include "model/text.h"

namespace dbv {
namespace {

constexpr std::array<std::string_view, 26> kQueryLines = {
    "select name, ",
    "       IsDetached = DATABASEPROPERTY(name, N'IsDetached'),",
    "       IsShutdown =",
    "         case",
    "           when DATABASEPROPERTY(name, N'IsShutdown') is null then -1",
    "           else DATABASEPROPERTY(name, N'IsShutdown')",
    "         end,",
    "       IsSuspect = DATABASEPROPERTY(name, N'IsSuspect'),",
    "       IsOffline = DATABASEPROPERTY(name, N'IsOffline'),",
    "       IsInLoad = DATABASEPROPERTY(name, N'IsInLoad'),",
    "       IsInRecovery =",
    "         case",
    "           when DATABASEPROPERTY(name, N'IsInRecovery') is null then -1",
    "           else DATABASEPROPERTY(name, N'IsInRecovery')",
    "         end,",
    "       IsNotRecovered =",
    "         case",
    "           when DATABASEPROPERTY(name, N'IsNotRecovered') is null then -1",
    "           else DATABASEPROPERTY(name, N'IsNotRecovered')",
    "         end,",
    "       IsEmergencyMode = DATABASEPROPERTY(name, N'IsEmergencyMode'),",
    "       IsInStandBy = DATABASEPROPERTY(name, N'IsInStandBy'),",
    "       HasDBAccess = has_dbaccess(name),",
    "       status,",
    "       category,",
    "       status2",
};
constexpr std::string_view kQueryLastLine = "from master.dbo.sysdatabases";

constexpr std::array<std::string_view, 3> kExcludedNames = {"master", "distribution", "tempdb"};

}  // namespace

std::string DatabaseListQuery() {
  std::string query;
  for (std::string_view line : kQueryLines) {
    query += line;
    // Every line except the last ends with CR LF, so the query has no trailing line break.
    query += "\r\n";
  }
  query += kQueryLastLine;
  return query;
}

bool IsDatabaseListed(const TDatabaseRow& row) {
  // An all-zero test also keeps out a database whose state came back as -1 from one of the query's
  // null cases.
  const bool available = std::all_of(row.States.begin(), row.States.end(), [](int state) { return state == 0; });
  // Lowercased first, so that for example "TempDB" with all states 0 and access 1 still matches
  // tempdb and is left out.
  const std::string name = AsciiLower(row.Name);
  const bool excluded = std::find(kExcludedNames.begin(), kExcludedNames.end(), name) != kExcludedNames.end();
  // Access must be exactly 1; any other value hides the database.
  return available && row.HasDBAccess == 1 && !excluded;
}

}  // namespace dbv
