#include "platform/physics/physics.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/query_callbacks.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

using physics_detail::FromBt;
using physics_detail::ToBt;

constexpr float kLongestQuery = 1e5f;  // "infinite" distances are cut here

struct Settings {
  bool queriesHitTriggers = true;
  Vector3 gravity{0, -9.81f, 0};
  std::array<std::uint32_t, Layers::Count> ignored{};  // bit j of row i: layers i and j ignore
};

// Built on first use, so code that runs during static initialisation can call it too.
Settings& Current() {
  static Settings settings;
  return settings;
}

// Captures the mask and the trigger flag by value, so the filter keeps the settings in force when
// the query began.
physics_detail::ColliderFilter QueryFilter(LayerMask mask, bool triggers) {
  return [mask, triggers](const Collider& c) {
    return mask.Contains(c.GetSceneObject().Layer()) &&
           (triggers || !physics_detail::IsTriggerCollider(c));
  };
}

physics_detail::WorldState& SyncedWorld() {
  PhysicsWorld& world = Engine::Current().ActiveScene().GetOrAddSystem<PhysicsWorld>();
  world.SyncTransforms();
  return world.State();
}

// Caps maxDistance in place because callers scale Bullet's hit fraction by it: an infinite length
// becomes 1e5, and a fraction of 0.0001 then means 10 units. Fails on a zero direction and on a
// zero, negative or NaN distance, before the world is synced.
bool Direction(Vector3 direction, float& maxDistance, Vector3& unit) {
  unit = direction.Normalized();
  maxDistance = std::min(maxDistance, kLongestQuery);
  return !(unit == Vector3::Zero()) && maxDistance > 0;
}

RaycastHit MakeHit(Vector3 origin, Vector3 unit, float maxDistance,
                   const physics_detail::RayHitRecord& r) {
  RaycastHit hit;
  hit.Collider = r.collider;
  hit.Distance = r.fraction * maxDistance;
  hit.Point = origin + unit * hit.Distance;
  hit.Normal = FromBt(r.normal).Normalized();
  return hit;
}

}  // namespace

engine::Rigidbody* RaycastHit::Rigidbody() const {
  // The engine:: prefix is needed because the member Collider hides the type of that name.
  engine::Collider* c = Collider.Get();
  return c ? c->AttachedRigidbody() : nullptr;
}

bool Physics::QueriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }
Vector3 Physics::Gravity() { return Current().gravity; }
// Only stored here; PhysicsWorld::FixedStep hands it to Bullet at the next step when it differs.
void Physics::SetGravity(Vector3 gravity) { Current().gravity = gravity; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    return;
  }
  auto& rows = Current().ignored;
  std::uint32_t a = 1u << layerA;
  std::uint32_t b = 1u << layerB;
  // Both rows are written so the matrix stays symmetric: ignoring layers 2 and 5 sets bit 5 in row
  // 2 and bit 2 in row 5.
  rows[static_cast<std::size_t>(layerA)] = ignore ? (rows[static_cast<std::size_t>(layerA)] | b)
                                                  : (rows[static_cast<std::size_t>(layerA)] & ~b);
  rows[static_cast<std::size_t>(layerB)] = ignore ? (rows[static_cast<std::size_t>(layerB)] | a)
                                                  : (rows[static_cast<std::size_t>(layerB)] & ~a);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    return false;
  }
  // One row is enough, as the matrix is symmetric.
  return (Current().ignored[static_cast<std::size_t>(layerA)] & (1u << layerB)) != 0;
}

