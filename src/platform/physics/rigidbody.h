#pragma once
// A rigid body: the object (and the solid colliders on it and its children, as one compound)
// moved by the physics. The body's origin is its object's position; its centre of mass is there.
// After every fixed step a dynamic body writes its pose to its transform. Code that moves the
// transform of a dynamic body (a tween, a parent's move) moves it there during the next step as
// a kinematic body would go: the move is its velocity for that step (what it is jointed to, and
// the rope, feel it as a held body), and after the step it keeps only what the physics added,
// never the stale velocity it had before the move. A kinematic body
// follows its transform (code, tweens) or MovePosition / MoveRotation each step and pushes
// dynamic bodies; it is never moved by forces. The body is in the world while it is active and
// enabled; switching kinematic on and off keeps it there.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

namespace physics_detail {
struct BodyState;
}

// Bit values as scene files store them.
enum class RigidbodyConstraints : std::int32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::int32_t>(a) |
                                           static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

enum class ForceMode {
  Force,           // newtons, over the next fixed step
  Acceleration,    // m/s^2, over the next fixed step, mass ignored
  Impulse,         // N*s, at once
  VelocityChange,  // m/s, at once, mass ignored
};

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  static void Describe(TypeBuilder<Rigidbody>& t);

  // kg, default 1; values <= 0 are refused with a warning.
  float Mass() const { return _mass; }
  void SetMass(float mass);
  // Linear and angular drag as decay rates per second (v *= e^-drag*dt). Defaults 0 and 0.05.
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool isKinematic);
  // Frozen axes are world axes.
  RigidbodyConstraints Constraints() const { return _constraints; }
  void SetConstraints(RigidbodyConstraints constraints);

  // m/s, world. A kinematic body reports the speed at which it was moved in the last step.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  // rad/s, world.
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 angularVelocity);
  // Velocity of the body's material at a world point.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  // The body's pose in the physics world (the transform's when not in the world).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Teleports the body (and its transform) now; velocity kept.
  void SetPosition(Vector3 position);
  void SetRotation(Quaternion rotation);
  // Moves the body to the pose during the next fixed step: a kinematic body sweeps there and
  // pushes what is in its way; a dynamic body goes there as a code move (see above).
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  // Whether this body and `other` pass through each other (both ways; default they collide).
  // A change applies from the next fixed step; contacts they have now are dropped.
  void IgnoreCollisionWith(Rigidbody& other, bool ignore = true);
  bool IgnoresCollisionWith(const Rigidbody& other) const;
  // The bodies this one passes through (entries may read as empty once a body is gone).
  const std::vector<Ref<Rigidbody>>& IgnoredBodies() const { return _ignored; }

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void WakeUp();
  void Sleep();
  bool IsSleeping() const;

  // True from the fixed step's start to its end when code moved the body's position since the
  // step before: the body follows that move this step and gives way to nothing.
  bool IsMovedByCode() const;
  // True from SetPosition or SetRotation on a dynamic body until the next step ends: a jump,
  // its velocity kept.
  bool WasPlacedSinceStep() const;
  // For the rope's coupling: 0 for kinematic bodies and bodies out of the world.
  float InverseMass() const;
  // World inverse inertia tensor times `v` (zero for kinematic bodies).
  Vector3 ApplyInverseInertiaWorld(Vector3 v) const;
  // The world inverse inertia tensor, row-major into `out` (zero for kinematic bodies).
  void InverseInertiaWorld(float out[9]) const;

  bool IsInWorld() const { return _state != nullptr; }
  // Physics-internal: the Bullet side of this body while it is in the world.
  std::unique_ptr<physics_detail::BodyState>& InternalState() { return _state; }
  // Changes since the last rebuild that need the body removed and added back.
  void InternalMarkDirty();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Rebuild();

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  RigidbodyConstraints _constraints = RigidbodyConstraints::None;
  Vector3 _velocity;  // kept while out of the world
  Vector3 _angularVelocity;
  std::vector<Ref<Rigidbody>> _ignored;
  std::unique_ptr<physics_detail::BodyState> _state;
};

}  // namespace engine
