// Rigid bodies in the Bullet world. A body's type and broadphase entry are fixed when it is
// added, so any change of shape, mass or kinematic state removes it, rebuilds it and adds it
// back (the btRigidBody object itself lives as long as the body is in the world, so joints that
// refer to it stay valid).
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

btVector3 Axes(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
               RigidbodyConstraints z) {
  return {HasFlag(set, x) ? 0.0f : 1.0f, HasFlag(set, y) ? 0.0f : 1.0f,
          HasFlag(set, z) ? 0.0f : 1.0f};
}

// Diagonal inertia of the compound about the body origin: the mass is shared by volume, each
// child adds its own inertia and its offset (parallel axes).
btVector3 CompoundInertia(const BodyState& s, float mass) {
  btVector3 inertia(0, 0, 0);
  float total = 0;
  for (Collider* c : s.shapes) {
    total += std::max(c->Volume(), 1e-9f);
  }
  for (Collider* c : s.shapes) {
    float share = mass * std::max(c->Volume(), 1e-9f) / total;
    btVector3 own;
    c->InternalState()->shape->calculateLocalInertia(share, own);
    btVector3 d = ToBt(c->InternalState()->posePosition);
    btVector3 offset(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                     d.x() * d.x() + d.y() * d.y());
    inertia += own + offset * share;
  }
  return inertia;
}

void RebuildShape(BodyState& s) {
  s.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.shapes.size()));
  s.volume = 0;
  for (Collider* c : s.shapes) {
    ColliderState& cs = *c->InternalState();
    s.compound->addChildShape(ToBt(cs.posePosition, cs.poseRotation), cs.shape.get());
    s.volume += c->Volume();
  }
  s.body->setCollisionShape(s.shapes.empty() ? static_cast<btCollisionShape*>(&s.empty)
                                             : s.compound.get());
}

void ApplyMotionType(Rigidbody& b, BodyState& s, bool resetVelocity) {
  btRigidBody& rb = *s.body;
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.IsKinematic()) {
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.updateInertiaTensor();  // else the solver still turns it with its old inertia
    rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setActivationState(DISABLE_DEACTIVATION);  // a sleeping kinematic body ignores moves
  } else {
    RigidbodyConstraints k = b.Constraints();
    rb.setLinearFactor(Axes(k, RigidbodyConstraints::FreezePositionX,
                            RigidbodyConstraints::FreezePositionY,
                            RigidbodyConstraints::FreezePositionZ));
    rb.setAngularFactor(Axes(k, RigidbodyConstraints::FreezeRotationX,
                             RigidbodyConstraints::FreezeRotationY,
                             RigidbodyConstraints::FreezeRotationZ));
    rb.setMassProps(b.Mass(), CompoundInertia(s, b.Mass()));
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    rb.forceActivationState(ACTIVE_TAG);
    rb.activate(true);
  }
  if (resetVelocity) {
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.clearForces();
  }
  // Bullet clamps damping to [0, 1]: a decay rate k per second is the factor 1 - e^-k.
  rb.setDamping(1.0f - std::exp(-std::max(b.Drag(), 0.0f)),
                1.0f - std::exp(-std::max(b.AngularDrag(), 0.0f)));
  if (b.UseGravity()) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  s.wasKinematic = b.IsKinematic();
}

}  // namespace

void RebuildBody(WorldState& w, Rigidbody& b, bool resetVelocity) {
  BodyState& s = *b.InternalState();
  if (s.body->isInWorld()) {
    w.world.removeRigidBody(s.body.get());
  }
  RebuildShape(s);
  ApplyMotionType(b, s, resetVelocity);
  s.layer = b.GetSceneObject().Layer();
  s.body->setUserIndex2(s.layer);
  s.dirty = false;
  // Re-adding gives a dynamic body the world's gravity again (unless disabled above).
  w.world.addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
}

