#include "session/background_work.h"

#include <QMetaObject>
#include <QThreadPool>

#include <utility>

namespace dbv::app {

namespace {

// Enough threads that a login still running for a closed dialog never holds
// up a reading (both sides at once) or a batch.
constexpr int kWorkerThreads = 16;

}  // namespace

QThreadPool& WorkerPool() {
  static QThreadPool* pool = [] {
    auto* created = new QThreadPool;
    created->setMaxThreadCount(kWorkerThreads);
    return created;
  }();
  return *pool;
}

void TReplyChannel::Post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  if (receiver_ != nullptr) QMetaObject::invokeMethod(receiver_, std::move(call), Qt::QueuedConnection);
}

void TReplyChannel::Close() {
  std::lock_guard lock(mutex_);
  receiver_ = nullptr;
}

void TBackgroundWork::Run(std::function<void()> work, std::function<void()> done) {
  WorkerPool().start([channel = channel_, work = std::move(work), done = std::move(done)]() mutable {
    work();
    // What the work held is let go before its answer arrives.
    work = nullptr;
    channel->Post(std::move(done));
  });
}

bool WaitForBackgroundWork(int msecs) { return WorkerPool().waitForDone(msecs); }

}  // namespace dbv::app
