#include "template/di/injected_mono.h"

#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "template/di/mono_di.h"
#include "template/runtime/wait_system.h"
#include "template/signal/signal_bus.h"

namespace framework {

void InjectedMono::Describe(engine::TypeBuilder<InjectedMono>& t) {
  t.Base<engine::Component>();
  t.Field("SignalBus", &InjectedMono::SignalBus, engine::Marker::In);
  t.Field("WaitSystem", &InjectedMono::WaitSystem, engine::Marker::In);
}

engine::Routine InjectedMono::OnSyncLastCallRoutine() { co_await engine::NextFrame{}; }

void InjectedMono::OnSyncStartInternal() {
  OnSyncAfterStart();
  // Own flag only, as the protocol asks; the engine refuses (with a warning) under an inactive
  // parent.
  if (GetSceneObject().ActiveSelf()) {
    StartRoutine(OnSyncLastCallRoutine());
  }
}

void InjectedMono::Awake() {
  MonoDI* root = MonoDI::InstanceIn(GetScene());
  if (!root) {
    engine::Log::Error(TypeName() + " on " + GetSceneObject().Path() +
                       ": the scene has no active MonoDI, so it is neither injected nor started");
    return;
  }
  root->FixDependencies(*this);
}

void InjectedMono::OnDestroy() {
  if (MonoDI* root = MonoDI::InstanceIn(GetScene())) {
    root->Clear(*this);
  }
}

}  // namespace framework
