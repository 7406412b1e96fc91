/*
 * Ticks a detector through a time service with a clock the test controls and records which
 * absences reach its handlers. On each tick the detector compares the clock with the stamp in the
 * store, reports a gap of more than one second, and moves the stamp to the present. The handlers
 * share one call list, so their order is visible. The last tests cover a stamp saved earlier and
 * the two orders in which a service and its detector can be destroyed.
 */
#include "template/time/missing_detector.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "detector_test_support.h"
#include "template/savable/savable_api_utils.h"
#include "template/savable/save_file_format.h"

namespace {

using detector_test::Seconds;
using detector_test::SomeDay;
using framework::DateTime;
using framework::MissingDetector;
using framework::TimeService;

constexpr std::uint16_t StampId = 9;

// The defaulted comparison is exact, also for the seconds, so a reported gap must be the very same
// double as the expected one.
struct Call {
  std::string handler;
  double seconds;
  bool operator==(const Call&) const = default;
};

class Recording final : public framework::IMissingHandler {
 public:
  Recording(std::vector<Call>& calls, std::string name) : _calls(calls), _name(std::move(name)) {}
  void OnMissing(double secondMissing) override { _calls.push_back({_name, secondMissing}); }

 private:
  std::vector<Call>& _calls;
  std::string _name;
};

class MissingDetectorTest : public ::testing::Test {
 protected:
  // The clock must be set before the pass, because the detector reads it during the update. The
  // 0.016 passed on has no part in the gap, which comes from the ticks alone.
  void TickAt(std::int64_t ticks) {
    _now = DateTime{ticks};
    _service.UpdateFromMono(0.016f);
  }

  detector_test::StoreOnMemory _memory;
  framework::SavableAPI& _store = *_memory.Store;
  DateTime _now{SomeDay};
  TimeService _service;
  // Declared after the store, the clock value and the service it uses, so it is built after them
  // and destroyed before them. The lambda reads _now anew on each call.
  std::unique_ptr<MissingDetector> _detector =
      std::make_unique<MissingDetector>(_store, _service, StampId, [this] { return _now; });
  std::vector<Call> _calls;
  Recording _first{_calls, "first"};
  Recording _second{_calls, "second"};
};

TEST_F(MissingDetectorTest, GapsOfMoreThanOneSecondAreReportedOnceWithTheirLength) {
  _detector->Register(_first);
  TickAt(SomeDay);  // no stamp yet: the stamp is now
  EXPECT_TRUE(_calls.empty());
  EXPECT_EQ(_store.GetLong(StampId, 0), SomeDay);

  TickAt(SomeDay + Seconds(1.0));  // exactly one second: not an absence
  EXPECT_TRUE(_calls.empty());

  // The last tick moved the stamp here although it reported nothing, so the next gap is 1.2 s and
  // not 2.2 s.
  const std::int64_t beforeGap = SomeDay + Seconds(1.0);
  TickAt(beforeGap + Seconds(1.2));
  EXPECT_EQ(_calls, (std::vector<Call>{{"first", 1.2}}));

  TickAt(beforeGap + Seconds(1.2) + Seconds(0.016));  // the stamp followed: nothing more
  EXPECT_EQ(_calls.size(), 1u);
}

// The negative gap is silent but still moves the stamp. Without that, the tick two seconds later
// would lie 3598 s before the old stamp and report nothing.
TEST_F(MissingDetectorTest, AClockSetBackFiresNothingAndTheStampFollowsIt) {
  _detector->Register(_first);
  TickAt(SomeDay);
  TickAt(SomeDay - Seconds(3600));
  EXPECT_TRUE(_calls.empty());
  EXPECT_EQ(_store.GetLong(StampId, 0), SomeDay - Seconds(3600));
  TickAt(SomeDay - Seconds(3600) + Seconds(2));
  EXPECT_EQ(_calls, (std::vector<Call>{{"first", 2.0}}));
}

TEST_F(MissingDetectorTest, HandlersAreToldInOrderAndRepeatsCount) {
  _detector->Register(_first);
  _detector->Register(_second);
  _detector->Register(_first);
  TickAt(SomeDay);
  TickAt(SomeDay + Seconds(5));
  EXPECT_EQ(_calls, (std::vector<Call>{{"first", 5.0}, {"second", 5.0}, {"first", 5.0}}));

  _calls.clear();
  // Removes just the first of the two entries, leaving second, then first.
  _detector->UnRegister(_first);
  TickAt(SomeDay + Seconds(10));
  EXPECT_EQ(_calls, (std::vector<Call>{{"second", 5.0}, {"first", 5.0}}));
}

// Gaps of 0.5 s and 0.2 s are too short to report, yet each tick still writes the stamp and counts
// as a save.
TEST_F(MissingDetectorTest, EveryTickIsAChangeOfTheStore) {
  TickAt(SomeDay);
  TickAt(SomeDay + Seconds(0.5));
  TickAt(SomeDay + Seconds(0.7));
  EXPECT_EQ(_store.SavedTimes(), 3u);
}

TEST_F(MissingDetectorTest, AStampFromAnEarlierRunReportsTheWholeAbsence) {
  framework::DataSource saved;
  framework::SavableAPIUtils::Update<std::int64_t>(saved.CountLong, saved.LongIds, saved.Longs,
                                                   StampId, SomeDay - Seconds(3600));
  // The file has to hold the stamp before the second store is opened on it. The new detector then
  // finds a stamp one hour old on its first tick.
  _memory.File->SetFile(detector_test::SavePath, framework::SaveFileFormat::Write(saved));
  framework::SavableAPI reopened(framework::SavableContext{detector_test::SavePath}, _memory.File);
  TimeService service;
  MissingDetector detector(reopened, service, StampId, [this] { return _now; });
  detector.Register(_first);
  _now = DateTime{SomeDay};
  service.UpdateFromMono(0);
  EXPECT_EQ(_calls, (std::vector<Call>{{"first", 3600.0}}));
}

TEST_F(MissingDetectorTest, ADetectorLeavesItsServiceWhenItGoes) {
  EXPECT_EQ(_service.Count(), 1u);
  _detector.reset();
  EXPECT_EQ(_service.Count(), 0u);
  _service.UpdateFromMono(0);
}

TEST_F(MissingDetectorTest, ADetectorMayOutliveItsService) {
  auto service = std::make_unique<TimeService>();
  // Uses id 10 so that its stamp stays apart from the fixture detector's, which uses id 9 in the
  // same store.
  auto detector = std::make_unique<MissingDetector>(_store, *service, 10, [this] { return _now; });
  service.reset();
  detector.reset();  // must not touch the service that is gone
  SUCCEED();
}

}  // namespace
