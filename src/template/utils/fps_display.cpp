/*
 * Smooths the frame time in Update and draws it as text in OnGUI, with the label's size recomputed
 * from the screen on each draw.
 */
#include "template/utils/fps_display.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/render/gui.h"

namespace framework {

std::string FPSDisplay::Text(float deltaTime) {
  char buf[64];
  // A deltaTime of 0.02 prints as 20.0 ms (50 fps).
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", static_cast<double>(deltaTime) * 1000.0,
                1.0 / static_cast<double>(deltaTime));
  return buf;
}

void FPSDisplay::Update() {
  // Starting from 0 with steady 0.02 frames it reads 0.002, then 0.0038, so the first readings
  // show too short a time.
  deltaTime += (engine::Engine::Current().GetTime().UnscaledDeltaTime() - deltaTime) * 0.1f;
}

void FPSDisplay::OnGUI() {
  const engine::Screen& screen = engine::Engine::Current().GetScreen();
  // Integer arithmetic rounds down: a height of 1080 gives 21.
  const int h = screen.Height * 2 / 100;
  engine::GuiStyle style;
  style.FontSize = h;
  style.TextColor = {0.0f, 0.0f, 0.5f, 1.0f};
  engine::Gui::Label({0, 0, static_cast<float>(screen.Width), static_cast<float>(h)},
                     Text(deltaTime), style);
}

void FPSDisplay::Describe(engine::TypeBuilder<FPSDisplay>& t) {
  t.Base<engine::Component>();
  t.Field("deltaTime", &FPSDisplay::deltaTime);
}

}  // namespace framework
