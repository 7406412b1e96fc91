// Colliders in the Bullet world: standalone objects (static, trigger, controller) or children of
// their body's compound. Every change of shape, scale, layer or trigger flag takes the collider
// out and puts it back in, which keeps the rules in one place (PutIn).
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// The centre of the collider's shape in the world, used as it stands by standalone objects and
// turned into the body's frame by LocalPose for compound children.
Pose WorldPose(const Collider& c) {
  const SceneObject& o = c.GetSceneObject();
  if (c.IsCharacterController()) {  // upright whatever the object's rotation
    return {o.Position() + Vector3::Scale(c.Center(), AbsScale(c)), Quaternion::Identity()};
  }
  return {o.TransformPoint(c.Center()), o.Rotation()};
}

// Pose of a compound child in its body's frame (the body object's unscaled frame).
Pose LocalPose(const Collider& c, const Rigidbody& body) {
  // Undoes the body's translation, then its rotation: with an unrotated body at (10, 0, 0), a
  // collider centred at (12, 0, 0) gets the local position (2, 0, 0).
  Pose world = WorldPose(c);
  const SceneObject& bo = body.GetSceneObject();
  Quaternion inverse = Quaternion::Inverse(bo.Rotation());
  return {inverse * (world.position - bo.Position()), inverse * world.rotation};
}

// Scale, layer and trigger flag are recorded here as the snapshot that NeedsReinsert later
// compares with the live values. The shape has to exist before the branch, because both
// RebuildBody and InsertStandalone hand it to Bullet.
void PutIn(WorldState& w, Collider& c) {
  ColliderState& s = *c.InternalState();
  s.scale = AbsScale(c);
  s.layer = c.GetSceneObject().Layer();
  s.trigger = IsTriggerCollider(c);
  s.shape = c.CreateShape(s.scale);
  s.shapeDirty = false;
  s.body = FindBodyFor(c);
  // Only solid colliders join the compound. A trigger or controller under a body keeps its own
  // object, yet s.body stays set so that BodyOf can still name the body it belongs to.
  if (s.body && !s.trigger && !c.IsCharacterController()) {
    Pose local = LocalPose(c, *s.body);
    s.posePosition = local.position;
    s.poseRotation = local.rotation;
    s.body->InternalState()->shapes.push_back(&c);
    // RebuildShape adds the children in the order of the shapes list, so a child's index in the
    // compound equals its index in that list. Passing false keeps the body's velocity.
    RebuildBody(w, *s.body, false);
  } else {
    InsertStandalone(w, c);
  }
}

// Takes the collider out of Bullet; returns the body whose compound lost it (to rebuild).
Rigidbody* TakeOut(WorldState& w, Collider& c) {
  ColliderState& s = *c.InternalState();
  if (!s.InCompound()) {
    RemoveStandalone(w, c);
    return nullptr;
  }
  Rigidbody* body = s.body;
  // Only the list entry goes here; the compound keeps its child until the body is rebuilt, which
  // is left to the caller.
  if (body && body->InternalState()) {
    auto& shapes = body->InternalState()->shapes;
    shapes.erase(std::remove(shapes.begin(), shapes.end(), &c), shapes.end());
  }
  return body;
}

void Reinsert(WorldState& w, Collider& c) {
  Rigidbody* oldBody = TakeOut(w, c);
  PutIn(w, c);
  if (oldBody && oldBody->InternalState() && oldBody != c.InternalState()->body) {
    RebuildBody(w, *oldBody, false);
  }
}

