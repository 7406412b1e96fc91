#pragma once
// Base of every injected component. On creation (the engine's Awake) it asks the scene's root
// to fill its marked fields and to start it: at once when the root has had its first frame,
// otherwise together with the other early components in that first frame, in three steps:
// OnSyncStart (every queued component first), OnSyncAfterStart, then the routine of
// OnSyncLastCallRoutine. Derived classes put their creation work into these steps; Awake is
// sealed so the order cannot be skipped.
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/type_descriptor_fwd.h"

namespace framework {

class SignalBus;
class WaitSystem;

class InjectedMono : public engine::Component {
 public:
  virtual void OnSyncStart() {}
  virtual void OnSyncAfterStart() {}
  // The third step; the base waits one frame and ends.
  virtual engine::Routine OnSyncLastCallRoutine();
  // Second step, then the third as a routine of this component when its own object is active.
  void OnSyncStartInternal();

  static void Describe(engine::TypeBuilder<InjectedMono>& t);

 protected:
  void Awake() final;
  void OnDestroy() override;

  // Filled from the system root's offers (exact types). A game adds its own services in a base
  // of its own.
  engine::Ref<framework::SignalBus> SignalBus;
  engine::Ref<framework::WaitSystem> WaitSystem;
};

}  // namespace framework
