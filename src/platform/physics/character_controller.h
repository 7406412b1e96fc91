#pragma once
// A capsule moved by code: Move(delta) sweeps it through the world, stops it at solid colliders
// (keeping SkinWidth away) and slides it along them; it never passes through. It is upright
// (world y) whatever its object's rotation. It is a collider for queries and triggers, but
// takes no part in contacts and does not push bodies. Triggers and colliders of its own body
// never block it.
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

class CharacterController : public Collider {
 public:
  static void Describe(TypeBuilder<CharacterController>& t);

  // Whole height, caps included (default 2; at least twice the radius), radius default 0.5.
  float Height() const { return _height; }
  void SetHeight(float height);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  // Surfaces tilted less than this (degrees, default 45) count as ground.
  float SlopeLimit() const { return _slopeLimit; }
  void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
  // Gap kept between the capsule and what stops it (default 0.01).
  float SkinWidth() const { return _skinWidth; }
  void SetSkinWidth(float width) { _skinWidth = width; }

  // Moves the object by `delta` (world), stopping and sliding at colliders. Ignored, with a
  // warning, while the controller is disabled or inactive. Returns the sides that were touched.
  CollisionFlags Move(Vector3 delta);
  // Whether the last Move touched ground below.
  bool IsGrounded() const { return _isGrounded; }
  CollisionFlags LastCollisionFlags() const { return _flags; }

  float Volume() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
  bool IsCharacterController() const override { return true; }

 private:
  float _height = 2.0f;
  float _radius = 0.5f;
  float _slopeLimit = 45.0f;
  float _skinWidth = 0.01f;
  bool _isGrounded = false;
  CollisionFlags _flags = CollisionFlags::None;
  std::vector<ContactPoint> _contacts;  // reused by Move: no allocation once grown
};

}  // namespace engine
