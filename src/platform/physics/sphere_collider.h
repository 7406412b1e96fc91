#pragma once
#include "platform/physics/collider.h"

namespace engine {

// A sphere, `Radius` in local units (default 0.5), scaled by the largest axis of the object.
class SphereCollider : public Collider {
 public:
  static void Describe(TypeBuilder<SphereCollider>& t);

  float Radius() const { return _radius; }
  void SetRadius(float radius);

  float Volume() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
