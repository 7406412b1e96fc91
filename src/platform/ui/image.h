#pragma once
// A filled rectangle, optionally showing a named sprite or shape stretched over its rect and
// tinted by its colour.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  std::string Sprite;  // empty: a plain rectangle of the colour

  void AppendDrawItem(std::vector<UiDrawItem>& out) const override;

  static void Describe(TypeBuilder<Image>& t);
};

}  // namespace engine
