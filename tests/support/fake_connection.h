#pragma once
// A connection that answers queries from result sets registered by their
// exact SQL text and records every statement it is sent.

#include <map>
#include <string>
#include <vector>

#include "db/connection.h"

namespace dbv::testing {

class FakeConnection : public TDbConnection {
 public:
  void Open(const std::string& connectionString) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string ConnectionString() const override { return connectionString_; }
  void Execute(std::string_view sql, int commandTimeoutSeconds) override;
  // Throws EDatabaseError naming the text when no result set is registered for it.
  ResultSet OpenQuery(std::string_view sql, int commandTimeoutSeconds) override;

  void Serve(const std::string& sql, ResultSet resultSet) { served_[sql] = std::move(resultSet); }
  // Once `batch` has been executed, `sql` answers with `resultSet` (a query
  // that reads a temporary table the batch filled).
  void ServeAfter(const std::string& batch, const std::string& sql, ResultSet resultSet) {
    afterBatch_[batch] = {sql, std::move(resultSet)};
  }

  std::vector<std::string> executed;  // statements without result set, in order
  std::vector<std::string> queried;   // query texts, in order
  std::vector<std::string> sent;      // both, in the order they came
  int opens = 0;
  int lastTimeout = 0;

 private:
  bool open_ = false;
  std::string connectionString_;
  std::map<std::string, ResultSet, std::less<>> served_;
  std::map<std::string, std::pair<std::string, ResultSet>, std::less<>> afterBatch_;
};

}  // namespace dbv::testing
