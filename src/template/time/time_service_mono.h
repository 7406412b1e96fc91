#pragma once
// The component that ticks a TimeService every frame with the frame's scaled delta time.
#include "platform/core/component.h"
#include "template/time/time_service.h"

namespace framework {

class TimeServiceMono : public engine::Component {
 public:
  void Register(IUpdater& obj) { _timeService.Register(obj); }
  void UnRegister(IUpdater& obj) { _timeService.UnRegister(obj); }
  // Its own service, created with the component and never replaced (for MissingDetector).
  TimeService& Service() { return _timeService; }

 protected:
  void Update() override;

 private:
  TimeService _timeService;
};

// Registers TimeServiceMono with the global type registry, for scene files.
void RegisterTimeTypes();

}  // namespace framework
