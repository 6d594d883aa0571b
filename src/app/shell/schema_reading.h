#pragma once
// Reads database models on worker threads, one thread per model, all at the
// same time. Each model has its own connection (or schema file), so the
// threads share nothing but the cancel flag. Step reports and the end of the
// reading reach the window's thread through queued signals; the models are
// handed over only after every thread has ended.

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "model/database.h"
#include "reader/database.h"

namespace dbv::app {

class TSchemaReading : public QObject {
  Q_OBJECT

 public:
  // Runs on the side's thread before its reading: sets the read mode, names
  // the schema file or opens the connection. May throw.
  using Prepare = std::function<void(TSQLDatabase& model)>;

  explicit TSchemaReading(QObject* parent = nullptr);
  // Cancels a reading still running and waits for its threads.
  ~TSchemaReading() override;

  // Adds a model to read; `bar` (0 upper, 1 lower) is what its step reports
  // carry. The model reports to this reading from now on.
  void AddSide(std::unique_ptr<TSQLDatabase> model, int bar, Prepare prepare);
  void Start();
  // Asks every side to stop before its next step.
  void Cancel();

  bool Running() const { return running_; }
  // The user cancelled (whatever else happened).
  bool Cancelled() const { return userCancelled_; }
  // The message of the first failure, empty when none failed.
  QString Error() const;
  bool Succeeded() const { return !running_ && !userCancelled_ && Error().isEmpty(); }
  // The model of the side added as `index`-th, once the reading has ended.
  std::unique_ptr<TSQLDatabase> TakeModel(std::size_t index);

 signals:
  // A side reported a step (queued to the window's thread).
  void Step(int bar, const QString& caption, int count, int total);
  // Every side has ended: read, failed or cancelled.
  void Finished();
  // Internal: one side's thread has ended.
  void SideEnded();

 private:
  struct Side {
    std::unique_ptr<TSQLDatabase> Model;
    int Bar = 0;
    Prepare PrepareModel;
  };

  void ReadSide(Side& side);
  void Fail(const std::string& message);
  void OnSideEnded();
  void JoinAll();

  TSQLMessageReceiver receiver_;
  std::vector<Side> sides_;
  std::vector<std::thread> threads_;
  std::atomic<bool> cancel_{false};
  bool userCancelled_ = false;
  bool running_ = false;
  std::size_t ended_ = 0;
  mutable std::mutex errorMutex_;
  std::string error_;
};

}  // namespace dbv::app
