/*
 * Toggles the active state of one referenced object from two handlers that Describe exposes by
 * name as operations; with no object set, both do nothing.
 */
#include "project/pacient/pacient_lifebuoy.h"

#include "platform/core/type_descriptor.h"

namespace game {

void PacientLifebuoy::OnAttach() {
  if (_mesh) {
    _mesh->SetActive(true);
  }
}

void PacientLifebuoy::OnDetach() {
  if (_mesh) {
    _mesh->SetActive(false);
  }
}

void PacientLifebuoy::Describe(engine::TypeBuilder<PacientLifebuoy>& t) {
  t.Base<engine::Component>();
  t.Field("_mesh", &PacientLifebuoy::_mesh);
  t.Operation("OnAttach", &PacientLifebuoy::OnAttach);
  t.Operation("OnDetach", &PacientLifebuoy::OnDetach);
}

}  // namespace game
