#pragma once
// The connection the execution view hands to its engine: every statement is
// sent on a worker thread over the target's own connection, while this
// thread goes on handling the window's events (repaints, the pause and
// terminate commands); the outcome comes back to this thread through a
// queued call. Cancel reaches the target at once, from this thread.

#include <QObject>

#include <string>
#include <string_view>

#include "db/connection.h"

namespace dbv::app {

class TBatchConnection : public QObject, public TDbConnection {
  Q_OBJECT

 public:
  explicit TBatchConnection(QObject* parent = nullptr) : QObject(parent) {}

  // The target's connection (not owned); none makes every statement fail.
  void SetTarget(TDbConnection* target) { target_ = target; }
  TDbConnection* Target() const { return target_; }
  // A statement is on its way.
  bool Busy() const { return busy_; }

  void Open(const std::string& connectionString) override;
  void Close() override;
  bool IsOpen() const override { return target_ != nullptr && target_->IsOpen(); }
  std::string ConnectionString() const override { return target_ ? target_->ConnectionString() : std::string(); }
  void Execute(std::string_view sql, int commandTimeoutSeconds) override;
  ResultSet OpenQuery(std::string_view sql, int commandTimeoutSeconds) override;
  void Cancel() override;

 signals:
  void BusyChanged(bool busy);

 private:
  ResultSet RunOnWorker(std::string_view sql, int commandTimeoutSeconds, bool wantRows);

  TDbConnection* target_ = nullptr;
  bool busy_ = false;
};

}  // namespace dbv::app
