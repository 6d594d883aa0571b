#pragma once
// A connection that plays a server for the execution engine: it logs every
// batch it receives, answers a batch with the error of the first rule whose
// text occurs in it (as the server's message), and keeps a transaction count
// from the script's own transaction statements.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/connection.h"

namespace dbv::testing {

class ScriptedConnection : public TDbConnection {
 public:
  struct Rule {
    std::string trigger;  // a batch containing this text fails
    std::string message;  // with this message
    bool once = false;    // the rule goes away after it fired
    bool losesConnection = false;
  };

  std::vector<Rule> Rules;
  std::vector<std::string> Batches;  // every batch received, in order
  std::vector<int> TimeoutsSeen;
  int TranCount = 0;
  // Runs while a batch is being executed (as a click that reaches the window
  // during a long batch); a Cancel meanwhile makes the batch fail.
  std::function<void(std::string_view)> WhileExecuting;
  int Cancels = 0;

  void Reset() {
    Rules.clear();
    Batches.clear();
    TimeoutsSeen.clear();
    TranCount = 0;
    open_ = true;
  }

  void FailOn(std::string trigger, std::string message, bool once = false) {
    Rules.push_back({std::move(trigger), std::move(message), once, false});
  }

  void Open(const std::string& connectionString) override {
    connectionString_ = connectionString;
    open_ = true;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::string ConnectionString() const override { return connectionString_; }

  void Execute(std::string_view sql, int commandTimeoutSeconds) override {
    if (!open_) throw EDatabaseError("Execute: the connection is not open");
    Batches.emplace_back(sql);
    TimeoutsSeen.push_back(commandTimeoutSeconds);
    running_ = true;
    const int cancelsBefore = Cancels;
    if (WhileExecuting) WhileExecuting(sql);
    running_ = false;
    if (Cancels != cancelsBefore) throw EDatabaseError("Operation cancelled");
    for (auto rule = Rules.begin(); rule != Rules.end(); ++rule) {
      if (sql.find(rule->trigger) == std::string_view::npos) continue;
      const Rule fired = *rule;
      if (fired.once) Rules.erase(rule);
      if (fired.losesConnection) open_ = false;
      throw EDatabaseError(fired.message);
    }
    Track(sql);
  }

  void Cancel() override {
    if (running_) ++Cancels;
  }

  ResultSet OpenQuery(std::string_view sql, int commandTimeoutSeconds) override {
    Execute(sql, commandTimeoutSeconds);
    return ResultSet{};
  }

  int CountBatchesContaining(std::string_view text) const {
    int count = 0;
    for (const auto& batch : Batches)
      if (batch.find(text) != std::string::npos) ++count;
    return count;
  }

 private:
  void Track(std::string_view sql) {
    if (sql.find("begin transaction") != std::string_view::npos && TranCount == 0) TranCount = 1;
    if (sql.find("commit") != std::string_view::npos || sql.find("rollback") != std::string_view::npos) TranCount = 0;
  }

  std::string connectionString_ = "scripted";
  bool open_ = true;
  bool running_ = false;
};

}  // namespace dbv::testing
