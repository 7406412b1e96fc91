/*
 * Checks which contact callbacks the physics step delivers, to whom and how often. A logging
 * component on the objects under test writes each callback as a line into one shared list, and the
 * tests step the simulation and count lines. The scenes cover a ball passing through a trigger, a
 * trigger moved by code, objects that vanish while overlapping, and a box landing on the ground
 * and leaving it. The list has to be empty at the start of a test for the counts to hold.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using namespace engine;

// Records contact callbacks as "<own object>:<kind>:<other object>".
class ContactLog : public Component {
 public:
  // One list for all loggers keeps the lines in order of delivery and outlives a logger that is
  // destroyed during a test.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override {
    Add("CollisionEnter", *c.Collider);
    // Kept from the latest enter only, for tests that look at the contact's geometry as well as
    // its count.
    lastNormal = c.Normal;
    lastContacts = c.Contacts.size();
  }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.Collider); }
  Vector3 lastNormal;
  std::size_t lastContacts = 0;

 private:
  void Add(const char* kind, Collider& other) {
    Lines().push_back(GetSceneObject().Name() + ":" + kind + ":" + other.GetSceneObject().Name());
  }
};

class ContactTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    ContactLog::Lines().clear();
  }
  std::vector<std::string>& Lines() { return ContactLog::Lines(); }
  int Count(const std::string& line) {
    return static_cast<int>(std::count(Lines().begin(), Lines().end(), line));
  }
  // A static trigger volume at the origin and a gravity-free ball passing through it.
  Rigidbody& Pass() {
    // The zone reaches to x = -0.5 and the ball has radius 0.25, so they first touch when the
    // ball's centre is at -0.75, after 2.25 m of travel.
    BoxCollider& zone = StaticBox("Zone", {0, 0, 0}, {1, 1, 1});
    zone.SetIsTrigger(true);
    zone.GetSceneObject().AddComponent<ContactLog>();
    Rigidbody& ball = DynamicSphere("Ball", {-3, 0, 0}, 0.25f);
    ball.GetSceneObject().AddComponent<ContactLog>();
    ball.SetUseGravity(false);
    ball.SetVelocity({2, 0, 0});
    return ball;
  }
};

TEST_F(ContactTest, TriggerEnterAndExitFireOnceEachToBothSides) {
  Pass();
  // At 2 m/s, 8 m take 4 s, or 0.02 s per step. The ball ends near x = 5, while the overlap is
  // over at x = 0.75.
  Steps(200);  // 8 m: through and well past
  EXPECT_EQ(Count("Zone:TriggerEnter:Ball"), 1);
  EXPECT_EQ(Count("Ball:TriggerEnter:Zone"), 1);
  EXPECT_EQ(Count("Zone:TriggerExit:Ball"), 1);
  EXPECT_EQ(Count("Ball:TriggerExit:Zone"), 1);
  // The total rules out other lines, such as collision callbacks for a pair that includes a
  // trigger.
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(ContactTest, TriggerMovedByCodeMeetsStaticColliders) {
  // The shark's case: a trigger on an object moved by code, against a static obstacle.
  StaticBox("Rock", {3, 0, 0}, {1, 1, 1});
  SceneObject& shark = Object("Shark", {0, 0, 0});
  shark.AddComponent<SphereCollider>().SetIsTrigger(true);
  shark.AddComponent<ContactLog>();
  // The limit of 100 moves covers 5 m, enough to reach the rock, whose near face is at x = 2.5.
  // The loop stops at the first line, so an exit cannot follow.
  for (int i = 0; i < 100 && Lines().empty(); ++i) {
    shark.Translate({0.05f, 0, 0});
    Steps(1);
  }
  // The rock carries no logger, so only the shark's side can appear.
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], "Shark:TriggerEnter:Rock");
}

struct LeaveCase {
  const char* name;
  bool destroy;  // else deactivate
  bool ballLeaves;
};

class LeavingWhileOverlapping : public ContactTest,
                                public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingWhileOverlapping, DeliversExitToTheRemainingSideOnly) {
  const LeaveCase& c = GetParam();
  Rigidbody& ball = Pass();
  // Putting the ball at rest in the middle of the zone makes sure the overlap lasts until one side
  // is removed.
  ball.GetSceneObject().SetPosition({0, 0, 0});
  ball.SetVelocity({0, 0, 0});
  Steps(2);
  ASSERT_EQ(Count("Zone:TriggerEnter:Ball"), 1);
  // Drops the enter lines, so what remains below comes from the removal alone.
  Lines().clear();
  SceneObject& leaving = c.ballLeaves ? ball.GetSceneObject() : *GetScene().FindObject("Zone");
  // The line begins with the object that stays, as the receiver, and names the one that left.
  const char* expected = c.ballLeaves ? "Zone:TriggerExit:Ball" : "Ball:TriggerExit:Zone";
  if (c.destroy) {
    Engine::Destroy(&leaving);
  } else {
    leaving.SetActive(false);
  }
  Steps(3);
  // Exactly one line: the side that is destroyed or deactivated gets no exit of its own.
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingWhileOverlapping,
                         ::testing::Values(LeaveCase{"BallDestroyed", true, true},
                                           LeaveCase{"BallDeactivated", false, true},
                                           LeaveCase{"ZoneDestroyed", true, false},
                                           LeaveCase{"ZoneDeactivated", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ContactTest, ReactivatedOverlapEntersAgain) {
  Rigidbody& ball = Pass();
  ball.GetSceneObject().SetPosition({0, 0, 0});
  ball.SetVelocity({0, 0, 0});
  Steps(2);
  // Off and on again with no step in between. The physics must still treat this as leaving and
  // entering, giving one exit and a second enter.
  ball.GetSceneObject().SetActive(false);
  ball.GetSceneObject().SetActive(true);
  Steps(2);
  EXPECT_EQ(Count("Zone:TriggerEnter:Ball"), 2);
  EXPECT_EQ(Count("Zone:TriggerExit:Ball"), 1);
}

TEST_F(ContactTest, SolidContactReportsEnterWithNormalAndExitOnce) {
  BoxCollider& ground = Ground();
  ground.GetSceneObject().AddComponent<ContactLog>();
  Rigidbody& box = DynamicBox("Box", {0, 2, 0}, {1, 1, 1});
  auto& log = box.GetSceneObject().AddComponent<ContactLog>();
  // 150 steps are 3 s, time for the box to fall from y = 2 and come to rest. Enter must still be
  // counted once, however long the box lies there.
  Steps(150);
  EXPECT_EQ(Count("Box:CollisionEnter:Ground"), 1);
  EXPECT_EQ(Count("Ground:CollisionEnter:Box"), 1);
  // The log read here is the box's, so the normal points up from the ground to the box.
  EXPECT_NEAR(log.lastNormal.y, 1.0f, 1e-3f) << "points towards the receiver";
  EXPECT_GE(log.lastContacts, 1u);
  // The change of velocity ignores mass and throws the box up at 8 m/s. Ten steps later, after 0.2
  // s, it is still in the air and cannot have landed a second time.
  box.AddForce({0, 8, 0}, ForceMode::VelocityChange);
  Steps(10);
  EXPECT_EQ(Count("Box:CollisionExit:Ground"), 1);
  EXPECT_EQ(Count("Ground:CollisionExit:Box"), 1);
}

TEST_F(ContactTest, LayerMatrixKeepsIgnoredLayersApart) {
  Physics::IgnoreLayerCollision(Layers::Default, Layers::Hook);
  Ground();
  Rigidbody& box = DynamicBox("Box", {0, 2, 0}, {1, 1, 1});
  // The ground stays on its default layer, so moving the box to the other layer of the ignored
  // pair is what switches their contact off.
  box.GetSceneObject().SetLayer(Layers::Hook);
  Steps(100);
  EXPECT_LT(box.GetSceneObject().Position().y, -2.0f) << "falls through the ground";
}

}  // namespace
}  // namespace physics_test
