/*
 * Completes the draw item that Graphic fills in with the sprite name, the one field an image
 * describes itself.
 */
#include "platform/ui/image.h"

#include "platform/core/type_descriptor.h"

namespace engine {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Base<Graphic>();
  t.Field("Sprite", &Image::Sprite);
}

void Image::AppendDrawItem(std::vector<UiDrawItem>& out) const {
  UiDrawItem item = MakeItem(UiDrawKind::Image);
  item.Sprite = Sprite;
  out.push_back(std::move(item));
}

}  // namespace engine
