/*
 * Runs each statement on a new std::thread over the target connection, while a local QEventLoop
 * keeps handling this thread's events until the worker posts its end back as a queued quit. The
 * thread is then joined and any failure is rethrown here. Open, Execute and OpenQuery throw
 * EDatabaseError when no target is set. busy_ refuses a second statement while one is running,
 * which an event handled inside the wait could otherwise start. Cancel is passed to the target
 * only while busy.
 */
#include "execution/batch_connection.h"

#include <QEventLoop>

#include <exception>
#include <thread>

namespace dbv::app {

namespace {

// Turns a missing target into the same EDatabaseError for every call that needs one.
TDbConnection& Require(TDbConnection* target) {
  if (target == nullptr) throw EDatabaseError("no connection to the target database");
  return *target;
}

}  // namespace

void TBatchConnection::Open(const std::string& connectionString) { Require(target_).Open(connectionString); }

void TBatchConnection::Close() {
  if (target_ != nullptr) target_->Close();
}

void TBatchConnection::Execute(std::string_view sql, int commandTimeoutSeconds) {
  RunOnWorker(sql, commandTimeoutSeconds, false);
}

ResultSet TBatchConnection::OpenQuery(std::string_view sql, int commandTimeoutSeconds) {
  return RunOnWorker(sql, commandTimeoutSeconds, true);
}

void TBatchConnection::Cancel() {
  if (busy_ && target_ != nullptr) target_->Cancel();
}

ResultSet TBatchConnection::RunOnWorker(std::string_view sql, int commandTimeoutSeconds, bool wantRows) {
  TDbConnection& target = Require(target_);
  // The nested event loop below can handle a command that sends again; that second statement fails
  // here rather than sharing the connection with the worker.
  if (busy_) throw EDatabaseError("a statement is already running on the target connection");
  QEventLoop waiting;
  ResultSet result;
  std::exception_ptr failure;
  busy_ = true;
  emit BusyChanged(true);
  // The SQL is copied into the lambda; the caller's string_view need not stay valid for the
  // worker's whole run.
  std::thread worker([&, text = std::string(sql)] {
    try {
      if (wantRows)
        result = target.OpenQuery(text, commandTimeoutSeconds);
      else
        target.Execute(text, commandTimeoutSeconds);
    } catch (...) {
      // Any exception, not only std::exception, is caught and carried back to be rethrown on the
      // caller's thread.
      failure = std::current_exception();
    }
    // The end reaches this thread as a queued call, also when it comes
    // before the loop below has started.
    QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
  });
  // Handles this thread's events until the worker's queued quit arrives; the worker holds result,
  // failure and waiting by reference, so they must outlive it.
  waiting.exec();
  // The join keeps the locals the worker refers to alive until it has finished with them.
  worker.join();
  // The busy flag and signal are reset before a failure is rethrown, so busy_ is never left set by
  // a failing statement.
  busy_ = false;
  emit BusyChanged(false);
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace dbv::app
