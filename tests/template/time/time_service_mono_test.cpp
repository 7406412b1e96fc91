/*
 * Checks that the scene component passes engine frames on to its registered updaters, and that the
 * type registry can create the component by name.
 */
#include "template/time/time_service_mono.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/type_descriptor.h"
#include "tests/support/engine_fixture.h"

namespace {

class Counting final : public framework::IUpdater {
 public:
  void OnUpdate(float deltaTime) override {
    ++Ticks;
    Total += deltaTime;
  }
  int Ticks = 0;
  float Total = 0;
};

class TimeServiceMonoTest : public testing_support::EngineTest {};

TEST_F(TimeServiceMonoTest, TicksItsServiceEveryFrameWithTheScaledDelta) {
  auto& mono = GetScene().CreateObject("Time").AddComponent<framework::TimeServiceMono>();
  Counting counting;
  mono.Register(counting);
  GetEngine().GetTime().SetTimeScale(0.5f);
  // Each 0.1 s frame is halved by the time scale, so four frames add up to 4 * 0.05 = 0.2 s.
  StepFrames(4, 0.1f);
  EXPECT_EQ(counting.Ticks, 4);
  EXPECT_NEAR(counting.Total, 4 * 0.05f, 1e-6f);

  mono.UnRegister(counting);
  StepFrames(1, 0.1f);
  EXPECT_EQ(counting.Ticks, 4);
}

TEST_F(TimeServiceMonoTest, IsKnownToTheTypeRegistry) {
  framework::RegisterTimeTypes();
  const auto* entry = engine::TypeRegistry::Global().Find("TimeServiceMono");
  // Both assertions stop the test at once, since the following lines dereference the entry and
  // call its AddTo function.
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->AddTo);
  engine::Component* added = entry->AddTo(GetScene().CreateObject("FromFile"));
  EXPECT_NE(dynamic_cast<framework::TimeServiceMono*>(added), nullptr);
}

}  // namespace
