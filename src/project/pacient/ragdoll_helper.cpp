/*
 * Drives one muscle weight between two values: the start hook and a release write 0, a catch
 * writes 1, and all go through one setter that does nothing without a ragdoll controller.
 */
#include "project/pacient/ragdoll_helper.h"

#include "platform/core/type_descriptor.h"

namespace game {

void RagdollHelper::OnSyncStart() { SetMuscleWeight(0); }

void RagdollHelper::OnAttach() { SetMuscleWeight(1); }

void RagdollHelper::OnDetach() { SetMuscleWeight(0); }

void RagdollHelper::SetMuscleWeight(float weight) {
  if (_ragdoll) {
    _ragdoll->SetMuscleWeight(weight);
  }
}

void RagdollHelper::Describe(engine::TypeBuilder<RagdollHelper>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_ragdoll", &RagdollHelper::_ragdoll, engine::Marker::Get);
  t.Operation("OnAttach", &RagdollHelper::OnAttach);
  t.Operation("OnDetach", &RagdollHelper::OnDetach);
}

}  // namespace game
