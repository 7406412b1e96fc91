/*
 * Pins down the frame in which tweens start, move and complete. A tween never moves inside the
 * call that creates it; it reads its start value at its first step and lands exactly on the target
 * at its last. Time comes from the scaled frame time, so slowing or stopping the clock slows or
 * stops tweens, including those with no duration. The parameterised cases count frames from
 * creation, and the other tests follow single tweens step by step.
 */
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "tween_fixture.h"

namespace {

using engine::Vector3;
using tween_test::ExpectNear;
using tween_test::TweenTest;

struct TimingCase {
  float Duration;
  float FrameTime;
  int FramesToComplete;  // counted from the frame after creation
};

void PrintTo(const TimingCase& c, std::ostream* os) {
  *os << c.Duration << " s at " << c.FrameTime << " s per frame";
}

class TweenTiming : public TweenTest, public testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, CompletesInTheUpdateOfTheRightFrame) {
  const TimingCase c = GetParam();
  engine::SceneObject& o = Make();
  const int created = Frame();
  int completedAt = -1;
  int completions = 0;
  engine::Tween t = engine::Tweens::Move(o, {4, 0, 0}, c.Duration).OnComplete([&] {
    completedAt = Frame();
    ++completions;
  });
  // Stops one frame early, so that finishing too soon is caught as well as finishing too late.
  StepFrames(c.FramesToComplete - 1, c.FrameTime);
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_LT(o.Position().x, 4.0f);
  StepFrames(1, c.FrameTime);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completedAt, created + c.FramesToComplete);
  EXPECT_EQ(o.Position(), Vector3(4, 0, 0));  // the exact target, not a near miss
  // Extra frames after the end show that the callback does not run again.
  StepFrames(3, c.FrameTime);
  EXPECT_EQ(completions, 1);
}

// Frame times that do not add up exactly to the duration in float must not cost an extra frame.
INSTANTIATE_TEST_SUITE_P(Durations, TweenTiming,
                         testing::Values(TimingCase{1.0f, 0.25f, 4},
                                         TimingCase{0.1f, 1.0f / 60.0f, 6},
                                         TimingCase{0.5f, 1.0f / 60.0f, 30},
                                         TimingCase{0.9f, 1.0f / 60.0f, 54},
                                         TimingCase{1.8f, 1.0f / 60.0f, 108},
                                         TimingCase{0.5f, 0.3f, 2}, TimingCase{0.4f, 0.02f, 20}));

// Starts a single tween from inside its first Update. The flag matters: starting a move in each
// frame would replace the previous one before it could get anywhere.
class Starter : public engine::Component {
 public:
  engine::Tween Started;
  Vector3 PositionAfterStart;

 protected:
  void Update() override {
    if (!_done) {
      _done = true;
      Started = engine::Tweens::Move(GetTransform(), {1, 0, 0}, 0.5f);
    }
  }

 private:
  bool _done = false;
};

TEST_F(TweenTest, ATweenStartedInUpdateFirstMovesInTheNextFrame) {
  engine::SceneObject& o = Make();
  Starter& s = o.AddComponent<Starter>();
  StepFrames(1, 0.25f);
  EXPECT_TRUE(s.Started.IsActive());
  // The tween was made during this frame's Update and has not moved yet. It takes 0.25 s in the
  // second frame and completes its 0.5 s in the third.
  EXPECT_EQ(o.Position(), Vector3(0, 0, 0));
  StepFrames(1, 0.25f);
  EXPECT_GT(o.Position().x, 0.0f);
  StepFrames(1, 0.25f);
  EXPECT_EQ(o.Position(), Vector3(1, 0, 0));
}

