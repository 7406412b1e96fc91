/*
 * Connects the engine's per-frame Update to the plain TimeService held by the component, and
 * registers the component type by name.
 */
#include "template/time/time_service_mono.h"

#include "platform/core/engine.h"
#include "platform/core/type_descriptor.h"

namespace framework {

void TimeServiceMono::Update() {
  _timeService.UpdateFromMono(engine::Engine::Current().GetTime().DeltaTime());
}

void RegisterTimeTypes() {
  engine::TypeRegistry::Global().Register<TimeServiceMono>("TimeServiceMono");
}

}  // namespace framework
