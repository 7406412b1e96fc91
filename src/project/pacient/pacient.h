#pragma once
// A swimmer in danger wearing a lifebuoy attach point. It registers with the game core, tells its
// shark when the lifebuoy is caught, and once its rope has reeled it in is lifted out of the
// water, carried to the boat and reported finished. Scene requirements: an animator on the
// patient's object or below (its transform is the body that is carried), a ragdoll controller on
// a child object (step 5 of the carry deactivates that object), a LifebuoyAttach below, and an
// active Boat in the scene.
#include <functional>

#include "platform/anim/animator.h"
#include "platform/anim/ragdoll_controller.h"
#include "platform/core/math.h"
#include "project/core/game_mono.h"
#include "template/di/injected_mono.h"
#include "template/signal/callback.h"

namespace game {

class AttachPoint;
class Boat;

class Pacient : public GameMono {
 public:
  using AttachCallback = framework::Callback<AttachPoint&>;

  // Seconds of the carry to the boat; the finish is reported at 0.7 of it after the flight began.
  static constexpr float kAnimTime = 1.8f;

  // True once the patient has been killed or has started its way to the boat.
  bool IsFinished = false;

  // The one listener told when the lifebuoy is caught (the guarding shark); empty at creation.
  // A later assignment replaces the earlier listener; a destroyed listener is skipped.
  const AttachCallback& OnAttach() const { return _onAttach; }
  void SetOnAttach(AttachCallback onAttach) { _onAttach = std::move(onAttach); }

  // Registers with the game core, then links the lifebuoy point to this patient.
  void OnSyncStart() override;
  // Called by the lifebuoy point when a lifebuoy head catches it.
  void OnAttachPull();
  // Called by the shark: dead for good. No guard of its own.
  void Kill();
  // Called by the lifebuoy rope once it has reeled the patient in. `detach` makes the rope's
  // head let go of the given point (may be empty); `handlerPos` is the rope handler's world
  // position. Ignored when already finished.
  virtual void ToBoat(std::function<void(AttachPoint*)> detach, engine::Vector3 handlerPos);

  AttachPoint* GetAttachPoint() const;

  static void Describe(engine::TypeBuilder<Pacient>& t);

 private:
  engine::Routine ToBoatCor(std::function<void(AttachPoint*)> detach, engine::Vector3 handlerPos);
  // False (with an error) when the carry lacks a part the scene must provide.
  bool CanCarry() const;
  void ReleaseRagdoll();

  engine::Ref<engine::Animator> _animator;          // GetChild
  engine::Ref<engine::RagdollController> _ragdoll;  // GetChild
  engine::Ref<AttachPoint> _attachPoint;            // GetChild; must be a LifebuoyAttach
  engine::Ref<Boat> _boat;                          // Find
  AttachCallback _onAttach;
  engine::RoutineHandle _routine;
};

}  // namespace game
