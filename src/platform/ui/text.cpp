/*
 * Adds the string, font size and alignment to what Graphic supplies, both as described fields and
 * in the draw item.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/core/type_descriptor.h"

namespace engine {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Base<Graphic>();
  t.Field("Text", &Text::_text);
  t.Field("FontSize", &Text::FontSize);
  t.Field("Alignment", &Text::Alignment);
  // These numbers repeat the values of TextAnchor by hand, so a change to the enum must be made
  // here too.
  t.EnumNames<TextAnchor>("Alignment", {{"UpperLeft", 0},
                                        {"UpperCenter", 1},
                                        {"UpperRight", 2},
                                        {"MiddleLeft", 3},
                                        {"MiddleCenter", 4},
                                        {"MiddleRight", 5},
                                        {"LowerLeft", 6},
                                        {"LowerCenter", 7},
                                        {"LowerRight", 8}});
}

// Only the y scale counts, and its sign is dropped so that mirroring does not flip the size: 40 at
// a scale of -0.5 gives 20.
float Text::PixelFontSize() const { return FontSize * std::fabs(GetTransform().LossyScale().y); }

void Text::AppendDrawItem(std::vector<UiDrawItem>& out) const {
  UiDrawItem item = MakeItem(UiDrawKind::Text);
  item.Text = _text;
  item.FontSize = PixelFontSize();
  item.Alignment = Alignment;
  out.push_back(std::move(item));
}

}  // namespace engine