// The stored pose is local to the body for a compound child and in world space for a standalone
// object. A child that merely travels with its body therefore compares equal and costs no update.
void SyncPose(WorldState& w, Collider& c) {
  ColliderState& s = *c.InternalState();
  if (s.InCompound()) {
    if (!s.body || !s.body->InternalState()) {
      return;
    }
    Pose local = LocalPose(c, *s.body);
    if (local.position == s.posePosition && local.rotation == s.poseRotation) {
      return;
    }
    s.posePosition = local.position;
    s.poseRotation = local.rotation;
    BodyState& b = *s.body->InternalState();
    auto it = std::find(b.shapes.begin(), b.shapes.end(), &c);
    if (b.compound && it != b.shapes.end()) {
      // The position in the shapes list serves as the child index. The child is moved in place,
      // without taking the body out of the world, and true makes Bullet recompute the compound's
      // local bounds.
      b.compound->updateChildTransform(static_cast<int>(it - b.shapes.begin()),
                                       ToBt(local.position, local.rotation), true);
    }
    return;
  }
  Pose world = WorldPose(c);
  if (world.position == s.posePosition && world.rotation == s.poseRotation) {
    return;
  }
  s.posePosition = world.position;
  s.poseRotation = world.rotation;
  s.object->setWorldTransform(ToBt(world.position, world.rotation));
  s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
  // Refreshes the broadphase box at once, so it matches the new transform before the next step.
  w.world.updateSingleAabb(s.object.get());
}

}  // namespace

// Mirroring does not alter the shape: a scale of (-2, 1, 1) gives (2, 1, 1), so flipping a sign
// alone causes no reinsertion.
Vector3 AbsScale(const Collider& c) {
  Vector3 s = c.GetSceneObject().LossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// A controller flagged as a trigger still counts as a controller, which keeps the two kinds apart
// in PutIn and LayerFilter.
bool IsTriggerCollider(const Collider& c) { return c.IsTrigger() && !c.IsCharacterController(); }

// Climbs from the collider's own object through its parents. The nearest Rigidbody decides: if it
// is not in the world the result is null, even when another one further up is.
Rigidbody* FindBodyFor(const Collider& c) {
  for (const SceneObject* o = &c.GetSceneObject(); o; o = o->Parent()) {
    if (Rigidbody* b = o->GetComponent<Rigidbody>()) {
      return b->IsInWorld() ? b : nullptr;
    }
  }
  return nullptr;
}

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) {
    return nullptr;
  }
  if (object->getUserIndex() == kColliderObject) {
    return static_cast<Collider*>(object->getUserPointer());
  }
  if (object->getUserIndex() != kBodyObject) {
    return nullptr;
  }
  auto* body = static_cast<Rigidbody*>(object->getUserPointer());
  const auto& shapes = body->InternalState()->shapes;
  // With a single shape the child index is ignored, so a caller that has none (-1, say) still gets
  // the collider. With three shapes only 0 to 2 are valid and anything else yields null.
  if (shapes.size() == 1) {
    return shapes.front();
  }
  if (childIndex < 0 || childIndex >= static_cast<int>(shapes.size())) {
    return nullptr;
  }
  return shapes[static_cast<std::size_t>(childIndex)];
}

Rigidbody* BodyOf(const btCollisionObject* object) {
  if (!object) {
    return nullptr;
  }
  if (object->getUserIndex() == kBodyObject) {
    return static_cast<Rigidbody*>(object->getUserPointer());
  }
  if (object->getUserIndex() == kColliderObject) {
    // Null for a plain static collider; the owning body for a trigger or controller beneath one.
    return static_cast<Collider*>(object->getUserPointer())->InternalState()->body;
  }
  return nullptr;
}

// Needs s.shape and s.layer to be set already. The pose is taken afresh in world space, since a
// former compound child, as in RemoveBody, still holds a body-local one.
void InsertStandalone(WorldState& w, Collider& c) {
  ColliderState& s = *c.InternalState();
  Pose world = WorldPose(c);
  s.posePosition = world.position;
  s.poseRotation = world.rotation;
  s.object = std::make_unique<btCollisionObject>();
  s.object->setCollisionShape(s.shape.get());
  s.object->setWorldTransform(ToBt(world.position, world.rotation));
  s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
  s.object->setUserIndex(kColliderObject);
  s.object->setUserPointer(&c);
  s.object->setUserIndex2(s.layer);
  if (s.trigger || c.IsCharacterController()) {
    // Kinematic so that Bullet tests it against static colliders too; never pushes.
    s.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
    s.object->setActivationState(DISABLE_DEACTIVATION);
  } else {
    s.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    s.object->setActivationState(ISLAND_SLEEPING);  // statics never keep a pair awake
  }
  // The masks let every pair through, leaving layers and kinds of collider to LayerFilter.
  w.world.addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
}

