/*
 * Builds the ropes the tests share and measures their state. SetUp connects the fixture's boxes to
 * the scene's RopeSystem before a test runs, and MakeRope turns a RopeSetup into scene objects and
 * a built rope. The remaining helpers find the head's body or a cursor and scan the solver's
 * particles.
 */
#include "rope_fixture.h"

namespace rope_test {
using engine::Vector3;

void RopeTest::SetUp() {
  EngineTest::SetUp();
  GetScene().GetOrAddSystem<engine::RopeSystem>().SetContactSource(&_boxes);
}

engine::Rope& RopeTest::MakeRope(const RopeSetup& setup) {
  engine::SceneObject& holder = GetScene().CreateObject("Rope");
  engine::SceneObject& root = holder.CreateChild("Root");
  root.SetPosition(setup.Root);
  engine::Rope& rope = holder.AddComponent<engine::Rope>();
  if (!setup.RootFree) {
    rope.Root = &root;
  }
  // An end without a scene object has nothing to take its place from, so the path supplies both
  // end points.
  if (setup.Kind == HeadKind::Free || setup.RootFree) {
    rope.Path = {setup.Root, setup.Head};
  }
  if (setup.Kind != HeadKind::Free) {
    engine::SceneObject& head = holder.CreateChild("Head");
    head.SetPosition(setup.Head);
    rope.Head = &head;
    if (setup.Kind != HeadKind::Pin) {
      FakeBody& body = head.AddComponent<FakeBody>();
      body.Mass = setup.BodyMass;
      body.Kinematic = setup.Kind == HeadKind::Kinematic;
      body.UseGravity = setup.BodyGravity;
      body.Drag = setup.BodyDrag;
    }
  }
  rope.Build();
  return rope;
}

// Null for a free head and for a pin, which has no FakeBody.
FakeBody* RopeTest::HeadBody(engine::Rope& rope) const {
  return rope.Head ? rope.Head->GetComponent<FakeBody>() : nullptr;
}

engine::RopeCursor& RopeTest::CursorOf(engine::Rope& rope) {
  // Reusing the cursor keeps settings such as Fraction across calls.
  if (auto* cursor = rope.GetComponent<engine::RopeCursor>()) {
    return *cursor;
  }
  return rope.GetSceneObject().AddComponent<engine::RopeCursor>();
}

bool AllFinite(const engine::Rope& rope) {
  for (Vector3 p : rope.Solver().Positions()) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return false;
    }
  }
  return true;
}

float MaxSpeed(const engine::Rope& rope) {
  float speed = 0;
  for (Vector3 v : rope.Solver().Velocities()) {
    // A NaN magnitude loses this comparison and leaves the maximum as it was, so a low result does
    // not rule out NaN.
    speed = std::max(speed, v.Magnitude());
  }
  return speed;
}

}  // namespace rope_test
