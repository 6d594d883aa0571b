#pragma once
// One piece of work run off the user-interface thread (opening a server,
// listing its databases); its end, with the error message if it failed,
// comes back through a queued signal. The object waits for a piece still
// running when it goes.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThread;

namespace dbv::app {

class TBackgroundTask : public QObject {
  Q_OBJECT

 public:
  explicit TBackgroundTask(QObject* parent = nullptr);
  ~TBackgroundTask() override;

  // Starts `work` on its own thread; refused (false) while one runs. An
  // exception it throws becomes the error of Finished.
  bool Start(std::function<void()> work);
  // True from Start until Finished has been sent.
  bool Running() const { return running_; }

 signals:
  // On the thread the object lives in; `error` is empty on success.
  void Finished(const QString& error);

 private:
  void OnThreadFinished();

  std::unique_ptr<QThread> thread_;
  QString error_;  // written by the worker, read once it has finished
  bool running_ = false;
};

}  // namespace dbv::app
