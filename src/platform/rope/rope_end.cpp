#include "platform/rope/rope_end.h"

#include <cmath>
#include <limits>

#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {
constexpr float kInfinite = std::numeric_limits<float>::infinity();

Vector3 PointVelocity(const RopeBodyMotion& m, Vector3 point) {
  return m.Velocity + Vector3::Cross(m.AngularVelocity, point - m.CenterOfMass);
}

// Mass the body shows at `point` when pulled along `n`: 1 / (w + (r x n) . I^-1 . (r x n)).
float MassAlong(const RopeBodyMotion& m, Vector3 point, Vector3 n) {
  const Vector3 rn = Vector3::Cross(point - m.CenterOfMass, n);
  const float w = m.InverseMass + Vector3::Dot(rn, m.InverseInertia * rn);
  return w > 0 ? 1.0f / w : kInfinite;
}
}  // namespace

IRopeBody* RopeEnd::Resolve(SceneObject* target, std::span<Joint* const> joints) {
  _bodyObject.Reset();
  if (!target) {
    return nullptr;
  }
  const std::uint64_t generation = target->GetScene().Generation();
  if (_found.target.Get() != target || _found.generation != generation) {
    _found.target = target;
    _found.generation = generation;
    _found.own = target->GetComponentInParent<IRopeBody>();
    _found.ownObject =
        _found.own ? &dynamic_cast<Component*>(_found.own)->GetSceneObject() : nullptr;
    _found.body = _found.own ? nullptr : target->GetComponentInParent<Rigidbody>();
  }
  if (_found.own) {
    _bodyObject = _found.ownObject;
    return _found.own;
  }
  if (_found.body && _rigid.Bind(*target, *_found.body, joints)) {
    _bodyObject = &_found.body->GetSceneObject();
    return &_rigid;
  }
  _rigid.Unbind();
  return nullptr;
}

RopeEndInput RopeEnd::Read(SceneObject* target, Vector3 alongRope, const RopeSolver& solver,
                           float dt, std::span<Joint* const> joints) {
  RopeEndInput in;
  _hasBody = false;
  _movable = false;
  _body = Resolve(target, joints);
  if (_body && _body->ReadRopeBody(_state)) {
    _hasBody = true;
    _bodyMass = MassAlong(_state.Body, _state.Pivot, alongRope);
    _jointedMass =
        _state.HasJointed ? MassAlong(_state.Jointed, _state.JointedPivot, alongRope) : 0.0f;
    const float mass = _bodyMass + _jointedMass;
    in.Kind = RopeEndKind::Body;
    in.Target = _state.Pivot;
    in.Velocity = PointVelocity(_state.Body, _state.Pivot);
    in.Gravity = _state.Gravity;
    in.Placed = _state.Placed;
    in.InverseMass = (mass < kInfinite && mass > 0) ? 1.0f / mass : 0.0f;
    _movable = in.InverseMass > 0;
    _free = solver.FreePath(in.Target, in.Velocity, in.Gravity, dt);
    _velocity = in.Velocity + in.Gravity * dt;
    return in;
  }
  _body = nullptr;
  if (target) {
    in.Kind = RopeEndKind::Pinned;
    in.Target = target->Position();
  }
  return in;
}

void RopeEnd::Apply(Vector3 endPosition, float dt, const RopeEndDamping& damping) {
  if (!_body || !_movable) {
    _body = nullptr;
    return;
  }
  // The pivot should change velocity by (end - free) / dt; each body takes the impulse that
  // does so for its share of the effective mass, so the joint between them is not strained.
  Vector3 pivotChange = (endPosition - _free) / dt;
  if (damping.Rate > 0 && damping.Held) {
    // Shortening a pendulum feeds its swing, and a reel that stops leaves the load running on:
    // both decay here, towards the reel's own speed along the rope.
    const Vector3 v = _velocity + pivotChange;
    const Vector3 n = (endPosition - damping.Root).Normalized();
    const float along = Vector3::Dot(v, n);
    const Vector3 swing = v - n * along;
    const float keep = std::exp(-damping.Rate * dt);
    const Vector3 calmed =
        swing * keep + n * (damping.ReelSpeed + (along - damping.ReelSpeed) * keep);
    pivotChange += calmed - v;
  }
  const RopeBodyMotion& h = _state.Body;
  const Vector3 impulse = pivotChange * _bodyMass;
  _body->AddRopeVelocity(impulse * h.InverseMass,
                         h.InverseInertia * Vector3::Cross(_state.Pivot - h.CenterOfMass, impulse));
  if (_state.HasJointed) {
    const RopeBodyMotion& b = _state.Jointed;
    const Vector3 jointedImpulse = pivotChange * _jointedMass;
    _body->AddJointedVelocity(
        jointedImpulse * b.InverseMass,
        b.InverseInertia * Vector3::Cross(_state.JointedPivot - b.CenterOfMass, jointedImpulse));
  }
  _body = nullptr;
}

bool RopeEnd::Where(SceneObject* target, Vector3& out) const {
  // A body's pivot is the end's transform point as well (the physics writes dynamic poses back).
  if (target) {
    out = target->Position();
    return true;
  }
  return false;
}

}  // namespace engine
