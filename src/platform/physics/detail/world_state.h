#pragma once
// The Bullet side of a scene's physics world and the operations the components call on it.
// Internal to the physics module: nothing outside src/platform/physics includes this.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/detail/collision_config_lease.h"
#include "platform/physics/detail/contact_events.h"

namespace engine {
class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
class Scene;
class SceneObject;
class WaterVolume;
}  // namespace engine

namespace engine::physics_detail {

// btCollisionObject::getUserIndex() tells what its user pointer is.
constexpr int kColliderObject = 1;  // a standalone Collider (static, trigger, controller)
constexpr int kBodyObject = 2;      // a Rigidbody (its solid colliders are the compound's children)

struct ColliderState {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone colliders only
  Rigidbody* body = nullptr;                  // the body it moves with, if any
  Vector3 posePosition;                       // last pose given to Bullet: world when standalone,
  Quaternion poseRotation;                    // body-local when a compound child
  Vector3 scale;
  int layer = 0;
  bool trigger = false;
  bool shapeDirty = false;
  bool InCompound() const { return object == nullptr; }
};

struct BodyState {
  btDefaultMotionState motion;
  btEmptyShape empty;  // the shape while the body has no solid collider
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> shapes;  // compound children, by child index
  float volume = 0;
  int layer = 0;
  bool dirty = false;
  bool wasKinematic = false;
  Vector3 force;  // pending for the next step, newtons
  bool movePosition = false;
  bool moveRotation = false;
  Vector3 targetPosition;
  Quaternion targetRotation;
  Vector3 writtenPosition;  // the pose last written to (or read from) the transform
  Quaternion writtenRotation;
  Vector3 preStepVelocity;
  // A dynamic body that code moved since the last step goes there during this step with the
  // move as its velocity; the move's share is taken out of the velocity after the step.
  bool codeMove = false;  // linear: the rope holds such a body like a pin for the step
  bool placed = false;    // teleported by SetPosition or SetRotation since the last step
  bool codeTurn = false;
  Vector3 moveLinear;  // m/s, the move's velocity
  Vector3 moveAngular;
  Vector3 moveToPosition;
  Quaternion moveToRotation;
  // Whether the body was in a water at its last water pass: -1 before the first (a body that
  // starts in the water does not enter it), else 0 or 1.
  int inWater = -1;
};

// A body that went into a water during a step, delivered after the step.
struct WaterEntryEvent {
  WaterVolume* water;
  Ref<SceneObject> body;
  Vector3 point;
  float speed;
};

class LayerFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Bullet's pair cache, except that the sorted pass (deterministic pair order, which we ask
// for) reuses one index array instead of allocating a new one every step. Same pairs, same
// order, same results.
class SortedPairCache final : public btHashedOverlappingPairCache {
 public:
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher) override {
    btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher);
  }
  void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                  const btDispatcherInfo& dispatchInfo) override;

 private:
  struct PairIndex {
    int original;
    int uid0;
    int uid1;
  };
  btAlignedObjectArray<PairIndex> _indices;
};

struct WorldState {
  explicit WorldState(PhysicsWorld& owner);
  ~WorldState();

  PhysicsWorld* owner;
  CollisionConfigLease configLease;
  btDefaultCollisionConfiguration& config = *configLease.Get();
  btCollisionDispatcher dispatcher{&config};
  SortedPairCache pairCache;  // before the broadphase, which uses it
  btDbvtBroadphase broadphase{&pairCache};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  LayerFilter filter;
  btSphereShape querySphere{0.1f};
  btCollisionObject queryObject;
  // Registration order is simulation order: it keeps runs repeatable.
  std::vector<Collider*> colliders;
  std::vector<Rigidbody*> bodies;
  std::vector<Joint*> joints;
  std::vector<WaterVolume*> waters;
  std::vector<WaterEntryEvent> waterEntries;  // this step's; room kept between steps
  ContactEvents contacts;
  float stepDt = 0.02f;
};

WorldState& WorldOf(Scene& scene);
WorldState& WorldOfActiveScene();

// --- colliders (world_colliders.cpp) ---
void AddCollider(WorldState& w, Collider& c);
void RemoveCollider(WorldState& w, Collider& c);
void SyncColliders(WorldState& w);
// Rebuilds one collider now if its shape, scale, layer or trigger flag changed.
void RefreshCollider(WorldState& w, Collider& c);
// The collider a Bullet object and child index stand for; nullptr when none.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
Rigidbody* BodyOf(const btCollisionObject* object);
bool IsTriggerCollider(const Collider& c);
// Nearest Rigidbody in the world on the collider's object or an ancestor.
Rigidbody* FindBodyFor(const Collider& c);
void InsertStandalone(WorldState& w, Collider& c);
void RemoveStandalone(WorldState& w, Collider& c);
Vector3 AbsScale(const Collider& c);

// --- bodies (world_bodies.cpp) ---
void AddBody(WorldState& w, Rigidbody& b);
void RemoveBody(WorldState& w, Rigidbody& b);
void RebuildBody(WorldState& w, Rigidbody& b, bool resetVelocity);
void SyncBodies(WorldState& w);
void ApplyForces(WorldState& w, float dt);
void WriteBack(WorldState& w);
void Teleport(WorldState& w, Rigidbody& b, Vector3 position, Quaternion rotation);
// Ends a code move of this step at once: the body stands at the move's end, the move's
// velocity taken out. Joints that form now take that pose as their rest pose.
void FinishCodeMove(WorldState& w, Rigidbody& b);
// Takes a code move's velocity back out of the body (after its step, or when it is replaced).
void EndCodeMove(BodyState& s);

// --- joints and water (world_joints.cpp) ---
void AddJoint(WorldState& w, Joint& j);
void RemoveJoint(WorldState& w, Joint& j);
void SyncJoints(WorldState& w);
void ReleaseJointsOf(WorldState& w, Rigidbody& b);
void ApplyWater(WorldState& w, float dt);
// The step's water entries to their waters' listeners, then forgotten.
void DeliverWaterEntries(WorldState& w);

}  // namespace engine::physics_detail
