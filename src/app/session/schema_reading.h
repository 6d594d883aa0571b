#pragma once
// Reads database models on the worker pool, one piece of work per model, all
// at the same time. Each model has its own connection (or schema file), so
// the pieces share nothing but the cancel flag. Step reports and the end of
// the reading come back as queued calls; the models are handed over once
// every side has ended.
//
// Cancel stops a side before its next step and cancels the query it is
// waiting for on the server, so it ends at once. A reading that goes while
// its sides still run cancels them and does not wait: each side owns its
// model, its connection and its receiver until it ends.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reader/database.h"
#include "session/background_work.h"

namespace dbv::app {

class TSchemaReading : public QObject {
  Q_OBJECT

 public:
  // Runs on the side's worker before its reading: sets the read mode, names
  // the schema file or opens the connection. May throw.
  using Prepare = std::function<void(TSQLDatabase& model)>;

  explicit TSchemaReading(QObject* parent = nullptr);
  // Cancels the sides still running; does not wait for them.
  ~TSchemaReading() override;

  // Adds a model to read over `connection` (shared with the side until it
  // ends; none for a side that needs no server); `bar` (0 upper, 1 lower) is
  // what its step reports carry.
  void AddSide(std::unique_ptr<TSQLDatabase> model, std::shared_ptr<TDbConnection> connection, int bar,
               Prepare prepare);
  void Start();
  // Stops every side: before its next step, and the query it waits for is
  // cancelled on the server.
  void Cancel();

  bool Running() const { return running_; }
  // The user cancelled (whatever else happened).
  bool Cancelled() const { return userCancelled_; }
  // The message of the first failure, empty when none failed.
  QString Error() const { return QString::fromStdString(error_); }
  bool Succeeded() const { return !running_ && !userCancelled_ && error_.empty(); }
  // The model of the side added as `index`-th, once the reading has ended.
  std::unique_ptr<TSQLDatabase> TakeModel(std::size_t index);

 signals:
  // A side reported a step.
  void Step(int bar, const QString& caption, int count, int total);
  // Every side has ended: read, failed or cancelled.
  void Finished();

 private:
  struct Side;

  void SideEnded(Side& side);
  void CancelSides();

  std::vector<std::shared_ptr<Side>> sides_;
  std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
  TBackgroundWork work_;
  bool userCancelled_ = false;
  bool running_ = false;
  std::size_t ended_ = 0;
  std::string error_;
};

}  // namespace dbv::app
