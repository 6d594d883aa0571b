/*
 * Records every statement with its timeout. Execute may register a result set for a later query,
 * and OpenQuery answers only from registered texts.
 */
#include "fake_connection.h"

namespace dbv::testing {

void FakeConnection::Open(const std::string& connectionString) {
  connectionString_ = connectionString;
  open_ = true;
  ++opens;
}

void FakeConnection::Execute(std::string_view sql, int commandTimeoutSeconds) {
  lastTimeout = commandTimeoutSeconds;
  executed.emplace_back(sql);
  sent.emplace_back(sql);
  // Executing a batch registered with ServeAfter makes its query answerable from then on,
  // replacing any earlier result for that query.
  if (auto found = afterBatch_.find(sql); found != afterBatch_.end()) served_[found->second.first] = found->second.second;
}

ResultSet FakeConnection::OpenQuery(std::string_view sql, int commandTimeoutSeconds) {
  lastTimeout = commandTimeoutSeconds;
  queried.emplace_back(sql);
  sent.emplace_back(sql);
  auto found = served_.find(sql);
  if (found == served_.end())
    throw EDatabaseError("FakeConnection: no result set for the query\n" + std::string(sql.substr(0, 300)));
  return found->second;
}

}  // namespace dbv::testing