TEST_F(TweenTest, StartsFromWhereTheTargetIsAtItsFirstStep) {
  engine::SceneObject& o = Make();
  engine::Tween t = engine::Tweens::Move(o, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
  // The start is read at the first step, so halfway from 6 to 10 gives 8. Had it been read at
  // creation, the result would be 5.
  o.SetPosition({6, 0, 0});  // moved after the tween was made, before it stepped
  StepFrames(2, 0.25f);
  ExpectNear(o.Position(), {8, 0, 0});
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndLinearCanBeChosen) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  engine::Tweens::LocalMove(a, {1, 0, 0}, 1.0f);
  engine::Tweens::LocalMove(b, {1, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
  StepFrames(2, 0.25f);
  // At half time the default curve is already at 1 - 0.5² = 0.75, while the linear one is at 0.5.
  EXPECT_NEAR(a.LocalPosition().x, 0.75f, 1e-5f);
  EXPECT_NEAR(b.LocalPosition().x, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsFirstStepNotInsideTheCall) {
  engine::SceneObject& o = Make();
  int completions = 0;
  engine::Tween t = engine::Tweens::Scale(o, {2, 2, 2}, 0.0f).OnComplete([&] { ++completions; });
  // Even without a duration the tween waits for its first step. Completing inside the call would
  // finish it before OnComplete could be chained.
  EXPECT_TRUE(t.IsActive());  // the callback can still be attached after creation
  EXPECT_EQ(o.LocalScale(), Vector3::One());
  StepFrames(1, 0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(o.LocalScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, InvalidDurationsAreLoggedAndRunAsInstant) {
  // Negative, NaN and infinite durations each give one warning and then behave like zero. The log
  // is cleared in each round so that the count belongs to one value.
  for (float duration :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    engine::Log::Clear();
    engine::SceneObject& o = Make();
    int completions = 0;
    engine::Tweens::Move(o, {3, 0, 0}, duration).OnComplete([&] { ++completions; });
    StepFrames(1, 0.25f);
    EXPECT_EQ(completions, 1) << duration;
    EXPECT_EQ(o.Position(), Vector3(3, 0, 0)) << duration;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1u) << duration;
  }
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweensAndTheyResumeAfterwards) {
  engine::SceneObject& o = Make();
  engine::SceneObject& instant = Make("Instant");
  std::vector<int> done;
  engine::Tween t = engine::Tweens::Move(o, {1, 0, 0}, 0.5f).OnComplete([&] { done.push_back(1); });
  engine::Tweens::Move(instant, {1, 0, 0}, 0.0f).OnComplete([&] { done.push_back(2); });
  StepFrames(1, 0.25f);
  const Vector3 halfway = o.Position();
  // The first tween is halfway through its 0.5 s when time stops; the instant one has already
  // completed.
  GetEngine().GetTime().SetTimeScale(0.0f);
  StepFrames(1, 0.25f);
  EXPECT_EQ(done, std::vector<int>{2});  // the instant one had completed in the first frame
  // Needs no time at all, yet must not complete while the clock stands still.
  engine::Tween frozen =
      engine::Tweens::Scale(instant, {3, 3, 3}, 0.0f).OnComplete([&] { done.push_back(3); });
  StepFrames(20, 0.25f);
  EXPECT_EQ(o.Position(), halfway);
  EXPECT_EQ(instant.LocalScale(), Vector3::One());
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(frozen.IsActive());
  EXPECT_EQ(done, std::vector<int>{2});
  GetEngine().GetTime().SetTimeScale(1.0f);
  StepFrames(1, 0.25f);
  EXPECT_EQ(o.Position(), Vector3(1, 0, 0));
  EXPECT_EQ(instant.LocalScale(), Vector3(3, 3, 3));
  // Once time runs again, both remaining tweens finish in the same frame, in the order they were
  // created.
  EXPECT_EQ(done, (std::vector<int>{2, 1, 3}));
}

TEST_F(TweenTest, HalfTimeScaleTakesTwiceTheFrames) {
  engine::SceneObject& o = Make();
  // Each 0.25 s frame now counts as 0.125 s, so three frames give 0.375 s and the fourth reaches
  // 0.5 s.
  GetEngine().GetTime().SetTimeScale(0.5f);
  engine::Tween t = engine::Tweens::Move(o, {1, 0, 0}, 0.5f);
  StepFrames(3, 0.25f);
  EXPECT_TRUE(t.IsActive());
  StepFrames(1, 0.25f);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
