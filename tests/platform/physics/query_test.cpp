#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Must come first: it prepares the engine and restores the default settings before the targets
    // are created.
    PhysicsTest::SetUp();
    // A wall on "Obstacle" at x = 5 and a hook sphere on "Hook" at x = 10 (both radius/half 0.5).
    StaticBox("Wall", {5, 0, 0}, {1, 1, 1}).GetSceneObject().SetLayer(Layers::Obstacle);
    SceneObject& hook = Object("Hook", {10, 0, 0});
    hook.SetLayer(Layers::Hook);
    hook.AddComponent<SphereCollider>().SetRadius(0.5f);
  }
};

// One ray from the origin along +x. When hitName is nullptr, distance is not read.
struct RayCase {
  const char* name;
  LayerMask mask;
  float maxDistance;
  const char* hitName;  // nullptr: no hit
  float distance;
};

class RaycastMasks : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastMasks, HonourLayerMasksAndDistances) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, c.maxDistance, c.mask, hit);
  // Stops here on a mismatch, so the checks below never read a hit the ray did not report or build
  // a comparison from a null name.
  ASSERT_EQ(found, c.hitName != nullptr);
  if (found) {
    EXPECT_EQ(hit.Collider->GetSceneObject().Name(), c.hitName);
    EXPECT_NEAR(hit.Distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.Point.x, c.distance, 1e-3f);
    // The surface normal points back towards the ray's origin, so it is -x for a ray going +x.
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-3f);
  }
}

// Near faces lie at 5 - 0.5 = 4.5 and 10 - 0.5 = 9.5. The limits 4.4 and 4.6 bracket the wall's
// face, and 9.0 ends short of the hook's. The name function supplies the test suffix, so names
// must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMasks,
    ::testing::Values(RayCase{"Everything", LayerMask::Everything(), 100, "Wall", 4.5f},
                      RayCase{"HookOnly", LayerMask::Of(Layers::Hook), 100, "Hook", 9.5f},
                      RayCase{"Nothing", LayerMask::Nothing(), 100, nullptr, 0},
                      RayCase{"TooShort", LayerMask::Everything(), 4.4f, nullptr, 0},
                      RayCase{"JustReaches", LayerMask::Everything(), 4.6f, "Wall", 4.5f},
                      RayCase{"HookTooShort", LayerMask::Of(Layers::Hook), 9.0f, nullptr, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(QueryTest, SphereCastHitsWhatTheBareRayMisses) {
  // A ray 0.65 above the hook's centre passes it; a 0.2 sphere along the same line touches it.
  RaycastHit hit;
  // The mask matters here: the swept sphere reaches down to y = 0.45, below the wall's top at 0.5,
  // and would stop at the wall first.
  LayerMask hooks = LayerMask::Of(Layers::Hook);
  EXPECT_FALSE(Physics::Raycast({0, 0.65f, 0}, {1, 0, 0}, 100, hooks, hit));
  ASSERT_TRUE(Physics::SphereCast({0, 0.65f, 0}, 0.2f, {1, 0, 0}, 100, hooks, hit));
  EXPECT_EQ(hit.Collider->GetSceneObject().Name(), "Hook");
  // The centre stops where centres are 0.7 apart: x = 10 - sqrt(0.7^2 - 0.65^2).
  EXPECT_NEAR(hit.Distance, 10.0f - std::sqrt(0.49f - 0.4225f), 0.01f);
  EXPECT_NEAR(Vector3::Distance(hit.Point, {10, 0, 0}), 0.5f, 0.01f)
      << "the contact, not the centre";
}

TEST_F(QueryTest, SphereCastHonoursMaskAndDistance) {
  RaycastHit hit;
  // The distance is the centre's travel, not the surface's: contact with the wall comes at 4.5 -
  // 0.2 = 4.3, beyond the limit of 4.0.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, 4.0f, LayerMask::Everything(), hit));
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, 100, LayerMask::Everything(), hit));
  EXPECT_NEAR(hit.Distance, 4.3f, 0.01f);
  ASSERT_TRUE(
      Physics::SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, 100, LayerMask::Of(Layers::Hook), hit));
  // The wall is masked out, so the sphere passes through it and stops at 9.5 - 0.2 = 9.3.
  EXPECT_NEAR(hit.Distance, 9.3f, 0.01f);
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
  std::vector<RaycastHit> hits =
      Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything());
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].Collider->GetSceneObject().Name(), "Wall");
  EXPECT_EQ(hits[1].Collider->GetSceneObject().Name(), "Hook");
}

TEST_F(QueryTest, TriggersAreHitUnlessQueriesHitTriggersIsOff) {
  // Its near face is at x = 1.5, in front of the wall, so whichever collider is reported shows
  // whether triggers count.
  BoxCollider& trigger = StaticBox("Trigger", {2, 0, 0}, {1, 1, 1});
  trigger.SetIsTrigger(true);
  RaycastHit hit;
  EXPECT_TRUE(Physics::QueriesHitTriggers()) << "the default";
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.Collider.Get(), &trigger);
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything(), hit));
  EXPECT_EQ(hit.Collider->GetSceneObject().Name(), "Wall");
}

