#pragma once
// The conversation of one full reading of a schema from a server: every batch
// the reader sends, in order, with the result set that answers it, built from
// the query builders for the schema's database name and version branch. A
// scripted connection and the TDS test server are both fed from it, and tests
// compare what the reader sent against it.

#include <string>
#include <vector>

#include "schema_fixture.h"

namespace dbv::testing {

struct FxExchange {
  std::string sql;
  // Key of the answering result set in BuildResultSets; empty for a batch
  // answered without rows.
  std::string key{};
  // For a query whose text repeats: the batch sent before it that decides
  // which result set answers (the batch that filled the temporary table).
  std::string after{};
};

std::vector<FxExchange> ReadingConversation(const FxSchema& schema);

// The TDS test server's fixture (JSON) answering the conversation: result
// sets as typed columns and rows, statements with a row count, queries that
// fill a temporary table before selecting from it with a row count first.
// `database` is the database the server reports after login.
std::string TdsSchemaFixture(const FxSchema& schema, const std::string& tdsVersion, const std::string& database);

}  // namespace dbv::testing
