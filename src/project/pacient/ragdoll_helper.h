#pragma once
// Switches the ragdoll's muscles on while the patient's lifebuoy is caught. OnAttach / OnDetach
// are bound in the scene to the lifebuoy point's events.
#include "platform/anim/ragdoll_controller.h"
#include "template/di/injected_mono.h"

namespace game {

class RagdollHelper : public framework::InjectedMono {
 public:
  // Muscles off from the start.
  void OnSyncStart() override;
  void OnAttach();
  void OnDetach();

  static void Describe(engine::TypeBuilder<RagdollHelper>& t);

 private:
  void SetMuscleWeight(float weight);

  engine::Ref<engine::RagdollController> _ragdoll;  // Get: on the same scene object
};

}  // namespace game
