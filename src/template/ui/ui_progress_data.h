#pragma once
// What a level progress bar shows. Nothing in this game produces it yet.
#include <cstdint>

namespace framework {

struct UiProgressData {
  bool IsActiveView = false;  // whether the progress panel is shown
  float ProgressProc = 0;     // filled fraction of the bar, 1 for a full bar
  std::int32_t CurrentLevel = 0;
  std::int32_t NextLevel = 0;
};

}  // namespace framework
