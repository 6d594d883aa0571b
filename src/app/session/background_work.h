#pragma once
// Work that runs off the window's thread, the one way the window does so:
// reading databases, listing a server's databases and sending script batches
// all hand a piece of work to the worker pool and get their answer back as a
// queued call on the thread of the object that started it. Nothing waits
// for the work: when that object goes first, the work still finishes on its
// own (it must own, or share, what it touches) and its answer is dropped.

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

class QThreadPool;

namespace dbv::app {

// The pool every piece of background work runs on.
QThreadPool& WorkerPool();

// A way back to an object on the window's thread: calls posted while the
// object lives are queued to it; once it has closed the channel they are
// dropped. Shared by the object and the work it started.
class TReplyChannel {
 public:
  explicit TReplyChannel(QObject* receiver) : receiver_(receiver) {}

  // Queues `call` to run on the receiver's thread (from any thread).
  void Post(std::function<void()> call);
  // Nothing posted from now on reaches the receiver (on its own thread).
  void Close();

 private:
  std::mutex mutex_;
  QObject* receiver_;
};

// What an object that starts background work holds: its reply channel,
// closed when the object goes.
class TBackgroundWork {
 public:
  explicit TBackgroundWork(QObject* receiver) : channel_(std::make_shared<TReplyChannel>(receiver)) {}
  ~TBackgroundWork() { channel_->Close(); }
  TBackgroundWork(const TBackgroundWork&) = delete;
  TBackgroundWork& operator=(const TBackgroundWork&) = delete;

  // Runs `work` on the pool, then `done` on the receiver's thread unless the
  // receiver has gone. `work` must not throw.
  void Run(std::function<void()> work, std::function<void()> done);
  // The channel, for reports the work sends while it runs.
  const std::shared_ptr<TReplyChannel>& Channel() const { return channel_; }

 private:
  std::shared_ptr<TReplyChannel> channel_;
};

// Waits until no background work runs any more (the end of the program and
// tests whose fixtures the work still uses). Answers false when `msecs`
// passed first.
bool WaitForBackgroundWork(int msecs = -1);

}  // namespace dbv::app
