/*
 * Resolves a material's named properties, keywords and queue into the state it is drawn with.
 * Explicit values live in small name-value lists, and lookups fall back to the table for the
 * current Mode when a standard name has no entry. GetBlendState reads through those same lookups,
 * so a later change of Mode alters only what was not set explicitly.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <cmath>

#include "platform/core/type_descriptor.h"

namespace engine {
namespace {

// Null means never set, which differs from a stored 0 or false. The pointer goes into the list, so
// adding an entry can invalidate it.
template <class V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view name) {
  for (const auto& [key, value] : list) {
    if (key == name) {
      return &value;
    }
  }
  return nullptr;
}

// Overwrites an existing entry, so each name appears at most once.
template <class V>
void SetIn(std::vector<std::pair<std::string, V>>& list, std::string_view name, V value) {
  for (auto& [key, v] : list) {
    if (key == name) {
      v = value;
      return;
    }
  }
  list.emplace_back(std::string(name), value);
}

}  // namespace

ModeSettings ModeDefaults(BlendMode mode) {
  using F = BlendFactor;
  switch (mode) {
    case BlendMode::Cutout:
      return {F::One, F::Zero, true, true, false, false, RenderQueues::AlphaTest};
    case BlendMode::Fade:
      return {F::SrcAlpha, F::OneMinusSrcAlpha,      false, false, true,
              false,       RenderQueues::Transparent};
    // The source factor is One because the colour is already multiplied by alpha: 0.8 at alpha
    // 0.25 adds 0.2 to 0.75 of the background.
    case BlendMode::Transparent:
      return {F::One, F::OneMinusSrcAlpha, false, false, false, true, RenderQueues::Transparent};
    case BlendMode::Opaque:
    default:
      return {F::One, F::Zero, true, false, false, false, RenderQueues::Geometry};
  }
}

// Settings are resolved one by one and don't affect each other. A Fade material with factors set
// to One and Zero no longer blends, yet keeps queue 3000 and still counts as transparent.
BlendState RenderMaterial::GetBlendState() const {
  const ModeSettings d = ModeDefaults(Mode);
  BlendState s;
  // The clamp keeps arbitrary numbers within the BlendFactor values, 0 to 10.
  s.Source = static_cast<BlendFactor>(
      Mathf::Clamp(GetInt("_SrcBlend", static_cast<int>(d.Source)), 0, 10));
  s.Destination = static_cast<BlendFactor>(
      Mathf::Clamp(GetInt("_DstBlend", static_cast<int>(d.Destination)), 0, 10));
  s.Blend = !(s.Source == BlendFactor::One && s.Destination == BlendFactor::Zero);
  s.DepthWrite = GetInt("_ZWrite", d.DepthWrite ? 1 : 0) != 0;
  s.AlphaTest = IsKeywordEnabled("_ALPHATEST_ON");
  s.PremultipliedAlpha = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  // A queue of 0 or more replaces the mode's, so an Opaque material at 2600 is sorted with the
  // transparent items.
  s.Queue = RenderQueue >= 0 ? RenderQueue : d.Queue;
  return s;
}

void RenderMaterial::SetAlpha(float alpha) { BaseColor.a = std::max(alpha, 0.0f); }

const float* RenderMaterial::FindFloat(std::string_view name) const {
  return FindIn(_floats, name);
}
const bool* RenderMaterial::FindKeyword(std::string_view name) const {
  return FindIn(_keywords, name);
}

void RenderMaterial::SetFloat(std::string_view name, float value) {
  if (name == "_Mode") {
    // The fraction is dropped, so 2.9 selects Fade. An unknown number is kept, and ModeDefaults
    // treats it as Opaque.
    Mode = static_cast<BlendMode>(static_cast<int>(value));
    return;
  }
  SetIn(_floats, name, value);
}

float RenderMaterial::GetFloat(std::string_view name, float fallback) const {
  if (name == "_Mode") {
    return static_cast<float>(static_cast<int>(Mode));
  }
  // A stored value wins even when it is 0. For the three standard names below, the mode answers
  // and the caller's fallback is not used.
  if (const float* v = FindFloat(name)) {
    return *v;
  }
  const ModeSettings d = ModeDefaults(Mode);
  if (name == "_SrcBlend") return static_cast<float>(d.Source);
  if (name == "_DstBlend") return static_cast<float>(d.Destination);
  if (name == "_ZWrite") return d.DepthWrite ? 1.0f : 0.0f;
  return fallback;
}

int RenderMaterial::GetInt(std::string_view name, int fallback) const {
  // Rounds to the nearest whole number, so 4.6 reads as 5. Integers pass through float and are
  // exact up to 16,777,216.
  return static_cast<int>(std::lround(GetFloat(name, static_cast<float>(fallback))));
}

void RenderMaterial::SetVector(std::string_view name, Vector4 value) {
  // Handled before the list, so the colour has one home and cannot disagree with BaseColor.
  if (name == "_Color") {
    BaseColor = {value.x, value.y, value.z, value.w};
    return;
  }
  SetIn(_vectors, name, value);
}

Vector4 RenderMaterial::GetVector(std::string_view name) const {
  if (name == "_Color") {
    return {BaseColor.r, BaseColor.g, BaseColor.b, BaseColor.a};
  }
  const Vector4* v = FindIn(_vectors, name);
  return v ? *v : Vector4{};
}

void RenderMaterial::SetColor(std::string_view name, Color value) {
  SetVector(name, {value.r, value.g, value.b, value.a});
}

Color RenderMaterial::GetColor(std::string_view name) const {
  const Vector4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}

bool RenderMaterial::HasProperty(std::string_view name) const {
  // The standard names count as present even when never set. Keywords are not searched.
  return name == "_Mode" || name == "_Color" || name == "_SrcBlend" || name == "_DstBlend" ||
         name == "_ZWrite" || FindFloat(name) || FindIn(_vectors, name);
}

void RenderMaterial::SetKeyword(std::string_view keyword, bool enabled) {
  SetIn(_keywords, keyword, enabled);
}

bool RenderMaterial::IsKeywordEnabled(std::string_view keyword) const {
  // A stored false also wins: disabling "_ALPHATEST_ON" turns the test off in Cutout mode.
  if (const bool* v = FindKeyword(keyword)) {
    return *v;
  }
  const ModeSettings d = ModeDefaults(Mode);
  if (keyword == "_ALPHATEST_ON") return d.AlphaTest;
  if (keyword == "_ALPHABLEND_ON") return d.AlphaBlend;
  if (keyword == "_ALPHAPREMULTIPLY_ON") return d.AlphaPremultiply;
  return false;
}

// Registers the plain fields only, not the named property and keyword lists. The enum numbers must
// match BlendMode.
void RenderMaterial::Describe(TypeBuilder<RenderMaterial>& t) {
  t.Field("BaseColor", &RenderMaterial::BaseColor);
  t.Field("Mode", &RenderMaterial::Mode);
  t.EnumNames<BlendMode>("Mode", {{"Opaque", 0}, {"Cutout", 1}, {"Fade", 2}, {"Transparent", 3}});
  t.Field("CastShadows", &RenderMaterial::CastShadows);
  t.Field("Glossiness", &RenderMaterial::Glossiness);
  t.Field("RenderQueue", &RenderMaterial::RenderQueue);
}

}  // namespace engine
