/*
 * Hands out places by a running count, matched on each call against the places that are set, and
 * creates a new child object once the count passes them.
 */
#include "project/pacient/boat.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"

namespace game {

engine::Transform* Boat::TakePlace() {
  // Returns before the count rises, so a failed call uses up no place.
  if (!PacientPosition) {
    return nullptr;
  }
  std::vector<engine::Transform*> listed{PacientPosition.Get()};
  for (const engine::Ref<engine::Transform>& place : PacientPlaces) {
    // Empty entries are skipped and take no number.
    if (place) {
      listed.push_back(place.Get());
    }
  }
  const auto index = static_cast<std::size_t>(_taken++);
  if (index < listed.size()) {
    return listed[index];
  }
  // One more in the row beyond the last place, at its height, turn and scale.
  engine::Transform& last = *listed.back();
  // With 3 listed places, the fifth call has index 4 and beyond 2, so Place5 stands 2 * 0.45 = 0.9
  // m past the last one.
  const std::size_t beyond = index - listed.size() + 1;
  engine::SceneObject& made = GetSceneObject().CreateChild("Place" + std::to_string(index + 1));
  made.SetPositionAndRotation(last.Position() + last.Rotation() * engine::Vector3::Right() *
                                                    (PlaceSpacing * static_cast<float>(beyond)),
                              last.Rotation());
  made.SetLocalScale(last.LocalScale());
  _laidOut.emplace_back(&made);
  return &made;
}

void Boat::Describe(engine::TypeBuilder<Boat>& t) {
  t.Base<engine::Component>();
  t.Field("PacientPosition", &Boat::PacientPosition);
  t.Field("PacientPlaces", &Boat::PacientPlaces);
  t.Field("PlaceSpacing", &Boat::PlaceSpacing);
}

}  // namespace game
