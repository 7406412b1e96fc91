/*
 * Runs coroutines on a component and checks in which frame each stretch of them executes. The
 * routines write frame numbers into a list on their component, and the tests step the engine by
 * hand and compare that list. A routine starts inside the start call, is resumed by later engine
 * steps, and ends by finishing, by being stopped, by an exception, or when its component is
 * deactivated or destroyed.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::Seconds;
using engine::Until;

class Runner : public engine::Component {
 public:
  std::vector<int> Marks;
  bool Flag = false;

  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Marks.push_back(engine::Engine::Current().GetTime().FrameCount());
      co_await NextFrame{};
    }
    // The -1 marks a normal end, which tells a finished routine from one that was stopped at a
    // suspension point.
    Marks.push_back(-1);
  }
  Routine Wait(float seconds) {
    Marks.push_back(0);
    co_await Seconds{seconds};
    Marks.push_back(engine::Engine::Current().GetTime().FrameCount());
  }
  Routine WaitFlag() {
    // The lambda reads Flag through the component, so a change made by the test between frames is
    // seen at the next check.
    co_await Until{[this] { return Flag; }};
    Marks.push_back(engine::Engine::Current().GetTime().FrameCount());
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
  }
};

class Routines : public testing_support::EngineTest {
 protected:
  Runner& Make() { return GetScene().CreateObject("R").AddComponent<Runner>(); }
};

TEST_F(Routines, FirstStepRunsInsideTheStartCallAndOneFramePerNextFrame) {
  Runner& r = Make();
  GetEngine().Step(0.02f);  // frame 1
  engine::RoutineHandle h = r.StartRoutine(r.Frames(3));
  EXPECT_EQ(r.Marks, (std::vector<int>{1})) << "first stretch runs inside StartRoutine";
  EXPECT_TRUE(h.IsRunning());
  GetEngine().Step(0.02f);
  GetEngine().Step(0.02f);
  GetEngine().Step(0.02f);
  // Started in frame 1, the loop marks 1, 2 and 3, and the third wait ends in frame 4, where the
  // routine adds -1 and finishes.
  EXPECT_EQ(r.Marks, (std::vector<int>{1, 2, 3, -1}));
  EXPECT_FALSE(h.IsRunning());
  r.StopRoutine(h);  // stopping an ended routine does nothing
  GetEngine().Step(0.02f);
}

TEST_F(Routines, NeverResumesInTheFrameItSuspendedIn) {
  // Started during Update of frame 1: the routines pass of frame 1 must not resume it.
  struct StartsInUpdate : Runner {
    engine::RoutineHandle Handle;
    void Update() override {
      // The test on Marks keeps a finished routine from being started again by a later Update.
      if (!Handle.IsRunning() && Marks.empty()) {
        Handle = StartRoutine(Frames(2));
      }
    }
  };
  auto& r = GetScene().CreateObject("R").AddComponent<StartsInUpdate>();
  GetEngine().Step(0.02f);
  // A resume in the same frame would leave {1, 1}, because the frame count would still be 1.
  EXPECT_EQ(r.Marks, (std::vector<int>{1}));
  GetEngine().Step(0.02f);
  EXPECT_EQ(r.Marks, (std::vector<int>{1, 2}));
}

TEST_F(Routines, SecondsUseScaledTimeAndNeverCompleteAtTimeScaleZero) {
  Runner& r = Make();
  r.StartRoutine(r.Wait(0.1f));
  GetEngine().GetTime().SetTimeScale(0);
  // 100 frames of 0.05 s are 5 s of unscaled time, far beyond the 0.1 s wait, so only scaled time
  // can explain that the routine is still waiting.
  StepFrames(100, 0.05f);
  EXPECT_EQ(r.Marks.size(), 1u);
  GetEngine().GetTime().SetTimeScale(1);
  StepFrames(1, 0.05f);
  EXPECT_EQ(r.Marks.size(), 1u) << "0.05 s of 0.1 s";
  StepFrames(1, 0.05f);
  ASSERT_EQ(r.Marks.size(), 2u);
}

TEST_F(Routines, UntilResumesInTheFirstFrameTheConditionHolds) {
  Runner& r = Make();
  r.StartRoutine(r.WaitFlag());
  StepFrames(3);
  EXPECT_TRUE(r.Marks.empty());
  r.Flag = true;
  StepFrames(1);
  // Three frames passed with the flag down, so the first frame that sees it set is frame 4.
  EXPECT_EQ(r.Marks, (std::vector<int>{4}));
}

TEST_F(Routines, DeactivationAndDestructionEndRoutines) {
  Runner& a = Make();
  engine::RoutineHandle ha = a.StartRoutine(a.Frames(100));
  a.GetSceneObject().SetActive(false);
  // The routine ends within SetActive itself, as no frame has been stepped yet.
  EXPECT_FALSE(ha.IsRunning());
  a.GetSceneObject().SetActive(true);
  StepFrames(3);
  EXPECT_EQ(a.Marks.size(), 1u) << "reactivation does not restart it";

  Runner& b = Make();
  engine::RoutineHandle hb = b.StartRoutine(b.Frames(100));
  engine::Engine::Destroy(&b);
  StepFrames(2);
  EXPECT_FALSE(hb.IsRunning());
}

TEST_F(Routines, StartOnInactiveObjectIsRefusedAndNeverRuns) {
  Runner& r = Make();
  r.GetSceneObject().SetActive(false);
  // Calling Frames only creates the coroutine. Its body has not run when StartRoutine refuses it,
  // so Marks stays empty.
  engine::RoutineHandle h = r.StartRoutine(r.Frames(1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(r.Marks.empty());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u);
}

TEST_F(Routines, StopFromOutsideAndExceptionsEndOnlyThatRoutine) {
  Runner& r = Make();
  engine::RoutineHandle a = r.StartRoutine(r.Frames(100));
  engine::RoutineHandle b = r.StartRoutine(r.Throws());
  r.StopRoutine(a);
  // The exception is thrown on the first resume, inside a step. It has to end up in the log and
  // must not escape from the step.
  StepFrames(2);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "routine failed"));
  EXPECT_EQ(r.Marks.size(), 1u);
}

}  // namespace
