#pragma once
// Where rescued patients go. Each patient carried to the boat takes a place of its own, in the
// order the carries begin: PacientPosition first, then the PacientPlaces in their order; past
// those the boat lays out further places in a row beyond the last, one PlaceSpacing apart along
// the last place's right. A carried patient ends at its place's world position and world
// rotation, with the place's local scale.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/type_descriptor_fwd.h"

namespace game {

class Boat : public engine::Component {
 public:
  engine::Ref<engine::Transform> PacientPosition;             // editor; must be set
  std::vector<engine::Ref<engine::Transform>> PacientPlaces;  // editor; may be empty
  float PlaceSpacing = 0.45f;                                 // editor, m

  // The next free place; null only without PacientPosition. A place once taken stays taken.
  engine::Transform* TakePlace();
  int PlacesTaken() const { return _taken; }

  static void Describe(engine::TypeBuilder<Boat>& t);

 private:
  int _taken = 0;
  std::vector<engine::Ref<engine::Transform>> _laidOut;  // places made past the listed ones
};

}  // namespace game
