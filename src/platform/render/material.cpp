#include "platform/render/material.h"

#include <algorithm>

#include "platform/core/type_descriptor.h"

namespace engine {

BlendState RenderMaterial::GetBlendState() const {
  switch (Mode) {
    case BlendMode::Opaque:
      return {};
    case BlendMode::Cutout:
      return {false, false, true, true};
    case BlendMode::Fade:
      return {true, false, false, false};
    case BlendMode::Transparent:
      return {true, true, false, false};
  }
  return {};  // a value outside the enum draws as opaque
}

void RenderMaterial::SetAlpha(float alpha) { BaseColor.a = std::max(alpha, 0.0f); }

void RenderMaterial::Describe(TypeBuilder<RenderMaterial>& t) {
  t.Field("BaseColor", &RenderMaterial::BaseColor);
  t.Field("Mode", &RenderMaterial::Mode);
  t.EnumNames<BlendMode>("Mode", {{"Opaque", 0}, {"Cutout", 1}, {"Fade", 2}, {"Transparent", 3}});
  t.Field("CastShadows", &RenderMaterial::CastShadows);
  t.Field("Glossiness", &RenderMaterial::Glossiness);
}

}  // namespace engine
