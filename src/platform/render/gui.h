#pragma once
// The immediate-mode UI: components draw from their OnGUI callback (every frame after
// LateUpdate) in screen pixels with the origin at the top-left and y down, the way a rectangle
// is written on a screen. A label is drawn from its rectangle's top-left corner and cut to
// its width (whole characters). Labels land in the active scene's LabelLayer, so they show for that
// frame only.
//
//   void FPSDisplay::OnGUI() {
//     engine::GuiStyle style;
//     style.FontSize = 38;
//     engine::Gui::Label({0, 0, 1080, 38}, "16.7 ms (60 fps)", style);
//   }
#include <string>

#include "platform/core/math.h"

namespace engine {

struct GuiRect {
  float X = 0, Y = 0;  // top-left corner, pixels from the screen's top-left
  float Width = 0, Height = 0;
};

struct GuiStyle {
  int FontSize = 0;  // pixels; 0: the default size
  Color TextColor = Color::White();
};

namespace Gui {

constexpr int kDefaultFontSize = 32;
// Nothing happens without an engine.
void Label(const GuiRect& position, std::string text, const GuiStyle& style = {});

}  // namespace Gui
}  // namespace engine
