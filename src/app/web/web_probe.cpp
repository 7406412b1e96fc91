#include "app/web/web_probe.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {

nlohmann::json DescribeLayout(const engine::Scene& scene, const WebCanvas& canvas) {
  int width = 0, height = 0;
  canvas.DrawableSize(width, height);
  const engine::ScreenInsets& insets = canvas.SafeInsets();
  nlohmann::json texts = nlohmann::json::array();
  for (const engine::Text* t : scene.FindObjectsOfType<engine::Text>()) {
    if (!t->IsActiveAndEnabled() || t->GetText().empty()) {
      continue;
    }
    const auto* rect = t->GetComponent<engine::RectTransform>();
    if (!rect) {
      continue;
    }
    const engine::Rect r = rect->ScreenRect();  // screen pixels, y up
    const engine::Vector2 a = canvas.ScreenToCss(r.X, r.Y);
    const engine::Vector2 b = canvas.ScreenToCss(r.X + r.Width, r.Y + r.Height);
    texts.push_back({{"text", t->GetText()},
                     {"path", t->GetSceneObject().Path()},
                     {"left", std::min(a.x, b.x)},
                     {"top", std::min(a.y, b.y)},
                     {"right", std::max(a.x, b.x)},
                     {"bottom", std::max(a.y, b.y)},
                     {"cssPx", t->PixelFontSize() * canvas.ScreenToCssScale()}});
  }
  return {{"drawable", {width, height}},
          {"screen", {canvas.Fit().LayoutWidth, canvas.Fit().LayoutHeight}},
          {"pixelRatio", canvas.PixelRatio()},
          {"safeInsets", {insets.Left, insets.Top, insets.Right, insets.Bottom}},
          {"texts", texts}};
}

}  // namespace app
