#pragma once
#include "platform/physics/collider.h"

namespace engine {

// A capsule along a local axis. `Height` is the whole length, caps included (default 2; never
// less than twice the radius), `Radius` default 0.5, `Direction` 0 = x, 1 = y (default), 2 = z.
class CapsuleCollider : public Collider {
 public:
  static void Describe(TypeBuilder<CapsuleCollider>& t);

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int axis);

  float Volume() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
