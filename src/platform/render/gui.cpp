/*
 * Converts a label given in top-left screen coordinates into a bottom-left based one and queues it
 * in the active scene's label layer.
 */
#include "platform/render/gui.h"

#include "platform/core/engine.h"
#include "platform/render/label_layer.h"

namespace engine::Gui {

void Label(const GuiRect& position, std::string text, const GuiStyle& style) {
  if (!Engine::HasCurrent()) {
    return;
  }
  Engine& engine = Engine::Current();
  engine::Label label;
  label.Text = std::move(text);
  // Label positions are bottom-left based with y up.
  label.Position = {position.X, static_cast<float>(engine.GetScreen().Height) - position.Y, 0};
  label.Space = LabelSpace::Screen;
  label.Anchor = LabelAnchor::TopLeft;
  label.FontSize = static_cast<float>(style.FontSize > 0 ? style.FontSize : kDefaultFontSize);
  label.TextColor = style.TextColor;
  // ClipWidth 0 would mean no limit, so a width of zero or less is passed on as -1.
  label.ClipWidth =
      position.Width > 0 ? position.Width : -1.0f;  // an empty rectangle shows nothing
  label.DropShadow = false;
  LabelLayer::Of(engine.ActiveScene()).Draw(std::move(label));
}

}  // namespace engine::Gui
