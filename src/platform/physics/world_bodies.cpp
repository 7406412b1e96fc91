// Rigid bodies in the Bullet world. A body's type and broadphase entry are fixed when it is
// added, so any change of shape, mass or kinematic state removes it, rebuilds it and adds it
// back (the btRigidBody object itself lives as long as the body is in the world, so joints that
// refer to it stay valid).
#include <algorithm>
#include <cmath>

#include <LinearMath/btTransformUtil.h>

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

// Code moved a dynamic body to (position, rotation) since the last step. Teleported with its old
// velocity, it would keep a stale motion, and what it is tied to (a joint, the rope) would pull
// it back from wherever it landed with the whole jump as velocity. Instead it goes there during
// the step, like a kinematic body: the move is its velocity (gravity offset, so it lands exactly),
// and after the step the move's share comes out again, leaving what the physics added. Frozen
// axes cannot carry the move, so their part is placed at once.
void BeginCodeMove(WorldState& w, Rigidbody& b, bool linear, Vector3 position, bool angular,
                   Quaternion rotation) {
  BodyState& s = *b.InternalState();
  btRigidBody& rb = *s.body;
  const float dt = w.stepDt > 0 ? w.stepDt : 0.02f;
  EndCodeMove(s);  // a move begun by an earlier sync of this step is replaced, not stacked
  const btTransform& now = rb.getWorldTransform();
  const Vector3 from = FromBt(now.getOrigin());
  const Quaternion fromRotation = FromBt(now.getRotation());
  const bool turnFree = rb.getAngularFactor() == btVector3(1, 1, 1);
  Vector3 placed = from;
  Quaternion placedRotation = fromRotation;
  if (linear) {
    const Vector3 factor = FromBt(rb.getLinearFactor());
    const Vector3 delta = position - from;
    const Vector3 carried{delta.x * factor.x, delta.y * factor.y, delta.z * factor.z};
    placed = position - carried;
    // Bullet adds the step's gravity before it moves the body: offset it, so the body lands on
    // the move's end and leaves the step with the move's velocity.
    const Vector3 gravity = FromBt(rb.getGravity());
    const Vector3 fall{gravity.x * factor.x, gravity.y * factor.y, gravity.z * factor.z};
    s.moveLinear = carried / dt;
    s.moveToPosition = position;
    s.codeMove = true;
    rb.setLinearVelocity(ToBt(s.moveLinear - fall * dt));
  }
  if (angular && turnFree) {
    btVector3 ignored, spin;
    btTransformUtil::calculateVelocity(now, ToBt(from, rotation), dt, ignored, spin);
    s.moveAngular = FromBt(spin);
    s.moveToRotation = rotation;
    s.codeTurn = true;
    rb.setAngularVelocity(spin);
  } else if (angular) {
    placedRotation = rotation;
  }
  if (!(placed == from) || !(placedRotation == fromRotation)) {
    Teleport(w, b, placed, placedRotation);
  }
  rb.activate(true);
}

}  // namespace

void EndCodeMove(BodyState& s) {
  btRigidBody& rb = *s.body;
  if (s.codeMove) {
    rb.setLinearVelocity(rb.getLinearVelocity() - ToBt(s.moveLinear));
  }
  if (s.codeTurn) {
    rb.setAngularVelocity(rb.getAngularVelocity() - ToBt(s.moveAngular));
  }
  s.codeMove = s.codeTurn = false;
  s.moveLinear = s.moveAngular = Vector3::Zero();
}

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
      const bool linear = s.movePosition || !(p == s.writtenPosition);
      const bool angular = s.moveRotation || !(q == s.writtenRotation);
      BeginCodeMove(w, *b, linear, s.movePosition ? s.targetPosition : p, angular,
                    s.moveRotation ? s.targetRotation : q);
      s.movePosition = s.moveRotation = false;
      s.writtenPosition = p;
      s.writtenRotation = q;
    }
    s.preStepVelocity = FromBt(s.body->getLinearVelocity());
  }
}

void FinishCodeMove(WorldState& w, Rigidbody& b) {
  BodyState& s = *b.InternalState();
  if (!s.codeMove && !s.codeTurn) {
    return;
  }
  btRigidBody& rb = *s.body;
  const btTransform& t = rb.getWorldTransform();
  Teleport(w, b, s.codeMove ? s.moveToPosition : FromBt(t.getOrigin()),
           s.codeTurn ? s.moveToRotation : FromBt(t.getRotation()));
  EndCodeMove(s);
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
    EndCodeMove(s);
    s.placed = false;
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
