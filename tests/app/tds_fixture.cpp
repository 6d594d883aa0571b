/*
 * Builds JSON batch fixtures for the TDS test server, starts the server with them and opens a live
 * ODBC connection to it. Start notes how many batches exist once the connection is open, so Sent
 * reports only later ones. SplitAtGo cuts script lines into the batches the server should receive.
 */
#include "tds_fixture.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace dbv::app::test {

nlohmann::json Ok(const std::string& sql) { return {{"sql", sql}, {"replies", nlohmann::json::array()}}; }

nlohmann::json Fails(const std::string& sql, int line, const std::string& message) {
  return {{"sql", sql},
          {"replies", {{{"error", {{"number", 2715}, {"severity", 16}, {"line", line}, {"message", message}}}}}}};
}

nlohmann::json Replies(const std::string& sql, nlohmann::json reply) {
  return {{"sql", sql}, {"replies", nlohmann::json::array({std::move(reply)})}};
}

QString TServer::Start(const nlohmann::json& batches) {
  const nlohmann::json fixture = {{"version", "7.1"}, {"batches", batches}};
  const std::string failure = server_.Start(fixture.dump());
  if (!failure.empty()) return QString::fromStdString(failure);
  try {
    OpenServerConnection(connection_, "[" + server_.DataSource() + "]", "master", "sa", "pw", false);
  } catch (const std::exception& error) {
    return QString::fromStdString(error.what());
  }
  // Counted after the connection opens, so the connection's own batches are left out of Sent.
  before_ = server_.Batches().size();
  return {};
}

std::vector<std::string> TServer::Sent() const {
  const std::vector<std::string> all = server_.Batches();
  // The min keeps the start inside the list; if the server holds fewer batches than before_, the
  // result is empty.
  return {all.begin() + static_cast<std::ptrdiff_t>(std::min(before_, all.size())), all.end()};
}

std::vector<std::string> SplitAtGo(const Lines& lines) {
  std::vector<std::string> batches;
  std::string batch;
  bool started = false;
  for (const std::string& line : lines) {
    std::string word;
    // Spaces and tabs are dropped and letters lowercased, so " Go\t" and "G O" both count as a
    // separator.
    for (char c : line)
      if (c != ' ' && c != '\t') word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "go") {
      // A go with no text before it, such as two in a row, adds no empty batch.
      if (started) batches.push_back(batch);
      batch.clear();
      started = false;
      continue;
    }
    // Blank lines are skipped only before a batch's first text; later blank lines stay in the
    // batch.
    if (!started && word.empty()) continue;
    started = true;
    batch += line + "\r\n";
  }
  // Text after the last go still forms a batch.
  if (started) batches.push_back(batch);
  return batches;
}

}  // namespace dbv::app::test
