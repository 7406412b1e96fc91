#pragma once
// A text in the UI font, placed inside its rect by its alignment. The font size is in canvas
// units and scales with the canvas and the object's scale.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  static constexpr Color kDefaultColor{0.196f, 0.196f, 0.196f, 1.0f};

  float FontSize = 40.0f;
  TextAnchor Alignment = TextAnchor::MiddleCenter;

  Text() { SetColor(kDefaultColor); }

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }

  // The font size on the screen, in pixels.
  float PixelFontSize() const;

  void AppendDrawItem(std::vector<UiDrawItem>& out) const override;

  static void Describe(TypeBuilder<Text>& t);

 private:
  std::string _text;
};

}  // namespace engine
