/*
 * Ties the Rigidbody on a joint's own object to another body or to the world through a Bullet
 * constraint that the subclass builds. Setters that change the connection only raise _dirty, while
 * OnEnable and OnDisable register the joint with the physics world and take it out. InternalForm
 * turns the anchors into pivots, creates the constraint and adds it to the world; InternalRelease
 * undoes that. InternalForm leaves an existing constraint alone, so a change needs a release
 * first.
 */
#include "platform/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/rigidbody.h"

namespace engine {

// Defined here because deleting _constraint needs the full btTypedConstraint, which the header
// only forward-declares.
Joint::Joint() = default;
Joint::~Joint() = default;

void Joint::Describe(TypeBuilder<Joint>& t) {
  t.Base<Component>();
  t.Field("ConnectedBody", &Joint::_connectedBody);
  t.Field("Anchor", &Joint::_anchor);
  t.Field("ConnectedAnchor", &Joint::_connectedAnchor);
  t.Field("AutoConfigureConnectedAnchor", &Joint::_autoConfigure);
  t.Field("MassScale", &Joint::_massScale);
  t.Field("ConnectedMassScale", &Joint::_connectedMassScale);
}

Rigidbody* Joint::ConnectedBody() const { return _connectedBody.Get(); }

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  _dirty = true;
}

void Joint::SetAnchor(Vector3 anchor) {
  _anchor = anchor;
  _dirty = true;
}

void Joint::SetConnectedAnchor(Vector3 anchor) {
  _connectedAnchor = anchor;
  _dirty = true;
}

void Joint::SetAutoConfigureConnectedAnchor(bool on) {
  _autoConfigure = on;
  _dirty = true;
}

bool Joint::InternalUses(const Rigidbody& body) const {
  // Compares with the bodies the constraint was built on, since _connectedBody may already name
  // another.
  return _formedOwn == &body || _formedConnected == &body;
}

void Joint::InternalForm() {
  if (_constraint) {
    return;
  }
  Rigidbody* own = GetComponent<Rigidbody>();
  if (!own || !own->IsInWorld()) {
    if (!own && !_warnedNoBody) {
      _warnedNoBody = true;
      Log::Warning(TypeName() + " on '" + GetSceneObject().Name() +
                   "' needs a Rigidbody on its object");
    }
    return;  // stays dirty: formed once the body is there
  }
  Rigidbody* connected = _connectedBody.Get();
  if ((connected && !connected->IsInWorld()) || connected == own) {
    return;
  }
  const SceneObject& o = own->GetSceneObject();
  Vector3 worldAnchor = o.TransformPoint(_anchor);
  // Undoes position and rotation but not scale, as a Bullet body frame has none: on an object
  // scaled by 2, anchor (1, 0, 0) gives pivot (2, 0, 0).
  Vector3 ownPivot = Quaternion::Inverse(o.Rotation()) * (worldAnchor - o.Position());
  Vector3 connectedPivot;
  if (connected) {
    const SceneObject& c = connected->GetSceneObject();
    if (_autoConfigure) {
      _connectedAnchor = c.InverseTransformPoint(worldAnchor);
    }
    connectedPivot =
        Quaternion::Inverse(c.Rotation()) * (c.TransformPoint(_connectedAnchor) - c.Position());
  } else {
    if (_autoConfigure) {
      _connectedAnchor = worldAnchor;
    }
    connectedPivot = _connectedAnchor;
  }
  _constraint = CreateConstraint(*own, ownPivot, connected, connectedPivot);
  if (!_constraint) {
    return;
  }
  // Bodies held together do not collide with each other.
  physics_detail::WorldOf(GetScene()).world.addConstraint(_constraint.get(), true);
  _formedOwn = own;
  _formedConnected = connected;
  _dirty = false;
}

void Joint::InternalRelease() {
  if (_constraint) {
    // The world holds a bare pointer, so the constraint must leave it before being deleted.
    physics_detail::WorldOf(GetScene()).world.removeConstraint(_constraint.get());
    _constraint.reset();
  }
  _formedOwn = nullptr;
  _formedConnected = nullptr;
}

void Joint::OnEnable() {
  _dirty = true;
  physics_detail::AddJoint(physics_detail::WorldOf(GetScene()), *this);
}

void Joint::OnDisable() { physics_detail::RemoveJoint(physics_detail::WorldOf(GetScene()), *this); }

}  // namespace engine
