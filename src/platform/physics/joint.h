#pragma once
// Base of the joints. A joint ties the Rigidbody on its own object to `ConnectedBody`, or to
// the world where it stands when no body is connected. Joints may be added, changed and
// destroyed while the scene runs: changes take effect at the next fixed step (the pose at that
// moment is the joint's rest pose). Bodies held by a joint do not collide with each other.
// While the connected body is out of the world (deactivated) the joint holds nothing; once
// that body is destroyed the joint holds its object to the world.
// MassScale and ConnectedMassScale scale the inverse mass and inertia of the own and the
// connected body as the rope feels them through the joint (a rope pulling a body at one end of
// the joint); Bullet's own solve of the joint has no per-joint mass scaling and ignores them.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"

class btTypedConstraint;

namespace engine {

class Rigidbody;

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  static void Describe(TypeBuilder<Joint>& t);

  Rigidbody* ConnectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  // Pivot in the own object's local space. Default zero.
  Vector3 Anchor() const { return _anchor; }
  void SetAnchor(Vector3 anchor);
  // Pivot in the connected body's local space (world space without one). When
  // AutoConfigureConnectedAnchor is on (default) it is computed from Anchor when the joint forms.
  Vector3 ConnectedAnchor() const { return _connectedAnchor; }
  void SetConnectedAnchor(Vector3 anchor);
  bool AutoConfigureConnectedAnchor() const { return _autoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool on);
  float MassScale() const { return _massScale; }
  void SetMassScale(float scale) { _massScale = scale; }
  float ConnectedMassScale() const { return _connectedMassScale; }
  void SetConnectedMassScale(float scale) { _connectedMassScale = scale; }

  // True while a Bullet constraint holds the bodies.
  bool IsFormed() const { return _constraint != nullptr; }

  // Physics-internal.
  bool InternalIsDirty() const { return _dirty; }
  void InternalMarkDirty() { _dirty = true; }
  void InternalForm();     // builds the constraint if it can (own body in the world, ...)
  void InternalRelease();  // removes and deletes the constraint
  bool InternalUses(const Rigidbody& body) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Builds the Bullet constraint between the own body and the connected one (or the world).
  // Pivots are in each body's frame (the world's without a connected body).
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(Rigidbody& own, Vector3 ownPivot,
                                                              Rigidbody* connected,
                                                              Vector3 connectedPivot) = 0;
  btTypedConstraint* Constraint() const { return _constraint.get(); }

 private:
  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor;
  Vector3 _connectedAnchor;
  bool _autoConfigure = true;
  float _massScale = 1.0f;
  float _connectedMassScale = 1.0f;
  bool _dirty = true;
  bool _warnedNoBody = false;
  std::unique_ptr<btTypedConstraint> _constraint;
  Rigidbody* _formedOwn = nullptr;  // bodies the formed constraint refers to
  Rigidbody* _formedConnected = nullptr;
};

}  // namespace engine
