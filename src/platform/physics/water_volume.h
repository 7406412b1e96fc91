#pragma once
// A body of water (level data). Dynamic bodies whose bounds reach below the surface inside the
// volume's area are lifted by the weight of the water their submerged part displaces (the
// fraction of their bounds' height under the surface times their colliders' volume) and slowed
// by Drag and AngularDrag (decay rates per second, applied in full while any part is under) and
// by the water's form drag, which grows with the square of the speed and the body's cross
// section (FormDrag is its coefficient): a large light body lifted from deep rises at a few
// metres per second, as a ball does, instead of shooting out of the water. A body lighter than
// the water it could displace settles floating at the surface.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

class SceneObject;

// A body going into the water: which (empty once it is gone), where it crossed the surface and
// how fast it moved (m/s).
struct WaterEntry {
  Ref<SceneObject> Body;
  Vector3 Point;
  float Speed = 0;
};

class WaterVolume : public Component {
 public:
  static void Describe(TypeBuilder<WaterVolume>& t);

  // The surface is at the object's world y plus SurfaceHeight (default 0).
  float SurfaceHeight = 0.0f;
  // Horizontal size (x, z) of the area, centred on the object (default 1000 x 1000), and how far
  // below the surface the water reaches (default 1000).
  Vector2 Size = {1000.0f, 1000.0f};
  float Depth = 1000.0f;
  // kg/m^3 (default 1000). Drag default 3 (a body released deep settles within seconds),
  // AngularDrag default 1.
  float Density = 1000.0f;
  float Drag = 3.0f;
  float AngularDrag = 1.0f;
  // Drag coefficient of the submerged part against the flow (a sphere's is about 0.5); 0: none.
  float FormDrag = 0.5f;

  // Told, in the order added, after the fixed step in which a dynamic body's bounds went under
  // this surface (a body that is in the water from its first step on has not entered it).
  void AddEnterListener(std::function<void(const WaterEntry&)> listener) {
    _enterListeners.push_back(std::move(listener));
  }
  void NotifyEnter(const WaterEntry& entry) const;

  float SurfaceY() const;
  // Whether a point lies in the water (under the surface, inside the area).
  bool Contains(Vector3 point) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::function<void(const WaterEntry&)>> _enterListeners;
};

}  // namespace engine
