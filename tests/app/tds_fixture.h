#pragma once
// The TDS test server for the window tests: a fixture of batches and their
// replies, a live connection to the server, and the batches a script sent.

#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "db/odbc_connection.h"
#include "model/text.h"
#include "support/tds_test_server.h"

namespace dbv::app::test {

// A batch the server answers with nothing, with an error on `line`, or with `reply`.
nlohmann::json Ok(const std::string& sql);
nlohmann::json Fails(const std::string& sql, int line, const std::string& message);
nlohmann::json Replies(const std::string& sql, nlohmann::json reply);

// The server answering `batches`, a live connection to it, and the batches
// the script sent (those after the connection's own).
class TServer {
 public:
  // Empty, or why the server or the connection did not start.
  QString Start(const nlohmann::json& batches);
  std::vector<std::string> Sent() const;
  std::size_t Attentions() const { return server_.Attentions(); }
  TOdbcConnection& Connection() { return connection_; }

 private:
  dbv::testing::TdsTestServer server_;
  TOdbcConnection connection_;
  std::size_t before_ = 0;
};

// The batches of a script split at its `go` lines as the server should get
// them: from the first line that is not blank to the line before the `go`,
// each line ended by CR LF.
std::vector<std::string> SplitAtGo(const Lines& lines);

}  // namespace dbv::app::test

#define START_SERVER(server, batches)                                                                           \
  do {                                                                                                         \
    if (dbv::testing::TdsTestServer::FindPython().empty())                                                     \
      QSKIP("python3 is not installed: the TDS test server cannot run");                                       \
    const QString failure = (server).Start(batches);                                                           \
    QVERIFY2(failure.isEmpty(), qPrintable(failure));                                                          \
  } while (false)
