/*
 * Keeps three ragdoll weights and a state within their allowed values. The public setters refuse
 * bad input and keep the old value, while Awake repairs fields that were filled without going
 * through the setters.
 */
#include "platform/anim/ragdoll_controller.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_descriptor.h"

namespace engine {

// NaN is caught before the clamp because it compares false with every bound. Other values are
// clamped: 1.4 becomes 1 and -0.2 becomes 0.
void RagdollController::SetWeight(float& field, float weight, const char* what) {
  if (std::isnan(weight)) {
    Log::Warning(std::string("RagdollController on \"") + GetSceneObject().Path() + "\": " + what +
                 " weight NaN refused");
    return;
  }
  field = Mathf::Clamp01(weight);
}

void RagdollController::SetPinWeight(float weight) { SetWeight(_pinWeight, weight, "pin"); }
void RagdollController::SetMappingWeight(float weight) {
  SetWeight(_mappingWeight, weight, "mapping");
}
void RagdollController::SetMuscleWeight(float weight) {
  SetWeight(_muscleWeight, weight, "muscle");
}

void RagdollController::SetState(RagdollState state) {
  // A value cast from an unlisted integer matches no case and leaves the state unchanged. Every
  // listed state can follow any other, so Dead can return to Alive.
  switch (state) {
    case RagdollState::Alive:
    case RagdollState::Dead:
    case RagdollState::Frozen:
      _state = state;
      return;
  }
  Log::Warning("RagdollController on \"" + GetSceneObject().Path() + "\": unknown state refused");
}

void RagdollController::Awake() {
  // NaN from a scene file falls back to the default rather than being kept.
  for (float* weight : {&_pinWeight, &_mappingWeight, &_muscleWeight}) {
    *weight = std::isnan(*weight) ? 1.0f : Mathf::Clamp01(*weight);
  }
  if (_state != RagdollState::Alive && _state != RagdollState::Dead &&
      _state != RagdollState::Frozen) {
    _state = RagdollState::Alive;
  }
}

void RagdollController::Describe(TypeBuilder<RagdollController>& t) {
  t.Base<Component>();
  t.Field("_pinWeight", &RagdollController::_pinWeight);
  t.Field("_mappingWeight", &RagdollController::_mappingWeight);
  t.Field("_muscleWeight", &RagdollController::_muscleWeight);
  t.Field("_state", &RagdollController::_state);
  // The numbers repeat the enumerators' implicit values, so reordering RagdollState means changing
  // them here too.
  t.EnumNames<RagdollState>("_state", {{"Alive", 0}, {"Dead", 1}, {"Frozen", 2}});
}

}  // namespace engine
