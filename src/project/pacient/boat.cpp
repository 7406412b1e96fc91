#include "project/pacient/boat.h"

#include "platform/core/type_descriptor.h"

namespace game {

void Boat::Describe(engine::TypeBuilder<Boat>& t) {
  t.Base<engine::Component>();
  t.Field("PacientPosition", &Boat::PacientPosition);
}

}  // namespace game
