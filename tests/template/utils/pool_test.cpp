/*
 * Checks two pools of raw pointers: one shared per element type, and one that also sorts its
 * objects by the address of a key. Both are reached through static calls and outlive a test, so
 * they are cleared before use; otherwise a pointer to an earlier test's local object could be
 * handed out. Counters in the pooled items record which hooks the pool called, and the engine log
 * shows whether a failed request was reported.
 */
#include "template/utils/pool.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "template/utils/pool_with_so.h"
#include "tests/support/engine_fixture.h"

namespace {

using framework::Pool;
using framework::PoolWithSO;

struct Item : framework::IPoolObject {
  explicit Item(std::string name = {}) : Name(std::move(name)) {}
  void OnEnterPool() override { ++Entered; }
  void OnExitPool() override { ++Exited; }
  std::string Name;
  int Entered = 0;
  int Exited = 0;
};
// Adds no members, but as a distinct type it selects a separate pool, even though its pointer
// converts to Item*.
struct OtherItem : Item {};

// A pooled component, to show that a destroyed one is never handed out.
class PooledComponent : public engine::Component, public framework::IPoolObject {
 public:
  void OnEnterPool() override {}
  void OnExitPool() override {}
};

// Serves as a key by address; the field only gives two keys contents that can be equal.
struct Kind {
  int Size = 1;
};
using KindPool = PoolWithSO<Kind, Item>;

class Pools : public ::testing::Test {
 protected:
  // Clearing the log makes Errors() count from zero in each test. Echo is off because some tests
  // cause errors on purpose.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    Pool<Item>::ForceClearAll();
    Pool<OtherItem>::ForceClearAll();
    KindPool::ForceClearAll();
  }
  static std::size_t Errors() { return engine::Log::Count(engine::LogLevel::Error); }
};

TEST_F(Pools, ObjectsLeaveInTheOrderTheyCameAndAreToldSo) {
  Item a("a"), b("b"), c("c");
  for (Item* i : {&a, &b, &c}) {
    Pool<Item>::SetInPool(i);
  }
  std::vector<Item*> out;
  for (int n = 0; n < 3; ++n) {
    out.push_back(Pool<Item>::GetFromPool(nullptr));
  }
  EXPECT_EQ(out, (std::vector<Item*>{&a, &b, &c}));
  EXPECT_EQ(a.Entered, 1);
  EXPECT_EQ(a.Exited, 1);
}

TEST_F(Pools, PuttingAnObjectInTwiceTellsItTwiceAndKeepsOneEntry) {
  Item a;
  Pool<Item>::SetInPool(&a);
  Pool<Item>::SetInPool(&a);
  EXPECT_EQ(a.Entered, 2);
  EXPECT_EQ(Pool<Item>::Count(), 1u);
}

// The factory's object goes straight to the caller and never enters the pool, so its exit hook
// must not run.
TEST_F(Pools, AnEmptyPoolReturnsTheFactorysObjectWithoutExit) {
  Item made;
  EXPECT_EQ(Pool<Item>::GetFromPool([&made] { return &made; }), &made);
  EXPECT_EQ(made.Exited, 0);
  EXPECT_EQ(Pool<Item>::GetFromPool(nullptr), nullptr) << "no factory: nothing, and an error";
  EXPECT_EQ(Errors(), 1u);
}

TEST_F(Pools, PoolsOfDifferentElementTypesNeverShare) {
  OtherItem other;
  Pool<OtherItem>::SetInPool(&other);
  Item fresh;
  EXPECT_EQ(Pool<Item>::GetFromPool([&fresh] { return &fresh; }), &fresh);
  EXPECT_EQ(Pool<OtherItem>::GetFromPool(nullptr), &other);
}

TEST_F(Pools, ForceClearAllForgetsWithoutTelling) {
  Item a;
  Pool<Item>::SetInPool(&a);
  Pool<Item>::ForceClearAll();
  EXPECT_EQ(Pool<Item>::Count(), 0u);
  EXPECT_EQ(a.Exited, 0);
}

// Objects are taken in the opposite order to how they were put in, so a single shared queue would
// give a for k2 and fail.
TEST_F(Pools, KeysWithEqualContentsButDifferentIdentitiesPoolApart) {
  Kind k1, k2;  // equal contents
  Item a("a"), b("b");
  KindPool::SetInPool(&k1, &a);
  KindPool::SetInPool(&k2, &b);
  EXPECT_EQ(KindPool::GetFromPool(&k2, nullptr), &b);
  EXPECT_EQ(KindPool::GetFromPool(&k1, nullptr), &a);
}

// Here the callback returns nothing: it must put an object under the same key, which the pool then
// takes out. That is why both counters reach 1, unlike with the plain pool's factory.
TEST_F(Pools, AnObjectMadeOnMissingPassesThroughThePool) {
  Kind k;
  Item made;
  Item* got = KindPool::GetFromPool(&k, [&] { KindPool::SetInPool(&k, &made); });
  EXPECT_EQ(got, &made);
  EXPECT_EQ(made.Entered, 1);
  EXPECT_EQ(made.Exited, 1);
  // The record now exists but is empty: onMissing is asked again.
  Item second;
  EXPECT_EQ(KindPool::GetFromPool(&k, [&] { KindPool::SetInPool(&k, &second); }), &second);
}

TEST_F(Pools, OnMissingThatPutsNothingGivesNoneAndAnError) {
  Kind fresh, emptied;
  Item a;
  KindPool::SetInPool(&emptied, &a);
  // Leaves a record for this key with nothing in it, the second way to miss.
  KindPool::GetFromPool(&emptied, nullptr);
  int asked = 0;
  auto idle = [&asked] { ++asked; };
  EXPECT_EQ((KindPool::GetFromPool(&fresh, idle)), nullptr) << "no record";
  EXPECT_EQ((KindPool::GetFromPool(&emptied, idle)), nullptr) << "an empty record";
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Errors(), 2u);
}

TEST_F(Pools, KeyedPutInTwiceKeepsOneEntry) {
  Kind k;
  Item a;
  KindPool::SetInPool(&k, &a);
  KindPool::SetInPool(&k, &a);
  EXPECT_EQ(a.Entered, 2);
  EXPECT_EQ((KindPool::GetFromPool(&k, nullptr)), &a);
  EXPECT_EQ((KindPool::GetFromPool(&k, nullptr)), nullptr);
}

class ComponentPools : public testing_support::EngineTest {};

TEST_F(ComponentPools, ADestroyedComponentIsNeverHandedOut) {
  // The Pools fixture does not run here, so this element type is cleared by hand.
  Pool<PooledComponent>::ForceClearAll();
  auto& doomed = GetScene().CreateObject("Doomed").AddComponent<PooledComponent>();
  auto& alive = GetScene().CreateObject("Alive").AddComponent<PooledComponent>();
  Pool<PooledComponent>::SetInPool(&doomed);
  Pool<PooledComponent>::SetInPool(&alive);
  engine::Engine::Destroy(&doomed.GetSceneObject());
  // Destruction takes effect as the frame runs. The doomed component went in first, so plain queue
  // order would return it.
  StepFrames(1);
  EXPECT_EQ(Pool<PooledComponent>::GetFromPool(nullptr), &alive);
  Pool<PooledComponent>::ForceClearAll();
}

}  // namespace
