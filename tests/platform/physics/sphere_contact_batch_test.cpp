// The batch must answer each sphere exactly as the one-sphere query does (same contacts, same
// order), minus what it was told to ignore; it is only allowed to be cheaper.
#include "platform/physics/sphere_contact_batch.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

class SphereContactBatchTest : public PhysicsTest {
 protected:
  // A small yard of everything a rope meets: statics, a body with two colliders, a trigger, a
  // character controller, and a collider on a layer outside the mask.
  void BuildYard() {
    Ground();
    StaticBox("Wall", {1.5f, 1, 0}, {0.4f, 2, 2});
    Object("Post", {-1.2f, 0.6f, 0.3f}).AddComponent<CapsuleCollider>();
    Rigidbody& log = DynamicBox("Log", {0, 0.3f, 0}, {1.2f, 0.3f, 0.3f});
    log.SetUseGravity(false);
    SceneObject& knob = log.GetSceneObject().CreateChild("Knob");
    knob.SetLocalPosition({0.5f, 0.3f, 0});
    knob.AddComponent<SphereCollider>();
    BoxCollider& zone = StaticBox("Zone", {-0.4f, 0.8f, 0}, {1, 1, 1});
    zone.SetIsTrigger(true);
    Object("Head", {0.6f, 1.2f, 0}).AddComponent<CharacterController>();
    StaticBox("Far", {0, 0.5f, -0.6f}, {0.5f, 0.5f, 0.5f}).GetSceneObject().SetLayer(5);
    _mask = LayerMask{~(1u << 5)};
    Steps(1);
    Physics::SyncTransforms();
  }

  static void ExpectSame(const std::vector<ContactPoint>& a, const std::vector<ContactPoint>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].OtherCollider.Get(), b[i].OtherCollider.Get()) << i;
      EXPECT_EQ(a[i].Point, b[i].Point) << i;
      EXPECT_EQ(a[i].Normal, b[i].Normal) << i;
      EXPECT_EQ(a[i].Separation, b[i].Separation) << i;
    }
  }

  LayerMask _mask;
};

TEST_F(SphereContactBatchTest, EachSphereGetsWhatTheSingleQueryGives) {
  BuildYard();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-2.0f, 2.0f), y(-0.2f, 2.0f), z(-0.8f, 0.8f);
  SphereContactBatch batch;
  batch.Begin({-2.2f, -0.4f, -1.0f}, {2.2f, 2.2f, 1.0f}, _mask, {});
  std::vector<ContactPoint> single, batched;
  int touching = 0;
  for (int i = 0; i < 400; ++i) {
    const Vector3 p{x(random), y(random), z(random)};
    Physics::ContactSphere(p, 0.05f, _mask, single, 0.1f);
    batch.Query(p, 0.05f, 0.1f, batched);
    ExpectSame(single, batched);
    touching += single.empty() ? 0 : 1;
  }
  EXPECT_GT(touching, 40);  // the yard was really in the way
}

TEST_F(SphereContactBatchTest, IgnoredObjectsAndFilteredCollidersAreNoCandidates) {
  BuildYard();
  SceneObject* log = GetScene().FindObject("Log");
  const SceneObject* const ignored[] = {log};
  SphereContactBatch batch;
  batch.Begin({-2.2f, -0.4f, -1.0f}, {2.2f, 2.2f, 1.0f}, _mask, ignored);
  // Ground, wall, post; not the log (ignored), the zone (trigger), the head (controller) or far.
  EXPECT_EQ(batch.CandidateCount(), 3u);
  std::vector<ContactPoint> out;
  batch.Query({0.5f, 0.62f, 0}, 0.05f, 0.1f, out);  // on the log's knob
  for (const ContactPoint& c : out) {
    EXPECT_NE(&c.OtherCollider->GetSceneObject(), GetScene().FindObject("Log/Knob"));
  }
}

}  // namespace
}  // namespace physics_test
