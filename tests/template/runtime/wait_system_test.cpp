/*
 * Checks when callbacks given to the wait service run: on the next frame, after a scaled duration,
 * or not at all. The fixture puts the service and a receiver on separate objects, so that either
 * can be destroyed while a wait is pending. A callback bound to a component depends on that
 * component being alive, whereas a closure has no receiver and depends on the service alone.
 */
#include "template/runtime/wait_system.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using framework::Callback;
using framework::WaitSystem;

class Counter : public engine::Component {
 public:
  int Calls = 0;
  void Hit() { ++Calls; }
  void Fail() { throw std::runtime_error("counter broke"); }
};

// A plain function can't reach the fixture, so its count is global and SetUp sets it back to zero.
int freeCalls = 0;
void FreeHit() { ++freeCalls; }

class WaitSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    _wait = &GetScene().CreateObject("System").AddComponent<WaitSystem>();
    _counter = &GetScene().CreateObject("Counter").AddComponent<Counter>();
    freeCalls = 0;
  }
  std::size_t Errors() const { return engine::Log::Count(engine::LogLevel::Error); }

  WaitSystem* _wait = nullptr;
  Counter* _counter = nullptr;
};

TEST_F(WaitSystemTest, AtTimeScaleZeroATimedWaitNeverEndsWhileANextFrameWaitDoes) {
  GetEngine().GetTime().SetTimeScale(0);
  // A second counter tells the two waits apart: 120 frames at scale zero add no scaled time, yet
  // the next-frame wait still ends.
  Counter& frame = GetScene().CreateObject("Frame").AddComponent<Counter>();
  engine::RoutineHandle timed = _wait->WaitRoutine(0.01f, {*_counter, &Counter::Hit});
  _wait->WaitFrameRoutine({frame, &Counter::Hit});
  StepFrames(120);
  EXPECT_EQ(_counter->Calls, 0);
  EXPECT_TRUE(timed.IsRunning());
  EXPECT_EQ(frame.Calls, 1);
}

TEST_F(WaitSystemTest, ARequestNeverRunsItsCallbackInsideTheCall) {
  _wait->WaitFrameRoutine({*_counter, &Counter::Hit});
  _wait->WaitRoutine(0, {*_counter, &Counter::Hit});
  _wait->WaitRoutine(-1, {*_counter, &Counter::Hit});
  EXPECT_EQ(_counter->Calls, 0);
  StepFrames(1);
  EXPECT_EQ(_counter->Calls, 3) << "zero and negative durations end on the next frame";
}

TEST_F(WaitSystemTest, ATimedWaitEndsOnceItsScaledTimeHasPassed) {
  _wait->WaitRoutine(0.5f, {*_counter, &Counter::Hit});
  // 29 frames come to about 0.483 s, short of 0.5, and two more make about 0.517 s. Stepping past
  // frame 30 avoids a check right on the limit, where rounding would decide.
  StepFrames(29, 1.0f / 60.0f);
  EXPECT_EQ(_counter->Calls, 0);
  StepFrames(2, 1.0f / 60.0f);
  EXPECT_EQ(_counter->Calls, 1);
}

TEST_F(WaitSystemTest, AFailingCallbackLogsOneErrorAndASecondPendingOneStillRuns) {
  // The failing callback is queued first, so the second one shows that its exception doesn't stop
  // the rest.
  _wait->WaitFrameRoutine({*_counter, &Counter::Fail});
  _wait->WaitFrameRoutine({*_counter, &Counter::Hit});
  StepFrames(1);
  EXPECT_EQ(Errors(), 1u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "counter broke"));
  EXPECT_EQ(_counter->Calls, 1);
}

TEST_F(WaitSystemTest, CallbacksWithoutALiveReceiverAreSkippedSilently) {
  Counter& doomed = GetScene().CreateObject("Doomed").AddComponent<Counter>();
  _wait->WaitRoutine(0.1f, {doomed, &Counter::Hit});
  // A free function has no receiver at all and is skipped just like one whose receiver is gone.
  _wait->WaitFrameRoutine(&FreeHit);
  engine::Engine::Destroy(&doomed.GetSceneObject());
  StepFrames(30);
  EXPECT_EQ(freeCalls, 0);
  EXPECT_EQ(Errors(), 0u);
}

TEST_F(WaitSystemTest, AnAbsentCallbackIsLoggedAsAnError) {
  // Unlike a callback whose receiver has died, an empty one counts as a mistake by the caller and
  // is logged.
  _wait->WaitFrameRoutine({});
  StepFrames(1);
  EXPECT_EQ(Errors(), 1u);
}

TEST_F(WaitSystemTest, TheRequesterBeingDestroyedDoesNotCancelTheWait) {
  int ran = 0;
  _wait->WaitRoutine(0.1f, Callback<>::Closure([&ran] { ++ran; }));
  engine::Engine::Destroy(_counter);
  StepFrames(30);
  EXPECT_EQ(ran, 1);
}

TEST_F(WaitSystemTest, PendingWaitsEndWithTheWaitService) {
  _wait->WaitRoutine(0.1f,
                     Callback<>::Closure([] { FAIL() << "ran after its service was destroyed"; }));
  engine::Engine::Destroy(_wait);
  StepFrames(30);
  EXPECT_EQ(Errors(), 0u);
}

}  // namespace
