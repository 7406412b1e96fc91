// A still rope stops solving and must wake for whatever would move it: its head dragged, a body
// landing on it, its root moved, its length set, a collider put into it. Each case runs a
// sleeping rope beside one that never sleeps (far apart in one scene) and compares them: the
// sleeper must end where the other one does.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

// A pinned root and a 1 kg head body (as the game's heads): hanging below the root, or a
// kinematic head holding the rope in a sag.
struct SleepCase {
  const char* Name;
  bool KinematicHead;
  // Disturbs the rope once it slept; `at` offsets everything for the rope beside it.
  std::function<void(engine::Scene&, engine::Rope&, Vector3 at)> Poke;
  int DragSteps = 0;   // steps in which the head is moved along +x by 5 cm
  bool LetGo = false;  // the head turns dynamic again after the drag
  // Steps compared after the poke: a rope struck by a body soon goes chaotic, so there the
  // comparison covers only the first moments.
  int Steps = 100;
};

Vector3 Middle(const engine::Rope& rope) {
  const auto x = rope.Solver().Positions();
  return x[x.size() / 2];
}

class RopeSleepTest : public RopeTest, public ::testing::WithParamInterface<SleepCase> {
 protected:
  void SetUp() override {
    RopeTest::SetUp();
    engine::Physics::ResetSettings();
    GetScene().GetOrAddSystem<engine::RopeSystem>().SetContactSource(nullptr);
    GetScene().GetOrAddSystem<engine::PhysicsWorld>();
  }

  engine::Rope& MakeRope(bool kinematicHead, bool canSleep, Vector3 at) {
    engine::SceneObject& holder = GetScene().CreateObject("Rope");
    engine::SceneObject& root = holder.CreateChild("Root");
    root.SetPosition(at);
    engine::SceneObject& head = GetScene().CreateObject("Head");
    head.SetPosition(at + (kinematicHead ? Vector3{2, 0, 0} : Vector3{0, -2, 0}));
    head.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    auto& body = head.AddComponent<engine::Rigidbody>();
    body.SetMass(1.0f);
    body.SetIsKinematic(kinematicHead);
    engine::Rope& rope = holder.AddComponent<engine::Rope>();
    rope.Root = &root;
    rope.Head = &head;
    rope.CanSleep = canSleep;
    if (kinematicHead) {
      rope.Path = {at, at + Vector3{1, -0.6f, 0}, at + Vector3{2, 0, 0}};
    }
    rope.Build();
    return rope;
  }
};

constexpr Vector3 kBeside{0, 0, 20};

TEST_P(RopeSleepTest, WakesAndEndsWhereARopeThatNeverSleptEnds) {
  const SleepCase& c = GetParam();
  engine::Rope& sleeper = MakeRope(c.KinematicHead, true, {});
  engine::Rope& awake = MakeRope(c.KinematicHead, false, kBeside);
  FixedSteps(1500);
  ASSERT_TRUE(sleeper.Asleep());
  ASSERT_FALSE(awake.Asleep());
  const std::vector<Vector3> before(awake.Solver().Positions().begin(),
                                    awake.Solver().Positions().end());
  c.Poke(GetScene(), sleeper, {});
  c.Poke(GetScene(), awake, kBeside);
  bool woke = false;
  for (int step = 0; step < c.Steps; ++step) {
    for (engine::Rope* rope : {&sleeper, &awake}) {
      auto& body = *rope->Head->GetComponent<engine::Rigidbody>();
      if (step < c.DragSteps) {
        body.MovePosition(rope->Head->Position() + Vector3{0.05f, 0, 0});
      } else if (step == c.DragSteps && c.LetGo) {
        body.SetIsKinematic(false);
      }
    }
    FixedSteps(1);
    woke = woke || !sleeper.Asleep();
  }
  EXPECT_TRUE(woke);
  const auto a = sleeper.Solver().Positions();
  const auto b = awake.Solver().Positions();
  ASSERT_EQ(a.size(), b.size());
  float worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    worst = std::max(worst, Vector3::Distance(a[i] + kBeside, b[i]));
  }
  EXPECT_LT(worst, 0.01f);
  EXPECT_LT(Vector3::Distance(sleeper.Head->Position() + kBeside, awake.Head->Position()), 0.01f);
  float moved = 0;  // the case did move the rope
  for (std::size_t i = 0; i < std::min(before.size(), b.size()); ++i) {
    moved = std::max(moved, Vector3::Distance(before[i], b[i]));
  }
  EXPECT_GT(moved, 0.02f);
}

const SleepCase kCases[] = {
    {"HeadDragged", false,
     [](engine::Scene&, engine::Rope& rope, Vector3) {
       rope.Head->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // a finger takes it
     },
     20},
    {"HeadLetGoAfterADrag", false,
     [](engine::Scene&, engine::Rope& rope, Vector3) {
       rope.Head->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
     },
     10, true},
    {"RootMoved", false,
     [](engine::Scene&, engine::Rope& rope, Vector3 at) {
       rope.Root->SetPosition(at + Vector3{0.5f, 0, 0});
     }},
    {"LengthSet", false,
     [](engine::Scene&, engine::Rope& rope, Vector3) {
       engine::RopeCursor* cursor = rope.GetComponent<engine::RopeCursor>();
       if (!cursor) {
         cursor = &rope.GetSceneObject().AddComponent<engine::RopeCursor>();
       }
       cursor->ChangeLength(rope.RestLength() - 0.5f);
     }},
    {"BodyLandsOnIt", true,
     [](engine::Scene& scene, engine::Rope& rope, Vector3) {
       engine::SceneObject& box = scene.CreateObject("Box");
       box.SetPosition(Middle(rope) + Vector3{0, 1.0f, 0});
       box.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
       box.AddComponent<engine::Rigidbody>().SetMass(2.0f);
     },
     0, false, 30},
    {"ColliderPutIntoIt", true,
     [](engine::Scene& scene, engine::Rope& rope, Vector3) {
       engine::SceneObject& wall = scene.CreateObject("Wall");
       wall.SetPosition(Middle(rope) + Vector3{0, -0.2f, 0});
       wall.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
     },
     0, false, 10},
};

INSTANTIATE_TEST_SUITE_P(Cases, RopeSleepTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.Name); });

class RopeAsleep : public RopeSleepTest {};

TEST_F(RopeAsleep, HoldsItsHeadWhereItHung) {
  engine::Rope& rope = MakeRope(false, true, {});
  FixedSteps(1500);
  ASSERT_TRUE(rope.Asleep());
  const Vector3 head = rope.Head->Position();
  const float strain = rope.Strain();
  FixedSteps(500);  // ten seconds asleep: the held body neither falls nor drifts
  EXPECT_TRUE(rope.Asleep());
  EXPECT_LT(Vector3::Distance(rope.Head->Position(), head), 1e-3f);
  EXPECT_NEAR(rope.Strain(), strain, 1e-3f);
}

TEST_F(RopeAsleep, SleepsDrapedOverAStillBox) {
  engine::Rope& rope = MakeRope(true, true, {});
  engine::SceneObject& box = GetScene().CreateObject("Box");
  box.SetPosition({1, -0.7f, 0});  // the sag comes down onto it
  box.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
  FixedSteps(1500);
  EXPECT_TRUE(rope.Asleep());
  EXPECT_GT(Middle(rope).y, -0.45f);  // lying on the box, not through it
}

}  // namespace
}  // namespace rope_test
