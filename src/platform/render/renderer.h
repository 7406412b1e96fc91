#pragma once
// Base of the components that draw something at their scene object: mesh renderers and sprite
// renderers. `Bounds()` is the world-space box around what it draws, for visibility tests.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor.h"

namespace engine {

class Renderer : public Component {
 public:
  virtual engine::Bounds Bounds() const = 0;
  // Whether the box lies (at least partly) inside the camera's six frustum planes.
  bool IsVisibleFrom(const class Camera& camera) const;
};

// The world box around a box of local bounds `local` placed by the object's world transform.
engine::Bounds TransformBounds(const SceneObject& object, const engine::Bounds& local);

}  // namespace engine
