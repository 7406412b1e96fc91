/*
 * Applies render settings to materials and sprites, and makes random colours. The blend-mode
 * switch picks one row of settings and writes it only once the mode is known. The material alpha
 * setter and the visibility test forward to the engine object they are given.
 */
#include "template/utils/shader_extension_methods.h"

#include "platform/core/random.h"

namespace framework {

namespace ShaderExtensionMethods {

void ChangeRenderMode(engine::RenderMaterial& material, BlendMode blendMode) {
  struct Row {
    int SrcBlend, DstBlend, ZWrite;
    bool AlphaTest, AlphaBlend, AlphaPremultiply;
    int RenderQueue;
  };
  Row row{};
  switch (blendMode) {
    case BlendMode::Opaque:
      row = {1, 0, 1, false, false, false, -1};
      break;
    case BlendMode::Cutout:
      row = {1, 0, 1, true, false, false, 2450};
      break;
    case BlendMode::Fade:
      row = {5, 10, 0, false, true, false, 3000};
      break;
    case BlendMode::Transparent:
      row = {1, 10, 0, false, false, true, 3000};
      break;
    default:
      // Returns before the first write, so an unknown mode cannot put the zeroed row into the
      // material.
      return;
  }
  material.SetFloat("_Mode", static_cast<float>(static_cast<int>(blendMode)));
  material.SetInt("_SrcBlend", row.SrcBlend);
  material.SetInt("_DstBlend", row.DstBlend);
  material.SetInt("_ZWrite", row.ZWrite);
  // Keywords are switched off as well as on; going from Fade to Cutout must clear the blend
  // keyword that Fade set.
  material.SetKeyword("_ALPHATEST_ON", row.AlphaTest);
  material.SetKeyword("_ALPHABLEND_ON", row.AlphaBlend);
  material.SetKeyword("_ALPHAPREMULTIPLY_ON", row.AlphaPremultiply);
  material.RenderQueue = row.RenderQueue;
}

}  // namespace ShaderExtensionMethods

namespace MaterialExtensionMethods {
void SetAlpha(engine::RenderMaterial& material, float alpha) { material.SetAlpha(alpha); }
}  // namespace MaterialExtensionMethods

namespace RendererExtensionMethods {

void SetAlpha(engine::SpriteRenderer& spriteRenderer, float alpha) {
  engine::Color c = spriteRenderer.GetColor();
  // Changes only the alpha of a copy, so writing the whole colour back keeps red, green and blue.
  c.a = alpha;
  spriteRenderer.SetColor(c);
}

bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera) {
  return renderer.IsVisibleFrom(camera);
}

}  // namespace RendererExtensionMethods

namespace ColorExtensionMethods {

engine::Color MakeRandomColor(engine::Color /*color*/, float minClamp) {
  const engine::Vector3 p = engine::Random::OnUnitSphere();
  // Written out rather than std::clamp: a minClamp above 1 must not be undefined behaviour.
  auto clamp = [minClamp](float v) { return v < minClamp ? minClamp : (v > 1.0f ? 1.0f : v); };
  // Tripling pushes many components past the limits: with minClamp 0.2, the point (0.6, 0, -0.8)
  // gives (1, 0.2, 0.2).
  return {clamp(3 * p.x), clamp(3 * p.y), clamp(3 * p.z), 1};
}

}  // namespace ColorExtensionMethods

}  // namespace framework
