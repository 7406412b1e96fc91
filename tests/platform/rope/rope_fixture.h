#pragma once
// A scene with ropes, fake bodies and boxes; one frame of 0.02 s is exactly one fixed step.
#include <cmath>

#include "platform/rope/rope.h"
#include "platform/rope/rope_cursor.h"
#include "platform/rope/rope_system.h"
#include "rope_fakes.h"
#include "tests/support/engine_fixture.h"

namespace rope_test {

enum class HeadKind { Free, Pin, Kinematic, Body };

struct RopeSetup {
  engine::Vector3 Root{0, 0, 0};
  engine::Vector3 Head{3, 0, 0};
  HeadKind Kind = HeadKind::Pin;
  float BodyMass = 1.0f;
  bool BodyGravity = true;
  float BodyDrag = 0;
  bool RootFree = false;
};

class RopeTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;

  engine::Rope& MakeRope(const RopeSetup& setup);
  FakeBody* HeadBody(engine::Rope& rope) const;
  engine::RopeCursor& CursorOf(engine::Rope& rope);
  void FixedSteps(int steps) { StepFrames(steps, 0.02f); }

  BoxContacts _boxes;
};

bool AllFinite(const engine::Rope& rope);
float MaxSpeed(const engine::Rope& rope);

}  // namespace rope_test
