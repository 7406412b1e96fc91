#include "platform/physics/water_volume.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_descriptor.h"
#include "platform/physics/detail/world_state.h"

namespace engine {

void WaterVolume::Describe(TypeBuilder<WaterVolume>& t) {
  t.Base<Component>();
  t.Field("SurfaceHeight", &WaterVolume::SurfaceHeight);
  t.Field("Size", &WaterVolume::Size);
  t.Field("Depth", &WaterVolume::Depth);
  t.Field("Density", &WaterVolume::Density);
  t.Field("Drag", &WaterVolume::Drag);
  t.Field("AngularDrag", &WaterVolume::AngularDrag);
  t.Field("FormDrag", &WaterVolume::FormDrag);
  t.Positive({"Size", "Depth"});
}

float WaterVolume::SurfaceY() const { return GetSceneObject().Position().y + SurfaceHeight; }

// Size.y spans world z, and the object's rotation plays no part. Edges count as inside: surface 2
// with Depth 5 accepts y from -3 to 2.
bool WaterVolume::Contains(Vector3 point) const {
  Vector3 centre = GetSceneObject().Position();
  float surface = SurfaceY();
  return point.y <= surface && point.y >= surface - Depth &&
         std::fabs(point.x - centre.x) <= Size.x * 0.5f &&
         std::fabs(point.z - centre.z) <= Size.y * 0.5f;
}

void WaterVolume::NotifyEnter(const WaterEntry& entry) const {
  // A listener added while telling waits for the next entry.
  const std::size_t count = _enterListeners.size();
  for (std::size_t i = 0; i < count; ++i) {
    _enterListeners[i](entry);
  }
}

void WaterVolume::OnEnable() {
  auto& waters = physics_detail::WorldOf(GetScene()).waters;
  // A volume listed already is not added twice.
  if (std::find(waters.begin(), waters.end(), this) == waters.end()) {
    waters.push_back(this);
  }
}

void WaterVolume::OnDisable() {
  auto& waters = physics_detail::WorldOf(GetScene()).waters;
  waters.erase(std::remove(waters.begin(), waters.end(), this), waters.end());
}

}  // namespace engine
