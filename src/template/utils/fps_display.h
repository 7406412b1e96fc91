#pragma once
// The frame time in the top-left corner: "{0:0.0} ms ({1:0.} fps)" in dark blue, its height a
// fiftieth of the screen's. `deltaTime` follows the unscaled frame time smoothly (a tenth of the
// way each frame), so a paused game still shows how fast it draws.
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_descriptor.h"

namespace framework {

class FPSDisplay : public engine::Component {
 public:
  float deltaTime = 0;  // smoothed frame duration, seconds

  // "16.7 ms (60 fps)" for deltaTime 1/60.
  static std::string Text(float deltaTime);
  static void Describe(engine::TypeBuilder<FPSDisplay>& t);

 protected:
  void Update() override;
  void OnGUI() override;
};

}  // namespace framework
