#include "platform/physics/detail/query_callbacks.h"

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {
// Bullet puts the index of a compound's child in m_triangleIndex; -1 stands for a result without
// shape info.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}
const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
  return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}
}  // namespace

bool MayPass(const btCollisionObject* object, const ColliderFilter& filter) {
  if (!object) {
    return false;
  }
  if (object->getUserIndex() == kColliderObject) {
    const auto* c = static_cast<const Collider*>(object->getUserPointer());
    return c && filter(*c);
  }
  // One accepted collider lets the whole body through, so hits on its rejected colliders can still
  // arrive in addSingleResult.
  if (object->getUserIndex() == kBodyObject) {
    auto* body = static_cast<Rigidbody*>(object->getUserPointer());
    for (const Collider* c : body->InternalState()->shapes) {
      if (c && filter(*c)) {
        return true;
      }
    }
  }
  return false;  // stands for no collider: ColliderOf would drop its hits anyway
}

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const {
  return MayPass(ObjectOf(proxy), _filter);
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& r,
                                       bool normalInWorldSpace) {
  Collider* c = ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
  if (!c || !_filter(*c)) {
    // Returning the fraction unchanged keeps the ray at its length, so a rejected collider does
    // not hide what lies behind it.
    return m_closestHitFraction;
  }
  btVector3 n = normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  RayHitRecord hit{c, static_cast<float>(r.m_hitFraction), n};
  // Keeps one record per collider, its nearest: fractions 0.6 then 0.4 on the same collider leave
  // 0.4. The closest fraction is not lowered here, or farther colliders would be cut off.
  if (_all) {
    for (RayHitRecord& h : hits) {
      if (h.collider == c) {
        if (hit.fraction < h.fraction) {
          h = hit;
        }
        return m_closestHitFraction;
      }
    }
    hits.push_back(hit);
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
  if (r.m_hitFraction <= m_closestHitFraction) {
    best = hit;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
  }
  return m_closestHitFraction;
}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const btCollisionObject* object = ObjectOf(proxy);
  return object != _ignore && MayPass(object, _filter);
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                         bool normalInWorldSpace) {
  Collider* c = ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
  if (!c || !_filter(*c)) {
    return m_closestHitFraction;
  }
  btVector3 n = normalInWorldSpace
                    ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  // Sweeping along +x, a normal of (-1, 0, 0) gives -1 and is kept; (0, 1, 0) gives 0 and is
  // skipped without shortening the sweep.
  if (facingOnly && n.dot(direction) >= -1e-6f) {
    return m_closestHitFraction;  // moving away from (or along) this surface
  }
  if (r.m_hitFraction <= m_closestHitFraction) {
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    point = r.m_hitPointLocal;  // Bullet gives the world contact point here
    normal = n;
  }
  return m_closestHitFraction;
}

bool ContactCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const btCollisionObject* object = ObjectOf(proxy);
  return object != _self && MayPass(object, _filter);
}

btScalar ContactCollector::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                                           int, int index0, const btCollisionObjectWrapper* w1, int,
                                           int index1) {
  bool selfIsA = w0->getCollisionObject() == _self;
  const btCollisionObject* other = selfIsA ? w1->getCollisionObject() : w0->getCollisionObject();
  Collider* c = ColliderOf(other, selfIsA ? index1 : index0);
  if (!c || !_filter(*c)) {
    return 0;
  }
  // Bullet's normal on B points towards A: flip it when the query object is B.
  btVector3 n = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
  const btVector3& p = selfIsA ? cp.m_positionWorldOnB : cp.m_positionWorldOnA;
  float separation = static_cast<float>(cp.getDistance()) + _offset;
  if (separation > maxSeparation) {
    return 0;
  }
  _out->push_back({FromBt(p), FromBt(n), separation, c});
  return 0;
}

}  // namespace engine::physics_detail