void AddBody(WorldState& w, Rigidbody& b) {
  if (b.InternalState()) {
    return;
  }
  b.InternalState() = std::make_unique<BodyState>();
  BodyState& s = *b.InternalState();
  const SceneObject& o = b.GetSceneObject();
  btTransform pose = ToBt(o.Position(), o.Rotation());
  s.motion.setWorldTransform(pose);
  s.writtenPosition = o.Position();
  s.writtenRotation = o.Rotation();
  btRigidBody::btRigidBodyConstructionInfo info(b.Mass(), &s.motion, &s.empty);
  s.body = std::make_unique<btRigidBody>(info);
  s.body->setWorldTransform(pose);
  s.body->setInterpolationWorldTransform(pose);
  s.body->setUserIndex(kBodyObject);
  s.body->setUserPointer(&b);
  w.bodies.push_back(&b);
  // Solid colliders already in the world that now move with this body join its compound.
  for (Collider* c : w.colliders) {
    ColliderState& cs = *c->InternalState();
    if (FindBodyFor(*c) != &b) {
      continue;
    }
    cs.body = &b;
    if (!IsTriggerCollider(*c) && !c->IsCharacterController()) {
      RemoveStandalone(w, *c);
      Quaternion inverse = Quaternion::Inverse(o.Rotation());
      Vector3 world = c->IsCharacterController() ? c->GetSceneObject().Position()
                                                 : c->GetSceneObject().TransformPoint(c->Center());
      cs.posePosition = inverse * (world - o.Position());
      cs.poseRotation = inverse * c->GetSceneObject().Rotation();
      s.shapes.push_back(c);
    }
  }
  RebuildBody(w, b, false);
  for (Joint* j : w.joints) {
    if (!j->IsFormed()) {
      j->InternalMarkDirty();
    }
  }
}

void RemoveBody(WorldState& w, Rigidbody& b) {
  if (!b.InternalState()) {
    return;
  }
  ReleaseJointsOf(w, b);
  std::unique_ptr<BodyState> state = std::move(b.InternalState());
  w.world.removeRigidBody(state->body.get());
  w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), &b), w.bodies.end());
  // Its colliders stay in the world as static ones (or join a body further up at the next sync).
  for (Collider* c : w.colliders) {
    ColliderState& cs = *c->InternalState();
    if (cs.body != &b) {
      continue;
    }
    bool wasChild = cs.InCompound();
    cs.body = nullptr;
    if (wasChild) {
      cs.shapeDirty = true;
      InsertStandalone(w, *c);
    }
  }
  // Last: exit callbacks may run game code, which must find the world consistent.
  for (Collider* c : state->shapes) {
    w.contacts.Forget(*c);
  }
}

void Teleport(WorldState& w, Rigidbody& b, Vector3 position, Quaternion rotation) {
  BodyState& s = *b.InternalState();
  btTransform t = ToBt(position, rotation);
  s.body->setWorldTransform(t);
  s.motion.setWorldTransform(t);
  if (!b.IsKinematic()) {
    s.body->setInterpolationWorldTransform(t);
    s.body->activate(true);
  }
  w.world.updateSingleAabb(s.body.get());
}

void SyncBodies(WorldState& w) {
  for (Rigidbody* b : w.bodies) {
    BodyState& s = *b->InternalState();
    const SceneObject& o = b->GetSceneObject();
    if (s.dirty || b->IsKinematic() != s.wasKinematic || o.Layer() != s.layer) {
      RebuildBody(w, *b, b->IsKinematic() != s.wasKinematic);
    }
    Vector3 p = o.Position();
    Quaternion q = o.Rotation();
    bool moved = !(p == s.writtenPosition) || !(q == s.writtenRotation);
    if (b->IsKinematic()) {
      // Fed through the motion state: Bullet derives the body's velocity from the move.
      Teleport(w, *b, s.movePosition ? s.targetPosition : p, s.moveRotation ? s.targetRotation : q);
    } else if (s.movePosition || s.moveRotation || moved) {
      Vector3 tp = s.movePosition ? s.targetPosition : p;
      Quaternion tq = s.moveRotation ? s.targetRotation : q;
      Teleport(w, *b, tp, tq);
      s.movePosition = s.moveRotation = false;
      s.writtenPosition = p;
      s.writtenRotation = q;
    }
    s.preStepVelocity = FromBt(s.body->getLinearVelocity());
  }
}

void ApplyForces(WorldState& w, float dt) {
  for (Rigidbody* b : w.bodies) {
    BodyState& s = *b->InternalState();
    if (!b->IsKinematic() && !(s.force == Vector3::Zero())) {
      s.body->activate(true);
      s.body->applyCentralForce(ToBt(s.force));
    }
    s.force = Vector3::Zero();
  }
  ApplyWater(w, dt);
}

void WriteBack(WorldState& w) {
  for (Rigidbody* b : w.bodies) {
    BodyState& s = *b->InternalState();
    SceneObject& o = b->GetSceneObject();
    bool write = b->IsKinematic() ? (s.movePosition || s.moveRotation) : s.body->isActive();
    s.movePosition = s.moveRotation = false;
    if (!write) {
      continue;
    }
    const btTransform& t = s.body->getWorldTransform();
    o.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    // Read back: with a parent the stored pose differs by rounding, and a mismatch would
    // teleport (and wake) the body every step.
    s.writtenPosition = o.Position();
    s.writtenRotation = o.Rotation();
  }
}

}  // namespace engine::physics_detail
