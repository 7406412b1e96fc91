#pragma once
// Base of the colliders. A collider on an object that has a Rigidbody (on itself or an ancestor)
// moves with that body: solid colliders of one body form one compound, triggers ride along.
// A collider without a body is static: it still takes part in contacts, triggers and queries,
// and follows its transform when code moves it (picked up at the next fixed step or query).
// A collider is in the physics world while it is active and enabled.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  static void Describe(TypeBuilder<Collider>& t);

  // Offset of the shape in the object's local space (scaled with the object). Default zero.
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  // A trigger reports overlaps (OnTriggerEnter / OnTriggerExit) and never pushes. Default false.
  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);

  // The body this collider moves with; nullptr for a static collider or one not in the world.
  Rigidbody* AttachedRigidbody() const;
  // World-space axis-aligned box around the shape.
  engine::Bounds Bounds() const;
  // The point of Bounds() nearest to `point` (the point itself when inside the box).
  Vector3 ClosestPoint(Vector3 point) const;
  bool IsInWorld() const { return _state != nullptr; }

  // Shape volume in cubic metres at the object's current scale (buoyancy).
  virtual float Volume() const = 0;
  // Bullet shape in the collider's own frame (centre excluded), at `scale`. Physics-internal.
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
  // A character controller is a collider for queries only: no contacts, never compound.
  virtual bool IsCharacterController() const { return false; }

  // Physics-internal: the Bullet side of this collider while it is in the world.
  std::unique_ptr<physics_detail::ColliderState>& InternalState() { return _state; }
  const std::unique_ptr<physics_detail::ColliderState>& InternalState() const { return _state; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Derived setters call this so the world rebuilds the shape at its next sync.
  void MarkShapeDirty();

 private:
  Vector3 _center;
  bool _isTrigger = false;
  std::unique_ptr<physics_detail::ColliderState> _state;
};

}  // namespace engine
