#pragma once
// The list of a server's databases offered in the catalogue: the query that
// reads it from master.dbo.sysdatabases and the rule that keeps its rows.

#include <array>
#include <string>
#include <string_view>

namespace dbv {

// Result columns of the query that must all be 0 for a database to be listed;
// a property the server reports as unknown reads -1.
inline constexpr std::array<std::string_view, 9> kDatabaseStateColumns = {
    "IsDetached", "IsShutdown",     "IsSuspect",       "IsOffline",  "IsInLoad",
    "IsInRecovery", "IsNotRecovered", "IsEmergencyMode", "IsInStandBy"};
inline constexpr std::string_view kDatabaseAccessColumn = "HasDBAccess";

// One row of the query, in the order of kDatabaseStateColumns.
struct TDatabaseRow {
  std::string Name;
  std::array<int, kDatabaseStateColumns.size()> States{};
  int HasDBAccess = 0;
};

// The query, its lines joined with CR LF.
std::string DatabaseListQuery();

// Listed: every state 0, access 1, and the name (any case) none of master,
// distribution and tempdb.
bool IsDatabaseListed(const TDatabaseRow& row);

}  // namespace dbv
