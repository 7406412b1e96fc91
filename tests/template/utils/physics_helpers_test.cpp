#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/physics_all.h"
#include "template/utils/collider_extension_methods.h"
#include "template/utils/rigidbody_extension_methods.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace R = framework::RigidbodyExtensionMethods;
namespace G = framework::ColliderExtensionMethods;
using engine::Quaternion;
using engine::Space;
using engine::Vector3;

class PhysicsHelpers : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Physics::ResetSettings();
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Physics::ResetSettings();
  }

  engine::Rigidbody& FloatingBody(Vector3 euler = {}) {
    engine::SceneObject& o = GetScene().CreateObject("Body");
    o.SetEulerAngles(euler);
    o.AddComponent<engine::BoxCollider>();
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    return body;
  }

  // A static slab whose top face passes through the origin, tilted about z by `tilt` degrees.
  void Slope(float tilt) {
    engine::SceneObject& o = GetScene().CreateObject("Ground");
    o.SetEulerAngles({0, 0, tilt});
    o.SetPosition(o.Rotation() * Vector3{0, -0.5f, 0});
    o.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
  }

  // The point a round bottom of radius `r` touches the tilted slope at, moved out by `lift`:
  // the centre of that round bottom.
  static Vector3 RestingCentre(float tilt, float r, float lift) {
    const Vector3 normal = Quaternion::Euler(0, 0, tilt) * Vector3::Up();
    return normal * (r + lift);
  }
};

TEST_F(PhysicsHelpers, FreezingSetsExactlyTheEngineConstraintValues) {
  engine::Rigidbody& body = FloatingBody();
  struct Case {
    void (*Freeze)(engine::Rigidbody&);
    int Expected;
  };
  for (Case c : {Case{&R::FreezePosition, 14}, Case{&R::FreezeRotation, 112},
                 Case{&R::FreezeAll, 126}, Case{&R::FreezePosition, 14}}) {
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                        engine::RigidbodyConstraints::FreezePositionY);
    c.Freeze(body);
    EXPECT_EQ(static_cast<int>(body.Constraints()), c.Expected);
  }
}

TEST_F(PhysicsHelpers, ChangeDirectionKeepsTheSpeedAndJumpPushesAlongTheBodysUp) {
  engine::Rigidbody& body = FloatingBody({0, 0, 90});  // its up axis points along world -x
  StepFrames(1, 0.02f);
  body.SetVelocity({3, 4, 0});
  R::ChangeDirection(body, {0, 0, 1});
  EXPECT_NEAR(Vector3::Distance(body.Velocity(), {0, 0, 5}), 0, 1e-4f);
  body.SetVelocity({});
  R::Jump(body, 2);
  EXPECT_NEAR(Vector3::Distance(body.Velocity(), {-2, 0, 0}), 0, 1e-4f);
}

