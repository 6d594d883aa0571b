/*
 * Sends one batch at a time as a TBackgroundWork job and reports its outcome to the Done callback:
 * an empty optional on success, otherwise the error text. sending_ holds a shared reference to the
 * connection for as long as the batch is out. Busy and Cancel see it until the completion step
 * clears it. The destructor calls Cancel, so a batch still on its way is asked to stop on the
 * server.
 */
#include "execution/batch_sender.h"

#include <exception>
#include <optional>
#include <utility>

#include "db/connection.h"

namespace dbv::app {

TBatchSenderWorker::TBatchSenderWorker(QObject* parent) : QObject(parent), work_(this) {}

TBatchSenderWorker::~TBatchSenderWorker() { Cancel(); }

void TBatchSenderWorker::Send(std::string sql, Done done) {
  // Refusals call done at once, on the caller's stack, instead of from the completion step.
  if (!target_) {
    done(std::string("no connection to the target database"));
    return;
  }
  if (sending_) {
    done(std::string("a statement is already running on the target connection"));
    return;
  }
  // Keeps its own reference, so the batch keeps its connection even if SetTarget replaces the
  // target meanwhile; this also marks the sender busy.
  sending_ = target_;
  // Shared between the job and the completion step; it stays empty when Execute returns normally.
  auto outcome = std::make_shared<std::optional<std::string>>();
  work_.Run(
      [connection = sending_, sql = std::move(sql), outcome] {
        try {
          connection->Execute(sql, kBatchTimeoutSeconds);
        } catch (const std::exception& error) {
          *outcome = error.what();
        } catch (...) {
          *outcome = std::string("the batch failed for an unknown reason");
        }
      },
      [this, outcome, done = std::move(done)] {
        // Cleared before done is called, so a done that sends the next batch is not refused as
        // already running.
        sending_.reset();
        done(std::move(*outcome));
      });
}

void TBatchSenderWorker::Cancel() {
  // Does nothing when no batch is out.
  if (sending_) sending_->Cancel();
}

}  // namespace dbv::app
