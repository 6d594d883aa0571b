#pragma once
// The connection the schema readers stand on: open with a connection string,
// execute statements without result set, open queries that return one result
// set. A live server connection and a connection that serves stored result
// sets implement the same interface, so the readers cannot tell them apart.

#include <stdexcept>
#include <string>
#include <string_view>

#include "db/result_set.h"

namespace dbv {

// Raised by connections for failures of their own (not open, lost); the
// message names the operation.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TDbConnection {
 public:
  TDbConnection() = default;
  TDbConnection(const TDbConnection&) = delete;
  TDbConnection& operator=(const TDbConnection&) = delete;
  virtual ~TDbConnection() = default;

  // Connects with the given connection string; the string becomes the current one.
  virtual void Open(const std::string& connectionString) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The connection string the connection was last opened with (or set to).
  virtual std::string ConnectionString() const = 0;
  // Runs a batch that returns no result set.
  virtual void Execute(std::string_view sql, int commandTimeoutSeconds) = 0;
  // Runs a batch and returns its (first) result set.
  virtual ResultSet OpenQuery(std::string_view sql, int commandTimeoutSeconds) = 0;
  // Asks the server to stop the batch another thread is running on this
  // connection; that call then fails. Does nothing when no batch runs or the
  // connection cannot cancel.
  virtual void Cancel() {}
};

}  // namespace dbv
