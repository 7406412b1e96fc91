// The frame loop's fixed steps: 0.02 s of scaled time each, as many per frame as the accumulated
// time holds, a frame's time clamped to the maximum delta first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "tests/support/engine_fixture.h"

namespace {

class FixedCounter : public engine::Component {
 public:
  int Steps = 0;

 protected:
  void FixedUpdate() override { ++Steps; }
};

struct StepCase {
  const char* Name;
  float TimeScale;
  std::vector<float> Frames;       // each frame's delta
  std::vector<int> StepsPerFrame;  // fixed steps run in that frame
};

class FixedSteps : public testing_support::EngineTest,
                   public testing::WithParamInterface<StepCase> {};

TEST_P(FixedSteps, RunAsManyStepsAsTheAccumulatedTimeHolds) {
  const StepCase& c = GetParam();
  auto& counter = GetScene().CreateObject("Counter").AddComponent<FixedCounter>();
  GetEngine().GetTime().SetTimeScale(c.TimeScale);
  StepFrames(1, 0.0f);  // the start pass
  ASSERT_EQ(counter.Steps, 0);
  ASSERT_EQ(c.Frames.size(), c.StepsPerFrame.size());
  for (std::size_t i = 0; i < c.Frames.size(); ++i) {
    const int before = counter.Steps;
    GetEngine().Step(c.Frames[i]);
    EXPECT_EQ(counter.Steps - before, c.StepsPerFrame[i]) << "frame " << i;
  }
}

std::string StepName(const testing::TestParamInfo<StepCase>& row) { return row.param.Name; }

constexpr float k60 = 1.0f / 60.0f;

INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedSteps,
    testing::Values(
        // 0.1 s in six frames: five steps, none lost to rounding at the sixth.
        StepCase{"SixtyFramesASecond", 1, {k60, k60, k60, k60, k60, k60}, {0, 1, 1, 1, 1, 1}},
        StepCase{"ExactlyOneStep", 1, {0.02f, 0.02f}, {1, 1}},
        StepCase{"ASlowFrameCatchesUp", 1, {0.05f, 0.05f}, {2, 3}},
        // A two-second hitch counts as 1/3 s: 16 steps, the rest carried on.
        StepCase{"AHitchIsClampedToTheMaximumDelta", 1, {2.0f, 0.0f, 0.01f}, {16, 0, 1}},
        StepCase{"ANegativeDeltaCountsAsNone", 1, {-0.5f, 0.02f}, {0, 1}},
        StepCase{"HalfTimeHalvesTheSteps", 0.5f, {0.04f, 0.04f}, {1, 1}},
        StepCase{"StoppedTimeRunsNoSteps", 0, {0.1f, 0.1f}, {0, 0}}),
    StepName);

class FrameClamp : public testing_support::EngineTest {};

TEST_F(FrameClamp, TheMaximumDeltaClampsTheFrameAndItsScaledTime) {
  GetEngine().GetTime().SetMaximumDeltaTime(0.1f);
  GetEngine().Step(0.5f);
  EXPECT_FLOAT_EQ(GetEngine().GetTime().UnscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(GetEngine().GetTime().DeltaTime(), 0.1f);
  EXPECT_NEAR(GetEngine().GetTime().FixedTime(), 0.1, 1e-6) << "five steps, not twenty-five";
}

}  // namespace
