#pragma once
// Whether the primary pointer is over the UI: a cast of the current pointer position against
// every UI raycaster of the active scene's event system.
#include <vector>

#include "platform/ui/raycast_result.h"

namespace framework {

class UiHelper {
 public:
  // Fills and returns the shared list (topmost hit first). It stays valid only until the next
  // call; main thread only, one caller at a time.
  static std::vector<engine::RaycastResult>& RaycastMouse();
  // True when at least one hit of a fresh cast is valid; false for no hits, or without a scene.
  static bool IsOnUi();

 private:
  static std::vector<engine::RaycastResult> results;
};

}  // namespace framework
