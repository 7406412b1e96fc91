#pragma once
#include "platform/physics/collider.h"

namespace engine {

// A box, `Size` in the object's local units (default 1 x 1 x 1).
class BoxCollider : public Collider {
 public:
  static void Describe(TypeBuilder<BoxCollider>& t);

  Vector3 Size() const { return _size; }
  void SetSize(Vector3 size);

  float Volume() const override;
  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;

 private:
  Vector3 _size = Vector3::One();
};

}  // namespace engine
