/*
 * Checks how a stored tick stamp and a given moment become a whole number of days, and how system
 * clock times become ticks. The detector keeps its stamp in an in-memory store, so tests can read
 * both the stamp and the store's save counter directly.
 */
#include "template/time/daily_detector.h"

#include <gtest/gtest.h>

#include "detector_test_support.h"

namespace {

using detector_test::Days;
using detector_test::SomeDay;
using framework::DailyDetector;
using framework::DateTime;

constexpr std::uint16_t StampId = 4;

class DailyDetectorTest : public ::testing::Test {
 protected:
  // Declaration order matters: the reference binds to the store inside _memory, and the detector
  // is built on that reference.
  detector_test::StoreOnMemory _memory;
  framework::SavableAPI& _store = *_memory.Store;
  DailyDetector _detector{_store, StampId};
};

TEST_F(DailyDetectorTest, WithoutAStampTheAnswerIsZeroAndNowBecomesTheStamp) {
  EXPECT_EQ(_detector.GetCurrentDay(DateTime{SomeDay}), 0);
  EXPECT_EQ(_store.GetLong(StampId, 0), SomeDay);
  EXPECT_EQ(_store.SavedTimes(), 0u);
}

// Ties go to the even neighbour, so 2.5 days give 2 but 3.5 give 4, and -1.5 gives -2. The stamp
// is set once, so the cases also rely on reading the day without moving it.
TEST_F(DailyDetectorTest, DaysAreRoundedToNearestWithHalvesToEven) {
  struct Case {
    double days;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0.0, 0}, {0.4, 0},  {0.5, 0},   {0.6, 1},   {1.5, 2},   {2.5, 2},      {3.5, 4},
      {7.0, 7}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-0.6, -1}, {365.49, 365},
  };
  _detector.SetCurrentDay(DateTime{SomeDay});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(_detector.GetCurrentDay(DateTime{SomeDay + Days(c.days)}), c.expected);
  }
}

TEST_F(DailyDetectorTest, SetCurrentDayMovesTheStamp) {
  _detector.SetCurrentDay(DateTime{SomeDay});
  _detector.SetCurrentDay(DateTime{SomeDay + Days(3)});
  EXPECT_EQ(_detector.GetCurrentDay(DateTime{SomeDay + Days(4)}), 1);
  EXPECT_EQ(_store.SavedTimes(), 2u);
}

TEST(DateTime, TicksCountFromTheStartOfYearOne) {
  const auto epoch = std::chrono::system_clock::time_point{};
  EXPECT_EQ(DateTime::FromSystemClock(epoch).Ticks, DateTime::UnixEpochTicks);
  // One day plus a two-hour offset: the offset is added to the clock time, giving 26 hours after
  // the epoch.
  EXPECT_EQ(DateTime::FromSystemClock(epoch + std::chrono::hours(24), std::chrono::hours(2)).Ticks,
            DateTime::UnixEpochTicks + DateTime::TicksPerDay + 2 * 3600 * DateTime::TicksPerSecond);
  EXPECT_GT(DateTime::LocalNow().Ticks, SomeDay);
}

}  // namespace
