#pragma once
// How the execution view sends its batches: each one on the worker pool over
// the target's connection, its outcome back on the window's thread as a
// queued call, so that the window goes on handling its events (repaints,
// pause, terminate) while the server works. Cancel reaches the server at
// once; a view that goes while a batch is on its way cancels it and does
// not wait for it.

#include <QObject>

#include <memory>
#include <string>

#include "exec/scripts.h"
#include "session/background_work.h"

namespace dbv {
class TDbConnection;
}

namespace dbv::app {

class TBatchSenderWorker : public QObject, public TBatchSender {
  Q_OBJECT

 public:
  explicit TBatchSenderWorker(QObject* parent = nullptr);
  ~TBatchSenderWorker() override;

  // The target's connection, shared with the batch on its way; none makes
  // every batch fail.
  void SetTarget(std::shared_ptr<TDbConnection> target) { target_ = std::move(target); }
  const std::shared_ptr<TDbConnection>& Target() const { return target_; }
  // A batch is on its way.
  bool Busy() const { return sending_ != nullptr; }

  void Send(std::string sql, Done done) override;
  void Cancel() override;

 private:
  std::shared_ptr<TDbConnection> target_;
  // The connection the batch on its way runs on.
  std::shared_ptr<TDbConnection> sending_;
  TBackgroundWork work_;
};

}  // namespace dbv::app
