#include "platform/physics/detail/collision_config_lease.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine::physics_detail {
namespace {

struct ConfigPool {
  std::mutex guard;
  std::vector<std::unique_ptr<btDefaultCollisionConfiguration>> idle;
};

// Never destroyed: a world that outlives static destruction can still hand its lease back.
ConfigPool& Pool() {
  static ConfigPool* pool = new ConfigPool();
  return *pool;
}

}  // namespace

CollisionConfigLease::CollisionConfigLease() {
  ConfigPool& pool = Pool();
  {
    std::lock_guard<std::mutex> lock(pool.guard);
    if (!pool.idle.empty()) {
      _config = std::move(pool.idle.back());
      pool.idle.pop_back();
    }
  }
  if (!_config) {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
  }
}

CollisionConfigLease::~CollisionConfigLease() {
  ConfigPool& pool = Pool();
  std::lock_guard<std::mutex> lock(pool.guard);
  pool.idle.push_back(std::move(_config));
}

std::size_t CollisionConfigLease::IdleCount() {
  ConfigPool& pool = Pool();
  std::lock_guard<std::mutex> lock(pool.guard);
  return pool.idle.size();
}

}  // namespace engine::physics_detail
