// Worlds reuse Bullet's collision configurations through a shared free list; a configuration
// must never be held by two worlds at once, from any thread.
#include "platform/physics/detail/collision_config_lease.h"

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace physics_test {
namespace {

using engine::physics_detail::CollisionConfigLease;

TEST(CollisionConfigLease, TheNextWorldTakesTheOneTheLastHandedBack) {
  btDefaultCollisionConfiguration* first = nullptr;
  {
    CollisionConfigLease lease;
    first = lease.Get();
    ASSERT_NE(first, nullptr);
  }
  CollisionConfigLease again;
  EXPECT_EQ(again.Get(), first);  // reused, not made anew
  CollisionConfigLease beside;
  EXPECT_NE(beside.Get(), again.Get());  // two alive at once never share
}

TEST(CollisionConfigLeaseConcurrency, ThreadsNeverHoldTheSameOne) {
  std::mutex guard;
  std::set<btDefaultCollisionConfiguration*> held;
  bool shared = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        CollisionConfigLease lease;
        {
          std::lock_guard<std::mutex> lock(guard);
          shared = shared || !held.insert(lease.Get()).second;
        }
        std::lock_guard<std::mutex> lock(guard);
        held.erase(lease.Get());
      }
    });
  }
  for (std::thread& t : threads) {
    t.join();
  }
  EXPECT_FALSE(shared);
  EXPECT_GE(CollisionConfigLease::IdleCount(), 1u);
}

}  // namespace
}  // namespace physics_test