TEST_F(PhysicsHelpers, RotateTurnsSelfSpaceAnglesIntoWorldSpaceFirst) {
  const Quaternion start = Quaternion::Euler(0, 90, 0);  // local +z is world +x
  struct Case {
    const char* Name;
    void (*Rotate)(engine::Rigidbody&);
    Quaternion Expected;
  };
  const Case cases[] = {
      {"euler, self",
       [](engine::Rigidbody& b) {
         R::Rotate(b, Vector3{0, 0, 40}, Space::Self);
       },
       start * Quaternion::Euler(40, 0, 0)},
      {"euler, world",
       [](engine::Rigidbody& b) {
         R::Rotate(b, Vector3{0, 0, 40}, Space::World);
       },
       start * Quaternion::Euler(0, 0, 40)},
      {"three angles", [](engine::Rigidbody& b) { R::Rotate(b, 0.0f, 0.0f, 40.0f, Space::Self); },
       start * Quaternion::Euler(40, 0, 0)},
      {"axis, self",
       [](engine::Rigidbody& b) {
         R::Rotate(b, Vector3{0, 0, 1}, 40, Space::Self);
       },
       start * Quaternion::AngleAxis(40, {1, 0, 0})},
      {"axis, world",
       [](engine::Rigidbody& b) {
         R::Rotate(b, Vector3{0, 0, 1}, 40, Space::World);
       },
       start * Quaternion::AngleAxis(40, {0, 0, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    engine::Rigidbody& body = FloatingBody({0, 90, 0});
    StepFrames(1, 0.02f);
    c.Rotate(body);
    StepFrames(1, 0.02f);  // the move lands in the next fixed step
    EXPECT_LT(Quaternion::Angle(body.Rotation(), c.Expected), 0.1f);
    engine::Engine::Destroy(&body.GetSceneObject());
    StepFrames(1, 0.02f);
  }
}

TEST_F(PhysicsHelpers, ACapsuleOrSphereIsGroundedOnlyOnGentleGroundRightBelowIt) {
  struct Case {
    const char* Name;
    float Tilt;   // of the ground, degrees
    float Lift;   // of the collider above resting, metres
    float Limit;  // slope limit, degrees
    bool Grounded;
  };
  const Case cases[] = {
      {"resting on flat ground", 0, 0, 45, true},
      {"just above flat ground", 0, 0.005f, 45, true},
      {"a hand's width above", 0, 0.1f, 45, false},
      {"resting on a 30 degree slope", 30, 0, 45, true},
      {"a 30 degree slope is too steep for a 20 degree limit", 30, 0, 20, false},
      {"flat ground with a zero limit: exactly at the limit", 0, 0, 0, false},
      {"far above the ground", 0, 3, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    engine::Engine& e = GetEngine();
    e.NewScene("Ground test");
    Slope(c.Tilt);
    engine::SceneObject& capsuleObject = GetScene().CreateObject("Capsule");
    auto& capsule = capsuleObject.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(2);
    capsuleObject.SetPosition(RestingCentre(c.Tilt, 0.5f, c.Lift) + Vector3{0, 0.5f, 0});
    engine::SceneObject& sphereObject = GetScene().CreateObject("Sphere");
    auto& sphere = sphereObject.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.25f);
    sphereObject.SetPosition(RestingCentre(c.Tilt, 0.25f, c.Lift) + Vector3{0, 0, 5});
    EXPECT_EQ(G::IsGrounded(capsule, c.Limit), c.Grounded) << "capsule";
    EXPECT_EQ(G::IsGrounded(sphere, c.Limit), c.Grounded) << "sphere";
  }
}

TEST_F(PhysicsHelpers, TheSlopeLimitIsStrict) {
  // Flat ground meets the hit normal exactly, so a zero limit is exactly at the limit (see the
  // table above); a tilted slab's normal comes out of the ray test within a few thousandths of a
  // degree, so its limit is bracketed.
  Slope(25);
  engine::SceneObject& o = GetScene().CreateObject("Ball");
  auto& sphere = o.AddComponent<engine::SphereCollider>();
  o.SetPosition(RestingCentre(25, 0.5f, 0));
  EXPECT_FALSE(G::IsGrounded(sphere, 24.95f));
  EXPECT_TRUE(G::IsGrounded(sphere, 25.05f));
}

TEST_F(PhysicsHelpers, AColliderIsNotItsOwnGroundAndAScaledColliderMeasuresInWorldUnits) {
  engine::SceneObject& o = GetScene().CreateObject("Alone");
  auto& capsule = o.AddComponent<engine::CapsuleCollider>();
  EXPECT_FALSE(G::IsGrounded(capsule, 45));
  // Scaled by 2: the radius is 1 m in the world and the bottom 2 m below the centre.
  Slope(0);
  o.SetLocalScale({2, 2, 2});
  o.SetPosition({0, 2.0f, 0});
  EXPECT_TRUE(G::IsGrounded(capsule, 45));
  o.SetPosition({0, 2.1f, 0});
  EXPECT_FALSE(G::IsGrounded(capsule, 45));
}

}  // namespace
