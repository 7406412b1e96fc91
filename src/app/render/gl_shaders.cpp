#include "app/render/gl_shaders.h"

#include <array>
#include <cstddef>

namespace app::shaders {

namespace {

// The characters of string literals one after another, at compile time, with one terminator.
template <std::size_t... N>
constexpr auto Join(const char (&... parts)[N]) {
  std::array<char, (N + ...) - sizeof...(N) + 1> out{};
  std::size_t at = 0;
  auto append = [&](const auto& part) {
    for (std::size_t i = 0; part[i] != '\0'; ++i) {
      out[at++] = part[i];
    }
  };
  (append(parts), ...);
  return out;
}

// Pieces shared by the per-pixel shaders and their per-vertex versions for a CPU-drawn GL,
// joined in after the declarations of each shader.

// Sun and sky light and a highlight on a surface seen from the camera; the distance haze.
constexpr char kSunlight[] = R"(
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
vec3 Sunlit(vec3 color, vec3 n, vec3 world, float gloss) {
  vec3 v = normalize(uCameraPos - world);
  if (dot(n, v) < 0.0) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 ambient = mix(vec3(0.30, 0.30, 0.32), vec3(0.52, 0.60, 0.70), 0.5 + 0.5 * n.y);
  vec3 h = normalize(uLightDir + v);
  float specular = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, gloss)) * gloss * 0.7;
  return color * (ambient + diffuse * vec3(1.0, 0.95, 0.85) * 0.8) + vec3(specular);
}
float HazeAmount(vec3 world) {
  return clamp((length(uCameraPos - world) - 25.0) / 60.0, 0.0, 0.8);
}
)";

// A mesh's final colour: unlit draws keep theirs; lit ones are tinted towards the deep colour
// under the water line, then hazed. Stays per pixel: the water line is an edge.
constexpr char kMeshFinish[] = R"(
uniform vec4 uColor;
uniform float uPremultiply;
uniform float uUnlit;
uniform float uWaterY;
uniform float uHasWater;
uniform vec3 uDeepColor;
uniform float uFadeDepth;
uniform vec3 uHaze;
vec4 Finish(vec3 c, float worldY, float haze) {
  if (uUnlit > 0.5) {
    return uPremultiply > 0.5 ? vec4(uColor.rgb * uColor.a, uColor.a) : uColor;
  }
  if (uHasWater > 0.5 && worldY < uWaterY) {
    float d = clamp((uWaterY - worldY) / max(uFadeDepth, 0.01), 0.0, 1.0);
    c = mix(c, uDeepColor, 0.1 + 0.75 * d);
  }
  c = mix(c, uHaze, haze);
  return uPremultiply > 0.5 ? vec4(c * uColor.a, uColor.a) : vec4(c, uColor.a);
}
)";

// Moves a point of the water's grid by the waves; returns the surface's normal there.
constexpr char kWaves[] = R"(
uniform float uTime;
uniform float uWave;
vec3 Wave(inout vec4 w) {
  float a = w.x * 1.3 + uTime * 1.6;
  float b = w.z * 0.9 - uTime * 1.1 + w.x * 0.4;
  w.y += uWave * (sin(a) + 0.7 * sin(b));
  float dx = uWave * (1.3 * cos(a) + 0.7 * 0.4 * cos(b));
  float dz = uWave * (0.7 * 0.9 * cos(b));
  return normalize(vec3(-dx, 1.0, -dz));
}
)";

// Looking steeply down shows the deep colour; towards the horizon the surface colour, and at a
// glancing angle the surface reflects the sky.
constexpr char kWaterColor[] = R"(
uniform vec4 uSurface;
uniform vec3 uDeep;
uniform vec3 uSky;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform vec3 uHaze;
vec4 WaterColor(vec3 world, vec3 n) {
  vec3 v = normalize(uCameraPos - world);
  float facing = max(dot(n, v), 0.0);
  float fresnel = pow(1.0 - facing, 4.0);
  float dist = length(uCameraPos - world);
  vec3 body = mix(uDeep, uSurface.rgb, pow(1.0 - facing, 2.5));
  vec3 c = mix(body, uSky, fresnel * 0.45);
  vec3 h = normalize(uLightDir + v);
  c += vec3(pow(max(dot(n, h), 0.0), 120.0) * 0.6);
  c = mix(c, uHaze, clamp((dist - 25.0) / 50.0, 0.0, 0.85));
  float alpha = clamp(uSurface.a + (1.0 - uSurface.a) * fresnel * 0.6 + dist * 0.006, 0.0, 1.0);
  return vec4(c, alpha);
}
)";

// No discard: the alpha test is one colour per draw, so the renderer skips a failing draw
// instead, and a shader without discard keeps early depth testing on a CPU-drawn GL.
constexpr auto kMeshFragmentText = Join(R"(
in vec3 vWorld;
in vec3 vNormal;
uniform float uGloss;
out vec4 fragColor;
)",
                                        kSunlight, kMeshFinish, R"(
void main() {
  vec3 c = Sunlit(uColor.rgb, normalize(vNormal), vWorld, uGloss);
  fragColor = Finish(c, vWorld.y, HazeAmount(vWorld));
}
)");

