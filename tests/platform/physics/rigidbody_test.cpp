/*
 * Exercises rigid bodies through whole simulation steps: resting, kinematic and code-driven
 * motion, forces, constraints, damping, sleep, compound shapes and leaving the world. A test
 * usually builds bodies with the fixture's helpers, changes them, runs Steps and reads back
 * position or velocity. With 0.02 s a step, 50 steps make one second, and most expected numbers
 * rest on that. Gravity is switched off where it would blur the effect under test.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxDroppedOnGroundComesToRest) {
  Ground();
  Rigidbody& box = DynamicBox("Box", {0, 3, 0}, {1, 1, 1});
  Steps(300);
  // The ground's top is at y = 0, so a box 1 high rests with its centre at 0.5.
  EXPECT_NEAR(box.GetSceneObject().Position().y, 0.5f, 0.02f);
  EXPECT_LT(box.Velocity().Magnitude(), 0.01f);
}

TEST_F(RigidbodyTest, RestingBodySwitchedToKinematicAndBackStaysStable) {
  Ground();
  Rigidbody& box = DynamicBox("Box", {0, 0.6f, 0}, {1, 1, 1});
  Steps(150);
  Vector3 rest = box.GetSceneObject().Position();
  for (int round = 0; round < 3; ++round) {
    Vector3 held = box.GetSceneObject().Position();
    box.SetIsKinematic(true);
    EXPECT_TRUE(box.IsInWorld());
    // Zero inverse mass means infinite mass to the solver, so contacts and gravity cannot move the
    // body while it is held. The real mass has to return on the switch back, giving 1 / 1 = 1
    // below.
    EXPECT_EQ(box.InverseMass(), 0.0f);
    Steps(20);
    EXPECT_EQ(box.GetSceneObject().Position(), held) << "a kinematic body only moves when moved";
    box.SetIsKinematic(false);
    EXPECT_FLOAT_EQ(box.InverseMass(), 1.0f);
    Steps(50);
    EXPECT_NEAR(Vector3::Distance(box.GetSceneObject().Position(), rest), 0.0f, 0.01f);
  }
  // Still dynamic and in the world: it falls again once the ground goes.
  Engine::Destroy(&GetScene().FindObject("Ground")->GetComponent<BoxCollider>()->GetSceneObject());
  // 0.6 s of free fall is about 1.8 m, well past the 0.5 m asked for.
  Steps(30);
  EXPECT_LT(box.GetSceneObject().Position().y, rest.y - 0.5f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Ground();
  Rigidbody& pusher = DynamicBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher.SetIsKinematic(true);
  Rigidbody& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
  Steps(10);
  for (int i = 0; i < 50; ++i) {
    // The step has to follow each move, because the body's velocity comes from how far its
    // transform went in that step: 0.04 / 0.02 = 2. Fifty moves bring it from x = -2 to 0.
    pusher.GetSceneObject().Translate({0.04f, 0, 0});  // 2 m/s, as a tween would
    Steps(1);
  }
  EXPECT_NEAR(pusher.GetSceneObject().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(pusher.Velocity().x, 2.0f, 0.05f);
  // The pusher's front face ends at x = 0.5, so a box of half width 0.5 must be near 1.0 or
  // beyond. The 0.9 leaves room for slight overlap.
  EXPECT_GT(box.GetSceneObject().Position().x, 0.9f);
}

TEST_F(RigidbodyTest, KinematicMovePositionArrivesAfterTheStep) {
  Rigidbody& body = DynamicBox("Body", {0, 0, 0}, {1, 1, 1});
  body.SetIsKinematic(true);
  body.MovePosition({1, 2, 3});
  // MovePosition only records a target; the transform changes when the step runs.
  EXPECT_EQ(body.GetSceneObject().Position(), Vector3(0, 0, 0));
  Steps(1);
  EXPECT_EQ(body.GetSceneObject().Position(), Vector3(1, 2, 3));
}

TEST_F(RigidbodyTest, CodeMovingADynamicBodyTakesTheMoveForOneStepAndDropsItsStaleVelocity) {
  Rigidbody& body = DynamicBox("Body", {0, 0, 0}, {1, 1, 1});
  body.SetVelocity({1, 0, 0});
  Steps(1);
  // A jump of 10 m in one step would be 500 m/s if it were kept as velocity, which the check after
  // the step rules out.
  body.GetSceneObject().SetPosition({10, 0, 0});
  Steps(1);
  // It lands where code put it (gravity offset for the step) and leaves with what the physics
  // added: nothing, neither the jump nor the velocity it had before.
  EXPECT_NEAR(body.GetSceneObject().Position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(body.GetSceneObject().Position().y, 0.0f, 1e-4f);
  EXPECT_LT(body.Velocity().Magnitude(), 1e-3f);
  Steps(1);
  EXPECT_NEAR(body.Velocity().y, -9.81f * kStep, 1e-3f) << "then it falls as any body";
}

TEST_F(RigidbodyTest, ACodeMovedBodyPushesWhatItMeetsAsAKinematicOneWould) {
  Rigidbody& mover = DynamicBox("Mover", {0, 0, 0}, {1, 1, 1});
  Rigidbody& other = DynamicBox("Other", {1.2f, 0, 0}, {1, 1, 1});
  mover.SetUseGravity(false);
  other.SetUseGravity(false);
  for (int i = 1; i <= 10; ++i) {
    // Each move is 0.05 m in 0.02 s, or 2.5 m/s. The faces start 0.2 apart, so they meet at the
    // fourth move and the later ones press into the other box.
    mover.GetSceneObject().SetPosition({0.05f * static_cast<float>(i), 0, 0});
    Steps(1);
  }
  // Moved at 2.5 m/s into the other box, it shoves it along at about its own speed, not at the
  // speed of a teleport's overlap.
  EXPECT_GT(other.Velocity().x, 0.5f);
  EXPECT_LT(other.Velocity().x, 4.0f);
}

TEST_F(RigidbodyTest, BodiesThatIgnoreEachOtherPassThroughAndCollideAgainWhenAskedTo) {
  Rigidbody& a = DynamicBox("A", {0, 0, 0}, {1, 1, 1});
  Rigidbody& b = DynamicBox("B", {0.5f, 0, 0}, {1, 1, 1});
  a.SetUseGravity(false);
  b.SetUseGravity(false);
  a.IgnoreCollisionWith(b);
  // Set on one body, the exemption must hold when asked from the other side too.
  EXPECT_TRUE(b.IgnoresCollisionWith(a));
  Steps(10);
  EXPECT_LT(a.Velocity().Magnitude() + b.Velocity().Magnitude(), 1e-4f) << "overlapping, at rest";
  EXPECT_NEAR(b.GetSceneObject().Position().x, 0.5f, 1e-5f);
  // Passing false lifts the exemption. The boxes still overlap by 0.5, so the solver has something
  // to push apart at once.
  a.IgnoreCollisionWith(b, false);
  Steps(5);
  EXPECT_GT(b.GetSceneObject().Position().x, 0.55f) << "the overlap pushes them apart again";
}

TEST_F(RigidbodyTest, GravityCanBeSwitchedOff) {
  Rigidbody& body = DynamicBox("Body", {0, 5, 0}, {1, 1, 1});
  body.SetUseGravity(false);
  Steps(50);
  // Exact comparison is right here: with no gravity and no velocity, nothing may alter the
  // position at all.
  EXPECT_EQ(body.GetSceneObject().Position().y, 5.0f);
  body.SetUseGravity(true);
  Steps(50);
  // One second of fall covers about 5 m, taking the body from 5 to near 0.
  EXPECT_LT(body.GetSceneObject().Position().y, 2.0f);
}

// One force mode with the velocity it should produce; only the x parts are compared.
struct ForceCase {
  const char* name;
  ForceMode mode;
  Vector3 input;
  float mass;
  Vector3 velocity;  // after one step
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
  const ForceCase& c = GetParam();
  Rigidbody& body = DynamicBox("Body", {0, 0, 0}, {1, 1, 1}, c.mass);
  body.SetUseGravity(false);
  Steps(1);
  body.AddForce(c.input, c.mode);
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-4f);
  // A second step without a new AddForce: a force kept by mistake would double the first case from
  // 1 to 2.
  Steps(1);
  EXPECT_NEAR(body.Velocity().x, c.velocity.x, 1e-4f) << "forces last one step only";
}

// Acceleration ignores mass and scales with time: 50 * 0.02 = 1. Impulse divides by mass but not
// by time: 4 / 2 = 2. VelocityChange uses neither, so 3 stays 3. A mass other than 1 is what tells
// the modes apart.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(
        ForceCase{"Force", ForceMode::Force, {100, 0, 0}, 2, {1, 0, 0}},  // 100/2 * 0.02
        ForceCase{"Acceleration", ForceMode::Acceleration, {50, 0, 0}, 2, {1, 0, 0}},
        ForceCase{"Impulse", ForceMode::Impulse, {4, 0, 0}, 2, {2, 0, 0}},
        ForceCase{"VelocityChange", ForceMode::VelocityChange, {3, 0, 0}, 2, {3, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// A set of constraint flags and whether the body may still fall and still turn under them.
struct ConstraintCase {
  const char* name;
  RigidbodyConstraints constraints;
  bool movesY;
  bool turns;
};

class Constraints : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(Constraints, FreezeTheNamedAxes) {
  const ConstraintCase& c = GetParam();
  Rigidbody& body = DynamicBox("Body", {0, 5, 0}, {1, 1, 1});
  body.SetConstraints(c.constraints);
  Steps(1);
  body.SetAngularVelocity({0, 0, 3});
  // In 0.4 s a free body falls about 0.8 m and turns 3 * 0.4 = 1.2 rad, roughly 69 degrees, far
  // beyond both thresholds below. The comparisons yield booleans, so a wrongly frozen axis fails
  // as surely as a wrongly free one.
  Steps(20);
  EXPECT_EQ(body.GetSceneObject().Position().y < 4.9f, c.movesY);
  EXPECT_EQ(Quaternion::Angle(body.GetSceneObject().Rotation(), Quaternion::Identity()) > 1.0f,
            c.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Constraints,
    ::testing::Values(
        ConstraintCase{"None", RigidbodyConstraints::None, true, true},
        ConstraintCase{"FreezePosition", RigidbodyConstraints::FreezePosition, false, true},
        ConstraintCase{"FreezeRotation", RigidbodyConstraints::FreezeRotation, true, false},
        ConstraintCase{"FreezeAll", RigidbodyConstraints::FreezeAll, false, false},
        ConstraintCase{"FreezeY", RigidbodyConstraints::FreezePositionY, false, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Pins the numeric values, so renumbering the enum fails here. The two groups share no bits: 14 is
// 2 + 4 + 8, 112 is 16 + 32 + 64, and together they make 126.
TEST(RigidbodyConstraintValues, MatchTheStoredBitLayout) {
  EXPECT_EQ(static_cast<int>(RigidbodyConstraints::FreezePosition), 14);
  EXPECT_EQ(static_cast<int>(RigidbodyConstraints::FreezeRotation), 112);
  EXPECT_EQ(static_cast<int>(RigidbodyConstraints::FreezeAll), 126);
  EXPECT_EQ(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionY |
                RigidbodyConstraints::FreezePositionZ,
            RigidbodyConstraints::FreezePosition);
}

TEST_F(RigidbodyTest, DragSlowsByItsDecayRate) {
  Rigidbody& body = DynamicBox("Body", {0, 0, 0}, {1, 1, 1});
  body.SetUseGravity(false);
  body.SetDrag(2.0f);  // above 1: Bullet's damping would clamp a raw value
  body.SetVelocity({1, 0, 0});
  Steps(50);  // one second
  // Velocity decays as exp(-drag * time): with drag 2 over 50 * 0.02 = 1 s, 1 m/s drops to about
  // 0.135.
  EXPECT_NEAR(body.Velocity().x, std::exp(-2.0f), 0.01f);
}

TEST_F(RigidbodyTest, SleepsAtRestAndWakesForForces) {
  Ground();
  Rigidbody& box = DynamicBox("Box", {0, 0.5f, 0}, {1, 1, 1});
  // Sleep is awaited rather than timed, for at most 400 steps, and the rest of the test means
  // nothing unless it was reached.
  ASSERT_TRUE(StepUntil([&] { return box.IsSleeping(); }, 400, kStep));
  box.AddForce({0, 20, 0}, ForceMode::VelocityChange);
  // Checked before any step, so AddForce itself must wake the body.
  EXPECT_FALSE(box.IsSleeping());
  Steps(5);
  // 20 m/s for 0.1 s lifts it about 2 m from 0.5.
  EXPECT_GT(box.GetSceneObject().Position().y, 1.0f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
  Ground();
  SceneObject& o = Object("Dumbbell", {0, 3, 0});
  SceneObject& left = o.CreateChild("Left");
  left.SetLocalPosition({-1, 0, 0});
  left.AddComponent<SphereCollider>().SetRadius(0.5f);
  SceneObject& right = o.CreateChild("Right");
  right.SetLocalPosition({1, 0, 0});
  right.AddComponent<SphereCollider>().SetRadius(0.5f);
  // The body goes on the parent after the children have their colliders, so it has to gather
  // existing shapes from below it, and each child collider has to name it as its body.
  Rigidbody& body = o.AddComponent<Rigidbody>();
  EXPECT_EQ(left.GetComponent<SphereCollider>()->AttachedRigidbody(), &body);
  Steps(200);
  EXPECT_NEAR(o.Position().y, 0.5f, 0.03f);
  // Both ends at the sphere radius of 0.5 means the pair lies level and moved as one.
  EXPECT_NEAR(left.Position().y, 0.5f, 0.03f);
  EXPECT_NEAR(right.Position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, InverseInertiaIsOfferedInWorldSpace) {
  Rigidbody& body = DynamicBox("Body", {0, 0, 0}, {1, 1, 1}, 6.0f);
  // Box inertia m(a^2 + b^2)/12 = 1 about every axis.
  Vector3 applied = body.ApplyInverseInertiaWorld({1, 2, 3});
  EXPECT_NEAR(applied.x, 1.0f, 1e-4f);
  EXPECT_NEAR(applied.y, 2.0f, 1e-4f);
  EXPECT_NEAR(applied.z, 3.0f, 1e-4f);
  float m[9];
  body.InverseInertiaWorld(m);
  // The matrix fills nine floats: m[0] lies on the diagonal and m[1] off it.
  EXPECT_NEAR(m[0], 1.0f, 1e-4f);
  EXPECT_NEAR(m[1], 0.0f, 1e-4f);
  EXPECT_NEAR(body.InverseMass(), 1.0f / 6.0f, 1e-6f);
}

TEST_F(RigidbodyTest, DeactivatedBodyLeavesTheWorldAndComesBackWithItsVelocity) {
  Rigidbody& body = DynamicBox("Body", {0, 0, 0}, {1, 1, 1});
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  body.GetSceneObject().SetActive(false);
  EXPECT_FALSE(body.IsInWorld());
  // Ten steps at 1 m/s would carry an active body 0.2 m; out of the world it must not move at all.
  Steps(10);
  EXPECT_EQ(body.GetSceneObject().Position().x, 0.0f);
  body.GetSceneObject().SetActive(true);
  EXPECT_TRUE(body.IsInWorld());
  EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace physics_test