void Physics::ResetSettings() { Current() = Settings{}; }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit) {
  Vector3 unit;
  if (!Direction(direction, maxDistance, unit)) {
    return false;
  }
  physics_detail::WorldState& w = SyncedWorld();
  physics_detail::RayCollector cb(QueryFilter(layerMask, QueriesHitTriggers()), false);
  w.world.rayTest(ToBt(origin), ToBt(origin + unit * maxDistance), cb);
  if (!cb.best.collider) {
    // A miss leaves the caller's hit untouched.
    return false;
  }
  hit = MakeHit(origin, unit, maxDistance, cb.best);
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit) {
  return Raycast(ray.Origin, ray.Direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask layerMask) {
  std::vector<RaycastHit> out;
  Vector3 unit;
  if (!Direction(direction, maxDistance, unit)) {
    return out;
  }
  physics_detail::WorldState& w = SyncedWorld();
  physics_detail::RayCollector cb(QueryFilter(layerMask, QueriesHitTriggers()), true);
  w.world.rayTest(ToBt(origin), ToBt(origin + unit * maxDistance), cb);
  // Bullet does not report hits by distance; the stable sort keeps equal fractions in the order
  // they were collected.
  std::stable_sort(cb.hits.begin(), cb.hits.end(),
                   [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& r : cb.hits) {
    out.push_back(MakeHit(origin, unit, maxDistance, r));
  }
  return out;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                         LayerMask layerMask, RaycastHit& hit) {
  Vector3 unit;
  // Written as a negated test so that a NaN radius is refused along with zero and negative ones.
  if (!Direction(direction, maxDistance, unit) || !(radius > 0)) {
    return false;
  }
  physics_detail::WorldState& w = SyncedWorld();
  btSphereShape sphere(radius);
  physics_detail::SweepCollector cb(QueryFilter(layerMask, QueriesHitTriggers()), nullptr);
  btTransform from(btQuaternion::getIdentity(), ToBt(origin));
  btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * maxDistance));
  // No allowed penetration: otherwise the hit fraction comes out short.
  w.world.convexSweepTest(&sphere, from, to, cb, 0.0f);
  if (!cb.collider) {
    return false;
  }
  hit.Collider = cb.collider;
  hit.Distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;  // travel of the centre
  hit.Point = FromBt(cb.point);
  hit.Normal = FromBt(cb.normal).Normalized();
  return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                         RaycastHit& hit) {
  return SphereCast(ray.Origin, radius, ray.Direction, maxDistance, layerMask, hit);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vector3 center, float radius,
                                                  LayerMask layerMask) {
  std::vector<Ref<Collider>> out;
  if (!(radius > 0)) {
    return out;
  }
  physics_detail::WorldState& w = SyncedWorld();
  // The WorldState constructor made querySphere the shape of queryObject, so resizing the sphere
  // resizes the object.
  w.querySphere.setUnscaledRadius(radius);
  w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  std::vector<ContactPoint> contacts;
  physics_detail::ContactCollector cb(w.queryObject, QueryFilter(layerMask, QueriesHitTriggers()),
                                      contacts, 0.0f);
  w.world.contactTest(&w.queryObject, cb);
  for (const ContactPoint& p : contacts) {
    // A collider can yield several contact points; the linear search keeps its first and drops the
    // rest.
    if (std::find(out.begin(), out.end(), p.OtherCollider) == out.end()) {
      out.push_back(p.OtherCollider);
    }
  }
  return out;
}

int Physics::ContactSphere(Vector3 point, float radius, LayerMask layerMask,
                           std::vector<ContactPoint>& out, float maxSeparation) {
  // Cleared before the radius check, so a refused call returns 0 with an empty list.
  out.clear();
  if (!(radius > 0)) {
    return 0;
  }
  // The state is taken directly and not through SyncedWorld(), which would sync again on each
  // call.
  PhysicsWorld& world = Engine::Current().ActiveScene().GetOrAddSystem<PhysicsWorld>();
  physics_detail::WorldState& w = world.State();
  // A negative separation counts as 0, so the query sphere is never smaller than radius. With
  // radius 0.1 and separation 0.05 it becomes 0.15.
  maxSeparation = std::max(maxSeparation, 0.0f);
  // Inflated by maxSeparation so the broadphase finds colliders that are near but not touching.
  w.querySphere.setUnscaledRadius(radius + maxSeparation);
  w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(point)));
  physics_detail::ContactCollector cb(
      w.queryObject,
      [layerMask](const Collider& c) {
        return layerMask.Contains(c.GetSceneObject().Layer()) &&
               !physics_detail::IsTriggerCollider(c) && !c.IsCharacterController();
      },
      out, maxSeparation);
  w.world.contactTest(&w.queryObject, cb);
  return static_cast<int>(out.size());
}

int Physics::ContactBody(Rigidbody& body, std::vector<ContactPoint>& out, float maxSeparation,
                         bool staticOnly) {
  out.clear();
  if (!body.IsInWorld() || !body.InternalState()->body) {
    return 0;
  }
  physics_detail::WorldState& w =
      Engine::Current().ActiveScene().GetOrAddSystem<PhysicsWorld>().State();
  const Rigidbody* self = &body;
  auto query = [&](btCollisionObject& object) {
    physics_detail::ContactCollector cb(
        object,
        [self, staticOnly](const Collider& c) {
          const Rigidbody* owner = c.AttachedRigidbody();
          return owner != self && !(staticOnly && owner) && !physics_detail::IsTriggerCollider(c) &&
                 !c.IsCharacterController();
        },
        out, 0.0f);
    cb.maxSeparation = std::max(maxSeparation, 0.0f);
    cb.m_closestDistanceThreshold = cb.maxSeparation;
    w.world.contactTest(&object, cb);
  };
  btRigidBody& own = *body.InternalState()->body;
  if (!own.getCollisionShape()->isCompound()) {
    query(own);
    return static_cast<int>(out.size());
  }
  // Bullet solves a compound's children with its contact algorithms, which give nothing for two
  // boxes that touch without overlapping (a stone laid on rocks): each child asked on its own
  // takes the closest-point path.
  const auto& compound = static_cast<const btCompoundShape&>(*own.getCollisionShape());
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    btCollisionObject child;
    child.setCollisionShape(const_cast<btCollisionShape*>(compound.getChildShape(i)));
    child.setWorldTransform(own.getWorldTransform() * compound.getChildTransform(i));
    query(child);
  }
  return static_cast<int>(out.size());
}

void Physics::SyncTransforms() {
  Engine::Current().ActiveScene().GetOrAddSystem<PhysicsWorld>().SyncTransforms();
}

}  // namespace engine