// The same light at the vertices, for a CPU-drawn GL where small triangles shade whole blocks
// of pixels.
constexpr auto kMeshLitVertexText = Join(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform float uGloss;
out vec3 vLit;
out float vHazeAmount;
out float vWorldY;
)",
                                         kSunlight, R"(
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  vLit = Sunlit(uColor.rgb, normalize(uNormalMat * aNormal), w.xyz, uGloss);
  vHazeAmount = HazeAmount(w.xyz);
  vWorldY = w.y;
  gl_Position = uViewProj * w;
}
)");

constexpr auto kMeshLitFragmentText = Join(R"(
in vec3 vLit;
in float vHazeAmount;
in float vWorldY;
out vec4 fragColor;
)",
                                           kMeshFinish, R"(
void main() {
  fragColor = Finish(vLit, vWorldY, vHazeAmount);
}
)");

constexpr auto kWaterVertexText = Join(R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
)",
                                       kWaves, R"(
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  vNormal = Wave(w);
  vWorld = w.xyz;
  gl_Position = uViewProj * w;
}
)");

constexpr auto kWaterFragmentText = Join(R"(
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColor;
)",
                                         kWaterColor, R"(
void main() {
  fragColor = WaterColor(vWorld, normalize(vNormal));
}
)");

// The same surface coloured at the grid's vertices, for a CPU-drawn GL where the per-pixel
// version is most of the frame: what it computes varies smoothly over the surface.
constexpr auto kWaterLitVertexText = Join(R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec4 vColor;
)",
                                          kWaves, kWaterColor, R"(
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  vec3 n = Wave(w);
  vColor = WaterColor(w.xyz, n);
  gl_Position = uViewProj * w;
}
)");

}  // namespace

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  gl_Position = uViewProj * w;
}
)";
const char* const kMeshFragment = kMeshFragmentText.data();
const char* const kMeshLitVertex = kMeshLitVertexText.data();
const char* const kMeshLitFragment = kMeshLitFragmentText.data();
const char* const kWaterVertex = kWaterVertexText.data();
const char* const kWaterFragment = kWaterFragmentText.data();
const char* const kWaterLitVertex = kWaterLitVertexText.data();

const char* const kWaterLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// One colour, no lighting: the deep water's floor, cheap on a CPU-drawn GL.
const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kFlatFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = uColor;
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vLocal;
void main() {
  vLocal = aPosition.xz * 2.0;
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragment = R"(
in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
  float r = length(vLocal);
  float a = uOpacity * (1.0 - smoothstep(0.35, 1.0, r));
  fragColor = vec4(0.02, 0.08, 0.15, a);
}
)";

const char* const kTextVertex = R"(
layout(location = 0) in vec4 aPosUv;
uniform vec2 uLayout;
out vec2 vUv;
void main() {
  vUv = aPosUv.zw;
  gl_Position = vec4(aPosUv.xy / uLayout * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kTextFragment = R"(
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  float a = texture(uAtlas, vUv).r * uColor.a;
  fragColor = vec4(uColor.rgb, a);
}
)";

// UI quads: the shape is a signed distance in pixels (negative inside), so every shape gets the
// same one-pixel soft edge at any scale. Shapes: 0 rect, 1 rounded rect, 2 ellipse, 3 hand.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aShape;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vColor;
out float vShape;
void main() {
  vLocal = aLocal;
  vHalf = aHalf;
  vColor = aColor;
  vShape = aShape;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
float Box(vec2 p, vec2 ext, float r) {
  vec2 q = abs(p) - ext + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Capsule(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
  return length(pa - ba * h) - r;
}
// A hand pointing up with its index finger, in the unit square -1..1.
float Hand(vec2 q) {
  float palm = Box(q - vec2(0.1, -0.45), vec2(0.42, 0.4), 0.22);
  float finger = Capsule(q, vec2(-0.12, -0.1), vec2(-0.12, 0.78), 0.16);
  float thumb = Capsule(q, vec2(-0.3, -0.38), vec2(-0.62, -0.05), 0.13);
  return min(palm, min(finger, thumb));
}
void main() {
  float m = max(min(vHalf.x, vHalf.y), 1e-3);
  float d;
  if (vShape < 0.5) {
    d = Box(vLocal, vHalf, 0.0);
  } else if (vShape < 1.5) {
    d = Box(vLocal, vHalf, min(0.35 * m, 48.0));
  } else if (vShape < 2.5) {
    d = (length(vLocal / max(vHalf, vec2(1e-3))) - 1.0) * m;
  } else {
    d = Hand(vLocal / max(vHalf, vec2(1e-3))) * m;
  }
  float edge = max(fwidth(d), 1e-3);
  float coverage = clamp(0.5 - d / edge, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// A texture over the whole viewport as two triangles from a vertex array of no buffers. Kept
// this plain on purpose: a software rasterizer fills such a rectangle on its fast path (a branch
// in the fragment shader, even on a uniform, takes it off it and costs more than the blit).
const char* const kCopyVertex = R"(
out vec2 vUv;
void main() {
  const vec2 corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                  vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
  vec2 p = corners[gl_VertexID];
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kCopyFragment = R"(
uniform sampler2D uImage;
in vec2 vUv;
out vec4 fragColor;
void main() {
  fragColor = texture(uImage, vUv);
}
)";

}  // namespace app::shaders
