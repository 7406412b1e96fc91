/*
 * Connects the engine's rigid body component to its Bullet body. Settings and a stored velocity
 * live in the component; _state holds the Bullet side and exists only while the body is in the
 * world, so most methods have one path with it and one without. Property setters store the value
 * and then rebuild the Bullet body. Continuous forces and MovePosition / MoveRotation only leave
 * requests in _state for the fixed step, while impulses, velocity changes and teleports act at
 * once. OnDisable saves the velocities that OnEnable gives back to a dynamic body.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Base<Component>();
  t.Field("Mass", &Rigidbody::_mass);
  t.Field("Drag", &Rigidbody::_drag);
  t.Field("AngularDrag", &Rigidbody::_angularDrag);
  t.Field("UseGravity", &Rigidbody::_useGravity);
  t.Field("IsKinematic", &Rigidbody::_isKinematic);
  t.Field("Constraints", &Rigidbody::_constraints);
  t.Positive({"Mass"});
  // These values must match RigidbodyConstraints. The combined names are sums of axis bits: 14 = 2
  // + 4 + 8, 112 = 16 + 32 + 64, 126 = 14 + 112.
  t.EnumNames<RigidbodyConstraints>("Constraints", {{"None", 0},
                                                    {"FreezePositionX", 2},
                                                    {"FreezePositionY", 4},
                                                    {"FreezePositionZ", 8},
                                                    {"FreezeRotationX", 16},
                                                    {"FreezeRotationY", 32},
                                                    {"FreezeRotationZ", 64},
                                                    {"FreezePosition", 14},
                                                    {"FreezeRotation", 112},
                                                    {"FreezeAll", 126}});
}

// Only raises a flag, unlike Rebuild, which replaces the Bullet body before it returns.
void Rigidbody::InternalMarkDirty() {
  if (_state) {
    _state->dirty = true;
  }
}

void Rigidbody::Rebuild() {
  // At once: mass, drag and constraints read right after a change are the new ones.
  if (_state) {
    physics_detail::RebuildBody(physics_detail::WorldOf(GetScene()), *this, false);
  }
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated test so that NaN is refused too; the old mass then stays in force.
  if (!(mass > 0)) {
    Log::Warning("Rigidbody.SetMass: mass must be positive, got " + std::to_string(mass));
    return;
  }
  _mass = mass;
  Rebuild();
}

void Rigidbody::SetDrag(float drag) {
  _drag = drag;
  Rebuild();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  _angularDrag = angularDrag;
  Rebuild();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  Rebuild();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  // Setting the same value again must not cost a rebuild.
  if (_isKinematic == isKinematic) {
    return;
  }
  _isKinematic = isKinematic;
  if (_state) {
    // At once, so that velocity and mass read right after the switch are the new ones.
    physics_detail::RebuildBody(physics_detail::WorldOf(GetScene()), *this, true);
  }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  _constraints = constraints;
  Rebuild();
}

Vector3 Rigidbody::Velocity() const {
  return _state ? FromBt(_state->body->getLinearVelocity()) : _velocity;
}

// The factor removes motion along frozen axes: with a linear factor of (1, 0, 1), a velocity of
// (3, 5, 0) reaches Bullet as (3, 0, 0). The body is activated first because Bullet does not move
// a sleeping one. For a kinematic body only the stored value changes.
void Rigidbody::SetVelocity(Vector3 velocity) {
  _velocity = velocity;
  if (_state && !_isKinematic) {
    _state->body->activate(true);
    _state->body->setLinearVelocity(ToBt(velocity) * _state->body->getLinearFactor());
  }
}

Vector3 Rigidbody::AngularVelocity() const {
  return _state ? FromBt(_state->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
  _angularVelocity = angularVelocity;
  if (_state && !_isKinematic) {
    _state->body->activate(true);
    _state->body->setAngularVelocity(ToBt(angularVelocity) * _state->body->getAngularFactor());
  }
}

// Linear velocity plus spin times lever arm: a resting centre with angular velocity (0, 0, 2)
// gives (0, 2, 0) at offset (1, 0, 0). Bullet's call wants that offset from the centre of mass, in
// world axes, hence the subtraction.
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!_state) {
    return _velocity + Vector3::Cross(_angularVelocity, worldPoint - GetSceneObject().Position());
  }
  const btRigidBody& rb = *_state->body;
  return FromBt(rb.getVelocityInLocalPoint(ToBt(worldPoint) - rb.getCenterOfMassPosition()));
}

Vector3 Rigidbody::Position() const {
  if (!_state) {
    return GetSceneObject().Position();
  }
  // A pending MovePosition target is reported at once, before the step has taken the body there.
  if (_state->movePosition) {
    return _state->targetPosition;
  }
  return FromBt(_state->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::Rotation() const {
  if (!_state) {
    return GetSceneObject().Rotation();
  }
  if (_state->moveRotation) {
    return _state->targetRotation;
  }
  return FromBt(_state->body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 position) {
  GetSceneObject().SetPosition(position);
  if (_state) {
    // Cancels an earlier MovePosition; otherwise Position() would go on reporting the old target
    // after the teleport.
    _state->movePosition = false;
    physics_detail::Teleport(physics_detail::WorldOf(GetScene()), *this, position, Rotation());
    // Read back from the object rather than taken from the argument, so the record equals what the
    // transform itself reports.
    _state->writtenPosition = GetSceneObject().Position();
    _state->placed = true;
  }
}

void Rigidbody::SetRotation(Quaternion rotation) {
  GetSceneObject().SetRotation(rotation);
  if (_state) {
    _state->moveRotation = false;
    physics_detail::Teleport(physics_detail::WorldOf(GetScene()), *this, Position(), rotation);
    _state->writtenRotation = GetSceneObject().Rotation();
    _state->placed = true;
  }
}

// Out of the world no step will carry out the move, so the transform is set directly. In the world
// only the target is stored, and a second call before the step replaces the first.
void Rigidbody::MovePosition(Vector3 position) {
  if (!_state) {
    GetSceneObject().SetPosition(position);
    return;
  }
  _state->movePosition = true;
  _state->targetPosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (!_state) {
    GetSceneObject().SetRotation(rotation);
    return;
  }
  _state->moveRotation = true;
  _state->targetRotation = rotation.Normalized();
}

bool Rigidbody::IgnoresCollisionWith(const Rigidbody& other) const {
  for (const Ref<Rigidbody>& r : _ignored) {
    if (r.Get() == &other) {
      return true;
    }
  }
  return false;
}

void Rigidbody::IgnoreCollisionWith(Rigidbody& other, bool ignore) {
  // Looking at this body's list alone is enough because both lists are always changed together. An
  // unchanged setting returns before the two rebuilds.
  if (&other == this || IgnoresCollisionWith(other) == ignore) {
    return;
  }
  for (Rigidbody* b : {this, &other}) {
    Rigidbody* partner = b == this ? &other : this;
    std::vector<Ref<Rigidbody>>& list = b->_ignored;
    // Erases the partner and any emptied references even when adding, so a list never holds the
    // same partner twice and dead entries do not pile up.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [partner](const Ref<Rigidbody>& r) { return !r || r.Get() == partner; }),
        list.end());
    if (ignore) {
      list.emplace_back(partner);
    }
  }
  // Re-adding refreshes the broadphase pairs: an ignored pair's contacts go, a restored pair is
  // found again although the two overlap already.
  for (Rigidbody* b : {this, &other}) {
    if (b->_state) {
      physics_detail::RebuildBody(physics_detail::WorldOf(b->GetScene()), *b, false);
    }
  }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!_state || _isKinematic) {
    return;
  }
  btRigidBody& rb = *_state->body;
  rb.activate(true);
  switch (mode) {
    case ForceMode::Force:
      _state->force += force;
      break;
    case ForceMode::Acceleration:
      // The accumulator holds newtons, so the mass is multiplied in: 3 m/s^2 on a 2 kg body adds 6
      // N.
      _state->force += force * _mass;
      break;
    case ForceMode::Impulse:
      // An impulse changes velocity by its size over the mass: 6 N*s on a 2 kg body adds 3 m/s,
      // less any part along a frozen axis.
      rb.setLinearVelocity(rb.getLinearVelocity() +
                           ToBt(force) * rb.getInvMass() * rb.getLinearFactor());
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force) * rb.getLinearFactor());
      break;
  }
}

void Rigidbody::WakeUp() {
  if (_state && !_isKinematic) {
    _state->body->activate(true);
  }
}

// The velocities are cleared first so that the body does not resume its old motion when it wakes.
void Rigidbody::Sleep() {
  if (_state && !_isKinematic) {
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    _state->body->setActivationState(ISLAND_SLEEPING);
  }
}

bool Rigidbody::IsSleeping() const {
  return _state && !_isKinematic && _state->body->getActivationState() == ISLAND_SLEEPING;
}

bool Rigidbody::IsMovedByCode() const { return _state && !_isKinematic && _state->codeMove; }

bool Rigidbody::WasPlacedSinceStep() const { return _state && !_isKinematic && _state->placed; }

// An inverse mass of 0 makes a body act as infinitely heavy: an impulse scaled by it changes
// nothing.
float Rigidbody::InverseMass() const {
  return (_state && !_isKinematic) ? static_cast<float>(_state->body->getInvMass()) : 0.0f;
}

Vector3 Rigidbody::ApplyInverseInertiaWorld(Vector3 v) const {
  if (!_state || _isKinematic) {
    return Vector3::Zero();
  }
  return FromBt(_state->body->getInvInertiaTensorWorld() * ToBt(v));
}

void Rigidbody::InverseInertiaWorld(float out[9]) const {
  // Zeroed before the early return, so the caller gets a full matrix in either case. Below, row 1,
  // column 2 lands in out[5].
  for (int i = 0; i < 9; ++i) {
    out[i] = 0;
  }
  if (!_state || _isKinematic) {
    return;
  }
  const btMatrix3x3& m = _state->body->getInvInertiaTensorWorld();
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      out[r * 3 + c] = static_cast<float>(m[r][c]);
    }
  }
}

void Rigidbody::OnEnable() {
  // Must come first, since the lines below use _state without a check. Kinematic bodies skip the
  // restore because their speed comes from how they are moved.
  physics_detail::AddBody(physics_detail::WorldOf(GetScene()), *this);
  if (!_isKinematic) {
    _state->body->setLinearVelocity(ToBt(_velocity));
    _state->body->setAngularVelocity(ToBt(_angularVelocity));
  }
}

void Rigidbody::OnDisable() {
  if (!_state) {
    return;
  }
  // Both velocities must be read before RemoveBody, while Bullet still has the current ones; a
  // dynamic body leaving at 3 m/s returns at 3 m/s.
  _velocity = Velocity();
  _angularVelocity = AngularVelocity();
  physics_detail::RemoveBody(physics_detail::WorldOf(GetScene()), *this);
}

}  // namespace engine
