#pragma once
// Schedules the batch scan of an edited script: every edit requests a scan,
// and the scan runs once the text has been left alone for the quiet period
// (0.2 s). Everything happens on the owner's thread: the owner calls Poll()
// from its event loop or a timer (SecondsUntilDue() tells when), the clock is
// injected, so the component needs no thread and no lock.

#include <functional>

namespace dbv {

class TScanScheduler {
 public:
  static constexpr double kQuietPeriod = 0.2;  // seconds

  // Seconds on any steady scale.
  using Clock = std::function<double()>;
  // Runs one scan; `interrupted` reports a request that arrived meanwhile.
  // Returns false when the scan gave up because of such a request.
  using ScanFunction = std::function<bool(const std::function<bool()>& interrupted)>;

  TScanScheduler(Clock clock, ScanFunction scan);

  // Called on every change of the text.
  void RequestScan();
  // Runs the scan when a request is pending and the quiet period has passed
  // since the last one; returns true when a scan ran.
  bool Poll();
  // Scans at once, whatever is pending.
  void ScanNow();
  // No scans after this; requests are ignored.
  void Stop();

  bool RestartPending() const { return restartPending_; }
  bool ScanComplete() const { return scanComplete_; }
  bool Stopped() const { return stopped_; }
  // Seconds until a pending scan is due (0 when due now), or a negative value
  // when nothing is pending.
  double SecondsUntilDue() const;

 private:
  void RunScan();

  Clock clock_;
  ScanFunction scan_;
  bool restartPending_ = false;
  bool scanComplete_ = false;
  bool stopped_ = false;
  double stamp_ = 0;
};

}  // namespace dbv
