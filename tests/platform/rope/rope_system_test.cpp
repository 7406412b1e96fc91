/*
 * Checks how ropes live inside a scene: their place in the step order, what disabling does,
 * changes made from torn listeners, and creation through the type registry. The tests look at the
 * scene's system list and at RopeCount, which follows the enabled ropes, and use particle
 * positions to tell whether a rope was stepped.
 */
#include <gtest/gtest.h>

#include "platform/core/type_descriptor.h"
#include "platform/rope/register_rope_types.h"
#include "rope_fixture.h"

namespace rope_test {
namespace {
using engine::Vector3;

TEST_F(RopeTest, RopesStepBeforeThePhysicsWorld) {
  EXPECT_LT(engine::RopeSystem::kOrder, 100);
  // The Body head matters: enabling its FakeBody creates the FakeBodyWorld, while SetUp has
  // already created the RopeSystem. That makes the two systems expected below.
  MakeRope({{0, 0, 0}, {1, 0, 0}, HeadKind::Body});
  const auto& systems = GetScene().Systems();
  ASSERT_EQ(systems.size(), 2u);
  EXPECT_NE(dynamic_cast<engine::RopeSystem*>(systems[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<FakeBodyWorld*>(systems[1].get()), nullptr);
}

TEST_F(RopeTest, ADisabledRopeIsNotStepped) {
  engine::Rope& rope = MakeRope({{0, 0, 0}, {2, 0, 0}, HeadKind::Free});
  rope.GetSceneObject().SetActive(false);
  FixedSteps(10);
  // Exact equality works because an unstepped particle is never written; even one step of gravity
  // would move the free end.
  EXPECT_EQ(rope.Solver().Positions().back(), Vector3(2, 0, 0));
  EXPECT_EQ(GetScene().GetOrAddSystem<engine::RopeSystem>().RopeCount(), 0u);
  rope.GetSceneObject().SetActive(true);
  FixedSteps(10);
  EXPECT_LT(rope.Solver().Positions().back().y, -0.1f);
}

TEST_F(RopeTest, TornListenersMayDisableDestroyAndCreateRopes) {
  engine::Rope& first = MakeRope({{0, 0, 0}, {2, 0, 0}, HeadKind::Pin});
  engine::Rope& second = MakeRope({{0, 1, 0}, {2, 1, 0}, HeadKind::Pin});
  for (engine::Rope* r : {&first, &second}) {
    r->Tearable = true;
    r->TearResistanceMultiplier = 1000;
    // Each head goes from 2 m to 4 m from its root, twice the rope's length, so both ropes are
    // overstretched in the same step.
    r->Head->SetPosition(r->Head->Position() + Vector3(2, 0, 0));
  }
  int calls = 0;
  first.OnTorn.AddListener([&] {
    ++calls;
    // The listener changes the set of ropes while tears are still being reported: one disabled,
    // one destroyed, one added.
    second.GetSceneObject().SetActive(false);
    engine::Engine::Destroy(&first.GetSceneObject());
    MakeRope({{0, 2, 0}, {2, 2, 0}, HeadKind::Free});
  });
  second.OnTorn.AddListener([&] { ++calls; });
  FixedSteps(3);
  EXPECT_EQ(calls, 2);  // both tore in the same step; the second still heard of it
  // Only the rope made by the listener is left, as the first is destroyed and the second disabled.
  EXPECT_EQ(GetScene().GetOrAddSystem<engine::RopeSystem>().RopeCount(), 1u);
}

TEST_F(RopeTest, RegistersItsComponents) {
  engine::RegisterRopeTypes();
  const auto* rope = engine::TypeRegistry::Global().Find("Rope");
  ASSERT_NE(rope, nullptr);
  EXPECT_NE(rope->Descriptor->FindField("TearResistanceMultiplier"), nullptr);
  EXPECT_NE(rope->Descriptor->FindField("Tearable"), nullptr);
  ASSERT_NE(engine::TypeRegistry::Global().Find("RopeCursor"), nullptr);
  engine::SceneObject& o = GetScene().CreateObject("Made");
  // The component is added by its registered name alone, then looked up by type to confirm that
  // the right class was made.
  ASSERT_NE(engine::TypeRegistry::Global().Find("RopeCursor")->AddTo(o), nullptr);
  EXPECT_NE(o.GetComponent<engine::RopeCursor>(), nullptr);
}

}  // namespace
}  // namespace rope_test
