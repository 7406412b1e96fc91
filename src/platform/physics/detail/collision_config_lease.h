#pragma once
// Bullet's collision configuration is costly to make (its pools are allocated and every block
// of them touched), so worlds share a process-wide free list of them: a world takes one for its
// life and hands it back, and the next scene's world reuses it. One world at a time holds each
// (its pools are not thread-safe); the list itself is guarded, for engines on threads.
// Internal to the physics module.
#include <cstddef>
#include <memory>

#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

namespace engine::physics_detail {

class CollisionConfigLease {
 public:
  CollisionConfigLease();   // takes an idle configuration, or makes one
  ~CollisionConfigLease();  // hands it back
  CollisionConfigLease(const CollisionConfigLease&) = delete;
  CollisionConfigLease& operator=(const CollisionConfigLease&) = delete;

  btDefaultCollisionConfiguration* Get() const { return _config.get(); }  // never null
  static std::size_t IdleCount();  // configurations waiting in the free list

 private:
  std::unique_ptr<btDefaultCollisionConfiguration> _config;
};

}  // namespace engine::physics_detail
