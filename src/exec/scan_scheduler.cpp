/*
 * Debounces scans. RequestScan stamps the time, Poll runs the scan once kQuietPeriod has passed
 * since the latest stamp, and the scan function can ask whether a request came in while it ran.
 * After Stop, every entry point does nothing.
 */
#include "exec/scan_scheduler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace dbv {

TScanScheduler::TScanScheduler(Clock clock, ScanFunction scan) : clock_(std::move(clock)), scan_(std::move(scan)) {
  if (!clock_ || !scan_) throw std::invalid_argument("TScanScheduler: a clock and a scan function are required");
}

void TScanScheduler::RequestScan() {
  if (stopped_) return;
  restartPending_ = true;
  stamp_ = clock_();
  scanComplete_ = false;
}

double TScanScheduler::SecondsUntilDue() const {
  if (stopped_ || !restartPending_) return -1;
  // For example, a stamp of 10.0 read at 10.05 gives 0.15. The result is held at 0 once the scan
  // is overdue.
  return std::max(0.0, stamp_ + kQuietPeriod - clock_());
}

bool TScanScheduler::Poll() {
  if (stopped_ || !restartPending_ || clock_() - stamp_ < kQuietPeriod) return false;
  RunScan();
  return true;
}

void TScanScheduler::ScanNow() {
  if (stopped_) return;
  RunScan();
}

void TScanScheduler::Stop() {
  stopped_ = true;
  restartPending_ = false;
}

void TScanScheduler::RunScan() {
  // Cleared before the scan starts, so `interrupted` reports only requests made while it runs.
  restartPending_ = false;
  stamp_ = clock_();
  const bool finished = scan_([this] { return restartPending_; });
  // A request made during the scan leaves it pending for the next Poll.
  scanComplete_ = finished && !restartPending_;
}

}  // namespace dbv
