#pragma once
// Material and renderer helpers: the standard shader's blend-mode switch, alpha setters, a
// visibility test and a random colour.
#include "platform/core/camera.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace framework {

namespace ShaderExtensionMethods {

using BlendMode = engine::BlendMode;  // Opaque 0, Cutout 1, Fade 2, Transparent 3

// Sets "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite", the keywords "_ALPHATEST_ON",
// "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON" and the render queue as the mode's row says:
//   Opaque 0: 1 0 1, off off off, -1      Cutout 1: 1 0 1, on off off, 2450
//   Fade 2: 5 10 0, off on off, 3000      Transparent 3: 1 10 0, off off on, 3000
// Any other value changes nothing.
void ChangeRenderMode(engine::RenderMaterial& material, BlendMode blendMode);

}  // namespace ShaderExtensionMethods

namespace MaterialExtensionMethods {
// Keeps the colour; alpha = max(alpha, 0), no upper limit.
void SetAlpha(engine::RenderMaterial& material, float alpha);
}  // namespace MaterialExtensionMethods

namespace RendererExtensionMethods {
// Keeps the sprite's colour and sets its alpha as given.
void SetAlpha(engine::SpriteRenderer& spriteRenderer, float alpha);
// The renderer's world box against the camera's six frustum planes.
bool IsVisibleFrom(const engine::Renderer& renderer, const engine::Camera& camera);
}  // namespace RendererExtensionMethods

namespace ColorExtensionMethods {
// Ignores `color`: (clamp(3x), clamp(3y), clamp(3z), 1) for a random point (x, y, z) on the unit
// sphere, each clamped to [minClamp, 1].
engine::Color MakeRandomColor(engine::Color color, float minClamp);
}  // namespace ColorExtensionMethods

}  // namespace framework
