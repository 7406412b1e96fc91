#pragma once
// What a renderer's surface looks like. Blend modes keep the template's numbering
// (Opaque 0, Cutout 1, Fade 2, Transparent 3).
//
// A material also holds named shader properties (floats, vectors), keywords and a render queue,
// as a standard shader reads them. The renderer draws from the resolved state (GetBlendState):
//   "_SrcBlend", "_DstBlend"  blend factors (BlendFactor numbering); one/zero is no blending
//   "_ZWrite"                 depth writes on (1) or off (0)
//   "_ALPHATEST_ON"           fragments under half alpha are dropped
//   "_ALPHAPREMULTIPLY_ON"    the colour is multiplied by its alpha before blending
//   RenderQueue               draw order; above 2500 the item is sorted back to front with the
//                             transparent ones; -1 takes the queue the Mode implies
// Whatever has not been set explicitly comes from `Mode` (the table in ModeDefaults), so a
// material that only names its Mode draws as that mode. "_Mode" and "_Color" are the Mode and
// BaseColor fields themselves. Other properties ("_Center", "_Power", ...) are kept for the
// shaders that read them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/type_descriptor_fwd.h"

namespace engine {

enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

// Blend factors in the numbering shaders and scene data use.
enum class BlendFactor {
  Zero = 0,
  One = 1,
  DstColor = 2,
  SrcColor = 3,
  OneMinusDstColor = 4,
  SrcAlpha = 5,
  OneMinusSrcColor = 6,
  DstAlpha = 7,
  OneMinusDstAlpha = 8,
  SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

namespace RenderQueues {
constexpr int FromShader = -1;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int GeometryLast = 2500;  // above this: transparent, sorted back to front
constexpr int Transparent = 3000;
}  // namespace RenderQueues

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_ = 0) : x(v.x), y(v.y), z(v.z), w(w_) {}  // NOLINT
  constexpr bool operator==(const Vector4&) const = default;
};

// Which blend factors, depth writes, alpha test and queue an item is drawn with; the GL
// front-end maps them one to one.
struct BlendState {
  bool Blend = false;               // false: source replaces destination (one, zero)
  bool PremultipliedAlpha = false;  // "_ALPHAPREMULTIPLY_ON"
  bool DepthWrite = true;
  bool AlphaTest = false;  // "_ALPHATEST_ON": fragments under half alpha are dropped
  BlendFactor Source = BlendFactor::One;
  BlendFactor Destination = BlendFactor::Zero;
  int Queue = RenderQueues::Geometry;

  bool IsTransparent() const { return Queue > RenderQueues::GeometryLast; }
  constexpr bool operator==(const BlendState&) const = default;
};

// The standard shader's settings for each mode (unknown values: Opaque's).
struct ModeSettings {
  BlendFactor Source, Destination;
  bool DepthWrite, AlphaTest, AlphaBlend, AlphaPremultiply;
  int Queue;
};
ModeSettings ModeDefaults(BlendMode mode);

struct RenderMaterial {
  Color BaseColor = Color::White();    // "_Color"; linear 0..1; alpha used by blending modes
  BlendMode Mode = BlendMode::Opaque;  // "_Mode"
  bool CastShadows = true;
  float Glossiness = 0.3f;  // 0 matte .. 1 shiny; drives the specular highlight
  int RenderQueue = RenderQueues::FromShader;

  bool IsTransparent() const { return GetBlendState().IsTransparent(); }
  BlendState GetBlendState() const;
  // Keeps the colour, alpha = max(alpha, 0) (no upper limit).
  void SetAlpha(float alpha);

  // --- shader properties ---
  void SetFloat(std::string_view name, float value);
  // The value set, else what the Mode implies for the standard ones, else `fallback`.
  float GetFloat(std::string_view name, float fallback = 0) const;
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name, int fallback = 0) const;
  void SetVector(std::string_view name, Vector4 value);
  Vector4 GetVector(std::string_view name) const;  // zero when never set
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;  // "_Color" is BaseColor; others from vectors
  bool HasProperty(std::string_view name) const;

  // --- keywords ---
  void EnableKeyword(std::string_view keyword) { SetKeyword(keyword, true); }
  void DisableKeyword(std::string_view keyword) { SetKeyword(keyword, false); }
  void SetKeyword(std::string_view keyword, bool enabled);
  // The state set, else what the Mode implies for the standard keywords, else off.
  bool IsKeywordEnabled(std::string_view keyword) const;

  static void Describe(TypeBuilder<RenderMaterial>& t);

 private:
  const float* FindFloat(std::string_view name) const;
  const bool* FindKeyword(std::string_view name) const;

  std::vector<std::pair<std::string, float>> _floats;
  std::vector<std::pair<std::string, Vector4>> _vectors;
  std::vector<std::pair<std::string, bool>> _keywords;
};

}  // namespace engine
