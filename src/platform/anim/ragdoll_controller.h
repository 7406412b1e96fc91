#pragma once
// The controller of an active ragdoll: how strongly the ragdoll follows its animated pose. The
// engine keeps the values for the renderer and tests; it does not simulate the muscles.
//   pin weight      0..1, how firmly the ragdoll is pinned to the animated pose (default 1)
//   mapping weight  0..1, how much the ragdoll's pose is mapped onto the animation (default 1)
//   muscle weight   0..1, the strength of the muscles (default 1)
// Weights are clamped to 0..1; a NaN is refused with a warning and the old value kept.
#include "platform/core/component.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

enum class RagdollState { Alive, Dead, Frozen };

class RagdollController : public Component {
 public:
  float PinWeight() const { return _pinWeight; }
  void SetPinWeight(float weight);
  float MappingWeight() const { return _mappingWeight; }
  void SetMappingWeight(float weight);
  float MuscleWeight() const { return _muscleWeight; }
  void SetMuscleWeight(float weight);

  RagdollState State() const { return _state; }
  void SetState(RagdollState state);
  bool IsDead() const { return _state == RagdollState::Dead; }

  static void Describe(TypeBuilder<RagdollController>& t);

 protected:
  // Editor-set weights arrive unchecked; they are brought into range here.
  void Awake() override;

 private:
  void SetWeight(float& field, float weight, const char* what);

  float _pinWeight = 1.0f;
  float _mappingWeight = 1.0f;
  float _muscleWeight = 1.0f;
  RagdollState _state = RagdollState::Alive;
};

}  // namespace engine
