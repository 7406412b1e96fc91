#pragma once
// What a renderer's surface looks like. Blend modes keep the template's numbering
// (Opaque 0, Cutout 1, Fade 2, Transparent 3).
#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

// Which blend factors and depth writes a mode uses; the GL front-end maps them one to one.
struct BlendState {
  bool Blend = false;  // off: source replaces destination
  bool PremultipliedAlpha =
      false;  // source factor one (Transparent) instead of source alpha (Fade)
  bool DepthWrite = true;
  bool AlphaTest = false;  // Cutout: fragments under half alpha are dropped
};

struct RenderMaterial {
  Color BaseColor = Color::White();  // linear 0..1; alpha used by Cutout, Fade, Transparent
  BlendMode Mode = BlendMode::Opaque;
  bool CastShadows = true;
  float Glossiness = 0.3f;  // 0 matte .. 1 shiny; drives the specular highlight

  bool IsTransparent() const { return Mode == BlendMode::Fade || Mode == BlendMode::Transparent; }
  BlendState GetBlendState() const;
  // Keeps the colour, alpha = max(alpha, 0) (no upper limit).
  void SetAlpha(float alpha);

  static void Describe(TypeBuilder<RenderMaterial>& t);
};

}  // namespace engine