TEST_F(QueryTest, StaticColliderMovedByCodeIsFoundWhereItIsNow) {
  // No step runs between the move and the ray, so the query itself has to see the new place: the
  // face is now at 3 - 0.5 = 2.5.
  GetScene().FindObject("Wall")->SetPosition({3, 0, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::Everything(), hit));
  EXPECT_NEAR(hit.Distance, 2.5f, 1e-3f);
}

TEST_F(QueryTest, OverlapSphereFindsTouchingColliders) {
  // The sphere reaches x = 4.55, just past the wall's face at 4.5. From 3.0 it would reach only
  // 3.25.
  auto found = Physics::OverlapSphere({4.3f, 0, 0}, 0.25f, LayerMask::Everything());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->GetSceneObject().Name(), "Wall");
  EXPECT_TRUE(Physics::OverlapSphere({4.3f, 0, 0}, 0.25f, LayerMask::Of(Layers::Hook)).empty());
  EXPECT_TRUE(Physics::OverlapSphere({3.0f, 0, 0}, 0.25f, LayerMask::Everything()).empty());
}

TEST_F(QueryTest, ContactSphereGivesClosestPointNormalAndSeparation) {
  std::vector<ContactPoint> contacts;
  // The wall's face is at x = 4.5: a 0.05 sphere at 4.48 reaches 0.03 into it.
  ASSERT_EQ(Physics::ContactSphere({4.48f, 0, 0}, 0.05f, LayerMask::Everything(), contacts), 1);
  EXPECT_NEAR(contacts[0].Separation, -0.03f, 1e-3f);
  EXPECT_NEAR(contacts[0].Normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(contacts[0].Point.x, 4.5f, 1e-3f);
  // Near but apart: reported only within maxSeparation.
  EXPECT_EQ(Physics::ContactSphere({4.4f, 0, 0}, 0.05f, LayerMask::Everything(), contacts), 0);
  // The gap is 4.5 - 4.4 - 0.05 = 0.05, inside the 0.1 allowed. The vector is reused, so each call
  // must replace its contents: a left-over first entry would still read -0.03.
  ASSERT_EQ(Physics::ContactSphere({4.4f, 0, 0}, 0.05f, LayerMask::Everything(), contacts, 0.1f),
            1);
  EXPECT_NEAR(contacts[0].Separation, 0.05f, 1e-3f);
}

TEST_F(QueryTest, ContactSphereIgnoresTriggersWhateverTheSetting) {
  // The probe sits at the trigger's centre while QueriesHitTriggers has its default of true, and
  // still no contact is expected.
  StaticBox("Trigger", {0, 0, 0}, {1, 1, 1}).SetIsTrigger(true);
  std::vector<ContactPoint> contacts;
  EXPECT_EQ(Physics::ContactSphere({0, 0, 0}, 0.05f, LayerMask::Everything(), contacts), 0);
}

TEST_F(QueryTest, BoundsAndClosestPointFollowTheObject) {
  BoxCollider& box = StaticBox("Box", {0, 0, 3}, {2, 1, 1});
  box.GetSceneObject().SetRotation(Quaternion::Euler(0, 90, 0));
  // Extents are half sizes along the world axes. A quarter turn about y swaps x and z, so size (2,
  // 1, 1) gives 0.5 in x and 1.0 in z.
  Bounds b = box.Bounds();
  EXPECT_NEAR(b.Extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.Extents.z, 1.0f, 1e-4f);
  Vector3 p = box.ClosestPoint({5, 0, 3});
  EXPECT_NEAR(p.x, 0.5f, 1e-4f);
  EXPECT_EQ(box.ClosestPoint({0, 0, 3}), Vector3(0, 0, 3)) << "inside: the point itself";
}

TEST_F(QueryTest, ContactBodySeesAKinematicBodyRestingOnFixedGeometry) {
  // A stone laid by the level across two rocks rests on them, asleep after a few seconds of
  // stillness: the query must say so whether the world lets it sleep or not.
  StaticBox("Left", {0.6f, -0.3f, 0}, {0.5f, 2.6f, 0.8f});
  StaticBox("Right", {2.4f, -0.3f, 0}, {0.5f, 2.6f, 0.8f});
  Rigidbody& stone = DynamicBox("Stone", {1.5f, 1.25f, 0}, {1.6f, 0.5f, 0.6f});
  stone.SetIsKinematic(true);
  Steps(250);
  std::vector<ContactPoint> contacts;
  EXPECT_GT(Physics::ContactBody(stone, contacts, 0.05f, false), 0);
  EXPECT_GT(Physics::ContactBody(stone, contacts, 0.05f, true), 0);
  stone.GetSceneObject().SetPosition({1.5f, 2, 0});
  Steps(250);
  EXPECT_EQ(Physics::ContactBody(stone, contacts, 0.05f, false), 0) << "lifted clear";
}

}  // namespace
}  // namespace physics_test
