// Buoyline's executable. The game window is not built yet, so every start runs the headless
// runner, which for now steps the (still empty) build and says so.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/core.h"

namespace {
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}
}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
    } else if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: buoyline [--headless]\n");
      return 0;
    }
  }
  if (!headless) {
    std::printf(HasDisplay() ? "The game window is not built yet: running the headless runner.\n"
                             : "No display found: running the headless runner.\n");
  }
  engine::Log::SetEcho(false);
  engine::Engine engine;
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(1.0f / 60.0f);
  }
  std::printf("Buoyline headless runner: the build has no levels yet; stepped %d empty frames.\n",
              engine.GetTime().FrameCount());
  return 0;
}
