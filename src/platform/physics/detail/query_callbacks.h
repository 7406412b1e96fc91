#pragma once
// Bullet result callbacks that resolve hits to our colliders and filter them. Internal.
#include <functional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collision.h"

namespace engine {
class Collider;
}

namespace engine::physics_detail {

using ColliderFilter = std::function<bool(const Collider&)>;

// Whether any collider a Bullet object stands for passes `filter`. Collectors ask this before
// the narrowphase, so objects that could only be filtered out afterwards (our own body, triggers,
// ignored layers) cost no contact generation.
bool MayPass(const btCollisionObject* object, const ColliderFilter& filter);

struct RayHitRecord {
  Collider* collider = nullptr;
  float fraction = 1;
  btVector3 normal;
};

// Closest hit, or every hit (one per collider) when `all`.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(ColliderFilter filter, bool all) : _filter(std::move(filter)), _all(all) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;

  RayHitRecord best;
  std::vector<RayHitRecord> hits;

 private:
  ColliderFilter _filter;
  bool _all;
};

// Closest hit of a convex sweep; with `facing` set, only surfaces that face against `direction`.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(ColliderFilter filter, const btCollisionObject* ignore)
      : _filter(std::move(filter)), _ignore(ignore) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override;

  bool facingOnly = false;
  btVector3 direction{0, 0, 0};
  Collider* collider = nullptr;
  btVector3 point, normal;

 private:
  ColliderFilter _filter;
  const btCollisionObject* _ignore;
};

// Contacts of one query object, each with the point on the other collider and the normal
// pointing from it towards the query object.
class ContactCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  ContactCollector(const btCollisionObject& self, ColliderFilter filter,
                   std::vector<ContactPoint>& out, float separationOffset)
      : maxSeparation(separationOffset),
        _self(&self),
        _filter(std::move(filter)),
        _out(&out),
        _offset(separationOffset) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0,
                           int index0, const btCollisionObjectWrapper* w1, int part1,
                           int index1) override;

  // Contacts farther apart than this are dropped (by default the offset: touching or closer).
  float maxSeparation;

 private:
  const btCollisionObject* _self;
  ColliderFilter _filter;
  std::vector<ContactPoint>* _out;
  float _offset;
};

}  // namespace engine::physics_detail