void RemoveStandalone(WorldState& w, Collider& c) {
  ColliderState& s = *c.InternalState();
  if (s.object) {
    // The Bullet world keeps a plain pointer to the object, so it must be removed there before it
    // is destroyed. A compound child has no object and is left alone.
    w.world.removeCollisionObject(s.object.get());
    s.object.reset();
  }
}

void AddCollider(WorldState& w, Collider& c) {
  // Having a state means being in the world, so adding twice does nothing.
  if (c.InternalState()) {
    return;
  }
  c.InternalState() = std::make_unique<ColliderState>();
  w.colliders.push_back(&c);
  PutIn(w, c);
}

void RemoveCollider(WorldState& w, Collider& c) {
  if (!c.InternalState()) {
    return;
  }
  w.contacts.Forget(c);
  Rigidbody* body = TakeOut(w, c);
  w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), &c), w.colliders.end());
  // The compound still points at the shape: rebuild the body before the shape goes.
  std::unique_ptr<ColliderState> state = std::move(c.InternalState());
  if (body && body->InternalState()) {
    RebuildBody(w, *body, false);
  }
}

// Compares the collider with the snapshot from its last insertion: moved from layer 3 to layer 5,
// it no longer matches s.layer and goes in again.
bool NeedsReinsert(const Collider& c) {
  const ColliderState& s = *c.InternalState();
  bool wantsCompound = s.body && !IsTriggerCollider(c) && !c.IsCharacterController();
  return s.shapeDirty || !(AbsScale(c) == s.scale) || c.GetSceneObject().Layer() != s.layer ||
         IsTriggerCollider(c) != s.trigger || wantsCompound != s.InCompound();
}

void RefreshCollider(WorldState& w, Collider& c) {
  if (NeedsReinsert(c)) {
    Reinsert(w, c);
  }
}

void SyncColliders(WorldState& w) {
  for (std::size_t i = 0; i < w.colliders.size(); ++i) {
    Collider& c = *w.colliders[i];
    if (NeedsReinsert(c)) {
      Reinsert(w, c);
    } else {
      // PutIn already takes the current pose, so only colliders that stayed in place need this.
      SyncPose(w, c);
    }
  }
}

// The order of the tests matters: shared bodies, ignored pairs and ignored layers rule a pair out
// before the trigger test can let it in.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                          btBroadphaseProxy* proxy1) const {
  auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
  Rigidbody* b0 = BodyOf(o0);
  Rigidbody* b1 = BodyOf(o1);
  if (b0 && b0 == b1) {
    return false;  // a body's own triggers and controller never meet it
  }
  if (b0 && b1 && b0->IgnoresCollisionWith(*b1)) {
    return false;
  }
  // These layers were stored when the objects were inserted or rebuilt, so a layer change counts
  // only after the next sync or refresh.
  if (Physics::GetIgnoreLayerCollision(o0->getUserIndex2(), o1->getUserIndex2())) {
    return false;
  }
  auto isTrigger = [](const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject &&
           IsTriggerCollider(*static_cast<Collider*>(o->getUserPointer()));
  };
  auto isController = [](const btCollisionObject* o) {
    return o->getUserIndex() == kColliderObject &&
           static_cast<Collider*>(o->getUserPointer())->IsCharacterController();
  };
  // Tested before controllers, so that a trigger also meets a controller.
  if (isTrigger(o0) || isTrigger(o1)) {
    return true;
  }
  if (isController(o0) || isController(o1)) {
    return false;  // controllers sweep for themselves
  }
  auto isDynamic = [](const btCollisionObject* o) {
    return o->getUserIndex() == kBodyObject && !o->isStaticOrKinematicObject();
  };
  // At least one side must be a dynamic body; pairs made up of static and kinematic objects alone
  // are dropped.
  return isDynamic(o0) || isDynamic(o1);
}

}  // namespace engine::physics_detail
