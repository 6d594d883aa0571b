/*
 * Checks that the scan scheduler runs one scan 0.2 seconds after the latest request, on a clock
 * the test moves by hand. The fixture's clock returns now, and its scan counts calls. The scan
 * asks the interrupted callback whether a request came in meanwhile, and returns false in that
 * case so the scan counts as incomplete. Stop ends all later scanning.
 */
#include "exec/scan_scheduler.h"

#include <gtest/gtest.h>

#include <functional>

namespace dbv {
namespace {

struct SchedulerFixture : ::testing::Test {
  double now = 100.0;
  int scans = 0;
  std::function<void()> duringScan;
  bool interruptedSeen = false;
  // The scan lambda runs duringScan first, so a test can make a request from inside a scan and see
  // whether interrupted() reports it.
  TScanScheduler scheduler{[this] { return now; },
                           [this](const std::function<bool()>& interrupted) {
                             ++scans;
                             if (duringScan) duringScan();
                             interruptedSeen = interrupted();
                             return !interruptedSeen;
                           }};
};

TEST_F(SchedulerFixture, ScansOnceAfterTheQuietPeriodOfTheLastRequest) {
  EXPECT_FALSE(scheduler.Poll()) << "nothing requested";
  EXPECT_LT(scheduler.SecondsUntilDue(), 0);
  scheduler.RequestScan();
  EXPECT_FALSE(scheduler.ScanComplete());
  now += 0.15;
  scheduler.RequestScan();  // typing on: the period starts again
  now += 0.15;
  EXPECT_FALSE(scheduler.Poll());
  // The second request came at 100.15, and now is 100.30. A 0.2 quiet period leaves 0.05 seconds.
  EXPECT_NEAR(scheduler.SecondsUntilDue(), 0.05, 1e-9);
  now += 0.05;
  EXPECT_TRUE(scheduler.Poll());
  EXPECT_EQ(scans, 1);
  EXPECT_TRUE(scheduler.ScanComplete());
  EXPECT_FALSE(scheduler.RestartPending());
  now += 1;
  EXPECT_FALSE(scheduler.Poll()) << "one scan per quiet period";
  EXPECT_EQ(scans, 1);
}

TEST_F(SchedulerFixture, RequestDuringAScanInterruptsItAndScansAgainLater) {
  scheduler.RequestScan();
  now += 0.2;
  duringScan = [this] { scheduler.RequestScan(); };
  // Poll still reports that a scan ran, even though the request made inside it interrupted the
  // scan.
  EXPECT_TRUE(scheduler.Poll());
  EXPECT_TRUE(interruptedSeen);
  EXPECT_FALSE(scheduler.ScanComplete());
  EXPECT_TRUE(scheduler.RestartPending());
  duringScan = nullptr;
  EXPECT_FALSE(scheduler.Poll()) << "the new request waits for its own quiet period";
  now += 0.2;
  EXPECT_TRUE(scheduler.Poll());
  EXPECT_EQ(scans, 2);
  EXPECT_TRUE(scheduler.ScanComplete());
}

TEST_F(SchedulerFixture, ScanNowAndStop) {
  scheduler.ScanNow();
  EXPECT_EQ(scans, 1);
  EXPECT_TRUE(scheduler.ScanComplete());
  scheduler.RequestScan();
  scheduler.Stop();
  now += 1;
  // After Stop, Poll, ScanNow and RequestScan all do nothing, and SecondsUntilDue stays negative
  // as when nothing is requested.
  EXPECT_FALSE(scheduler.Poll());
  scheduler.ScanNow();
  scheduler.RequestScan();
  EXPECT_EQ(scans, 1);
  EXPECT_LT(scheduler.SecondsUntilDue(), 0);
}

TEST(ScanScheduler, NeedsAClockAndAScan) {
  // An empty clock function is rejected at construction with std::invalid_argument.
  EXPECT_THROW(TScanScheduler({}, [](const std::function<bool()>&) { return true; }), std::invalid_argument);
}

}  // namespace
}  // namespace dbv
