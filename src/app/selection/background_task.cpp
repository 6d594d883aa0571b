/*
 * Runs each Start's function on a new QThread and turns any exception into the error text. The
 * thread's finished signal is queued to this object's thread, where it clears running_ and sends
 * Finished.
 */
#include "selection/background_task.h"

#include <QThread>

#include <exception>
#include <utility>

namespace dbv::app {

TBackgroundTask::TBackgroundTask(QObject* parent) : QObject(parent) {}

TBackgroundTask::~TBackgroundTask() {
  if (thread_) thread_->wait();
}

bool TBackgroundTask::Start(std::function<void()> work) {
  if (running_) return false;
  if (thread_) thread_->wait();
  error_.clear();
  thread_.reset(QThread::create([this, work = std::move(work)] {
    try {
      work();
    } catch (const std::exception& error) {
      error_ = QString::fromStdString(error.what());
    } catch (...) {
      error_ = tr("Unknown error");
    }
  }));
  // Queued, so OnThreadFinished reads error_ on this object's thread, and only after the worker
  // has stopped writing it.
  connect(thread_.get(), &QThread::finished, this, &TBackgroundTask::OnThreadFinished, Qt::QueuedConnection);
  running_ = true;
  thread_->start();
  return true;
}

void TBackgroundTask::OnThreadFinished() {
  running_ = false;
  emit Finished(std::exchange(error_, QString()));
}

}  // namespace dbv::app
