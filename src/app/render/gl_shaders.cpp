#include "app/render/gl_shaders.h"

namespace app::shaders {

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

// Sun and sky light, a highlight, under-water tint towards the deep colour, distance haze. No
// discard: the alpha test is one colour per draw, so the renderer skips a failing draw instead,
// and a shader without discard keeps early depth testing on a CPU-drawn GL.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform float uGloss;
uniform float uPremultiply;
uniform float uUnlit;
uniform float uWaterY;
uniform float uHasWater;
uniform vec3 uDeepColor;
uniform float uFadeDepth;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorld);
  if (dot(n, v) < 0.0) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 ambient = mix(vec3(0.30, 0.30, 0.32), vec3(0.52, 0.60, 0.70), 0.5 + 0.5 * n.y);
  vec3 h = normalize(uLightDir + v);
  float specular = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, uGloss)) * uGloss * 0.7;
  vec3 c = uColor.rgb * (ambient + diffuse * vec3(1.0, 0.95, 0.85) * 0.8) + vec3(specular);
  if (uUnlit > 0.5) {
    fragColor = uPremultiply > 0.5 ? vec4(uColor.rgb * uColor.a, uColor.a) : uColor;
    return;
  }
  if (uHasWater > 0.5 && vWorld.y < uWaterY) {
    float d = clamp((uWaterY - vWorld.y) / max(uFadeDepth, 0.01), 0.0, 1.0);
    c = mix(c, uDeepColor, 0.1 + 0.75 * d);
  }
  float dist = length(uCameraPos - vWorld);
  c = mix(c, uHaze, clamp((dist - 25.0) / 60.0, 0.0, 0.8));
  fragColor = uPremultiply > 0.5 ? vec4(c * uColor.a, uColor.a) : vec4(c, uColor.a);
}
)";

// The same light at the vertices, for a CPU-drawn GL where small triangles shade whole blocks
// of pixels: only the under-water tint stays per pixel (it has an edge at the water line).
const char* const kMeshLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform float uGloss;
out vec3 vLit;
out float vHazeAmount;
out float vWorldY;
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMat * aNormal);
  vec3 v = normalize(uCameraPos - w.xyz);
  if (dot(n, v) < 0.0) n = -n;
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 ambient = mix(vec3(0.30, 0.30, 0.32), vec3(0.52, 0.60, 0.70), 0.5 + 0.5 * n.y);
  vec3 h = normalize(uLightDir + v);
  float specular = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, uGloss)) * uGloss * 0.7;
  vLit = uColor.rgb * (ambient + diffuse * vec3(1.0, 0.95, 0.85) * 0.8) + vec3(specular);
  vHazeAmount = clamp((length(uCameraPos - w.xyz) - 25.0) / 60.0, 0.0, 0.8);
  vWorldY = w.y;
  gl_Position = uViewProj * w;
}
)";

const char* const kMeshLitFragment = R"(
in vec3 vLit;
in float vHazeAmount;
in float vWorldY;
uniform vec4 uColor;
uniform float uPremultiply;
uniform float uUnlit;
uniform float uWaterY;
uniform float uHasWater;
uniform vec3 uDeepColor;
uniform float uFadeDepth;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  if (uUnlit > 0.5) {
    fragColor = uPremultiply > 0.5 ? vec4(uColor.rgb * uColor.a, uColor.a) : uColor;
    return;
  }
  vec3 c = vLit;
  if (uHasWater > 0.5 && vWorldY < uWaterY) {
    float d = clamp((uWaterY - vWorldY) / max(uFadeDepth, 0.01), 0.0, 1.0);
    c = mix(c, uDeepColor, 0.1 + 0.75 * d);
  }
  c = mix(c, uHaze, vHazeAmount);
  fragColor = uPremultiply > 0.5 ? vec4(c * uColor.a, uColor.a) : vec4(c, uColor.a);
}
)";

const char* const kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uWave;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  float a = w.x * 1.3 + uTime * 1.6;
  float b = w.z * 0.9 - uTime * 1.1 + w.x * 0.4;
  w.y += uWave * (sin(a) + 0.7 * sin(b));
  float dx = uWave * (1.3 * cos(a) + 0.7 * 0.4 * cos(b));
  float dz = uWave * (0.7 * 0.9 * cos(b));
  vWorld = w.xyz;
  vNormal = normalize(vec3(-dx, 1.0, -dz));
  gl_Position = uViewProj * w;
}
)";

// Looking down shows what is below through the surface colour; at a glancing angle the surface
// reflects the sky.
const char* const kWaterFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uSurface;
uniform vec3 uDeep;
uniform vec3 uSky;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform vec3 uHaze;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorld);
  float facing = max(dot(n, v), 0.0);
  float fresnel = pow(1.0 - facing, 4.0);
  float dist = length(uCameraPos - vWorld);
  // Looking steeply down shows the deep colour; towards the horizon the surface colour and sky.
  vec3 body = mix(uDeep, uSurface.rgb, pow(1.0 - facing, 2.5));
  vec3 c = mix(body, uSky, fresnel * 0.45);
  vec3 h = normalize(uLightDir + v);
  c += vec3(pow(max(dot(n, h), 0.0), 120.0) * 0.6);
  c = mix(c, uHaze, clamp((dist - 25.0) / 50.0, 0.0, 0.85));
  float alpha = clamp(uSurface.a + (1.0 - uSurface.a) * fresnel * 0.6 + dist * 0.006, 0.0, 1.0);
  fragColor = vec4(c, alpha);
}
)";

// The same surface lit at the grid's vertices, for a CPU-drawn GL where the per-pixel version is
// most of the frame: what it computes varies smoothly over the surface, so the grid carries it.
const char* const kWaterLitVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uWave;
uniform vec4 uSurface;
uniform vec3 uDeep;
uniform vec3 uSky;
uniform vec3 uLightDir;
uniform vec3 uCameraPos;
uniform vec3 uHaze;
out vec4 vColor;
void main() {
  vec4 w = uModel * vec4(aPosition, 1.0);
  float a = w.x * 1.3 + uTime * 1.6;
  float b = w.z * 0.9 - uTime * 1.1 + w.x * 0.4;
  w.y += uWave * (sin(a) + 0.7 * sin(b));
  float dx = uWave * (1.3 * cos(a) + 0.7 * 0.4 * cos(b));
  float dz = uWave * (0.7 * 0.9 * cos(b));
  vec3 n = normalize(vec3(-dx, 1.0, -dz));
  vec3 v = normalize(uCameraPos - w.xyz);
  float facing = max(dot(n, v), 0.0);
  float fresnel = pow(1.0 - facing, 4.0);
  float dist = length(uCameraPos - w.xyz);
  vec3 body = mix(uDeep, uSurface.rgb, pow(1.0 - facing, 2.5));
  vec3 c = mix(body, uSky, fresnel * 0.45);
  vec3 h = normalize(uLightDir + v);
  c += vec3(pow(max(dot(n, h), 0.0), 120.0) * 0.6);
  c = mix(c, uHaze, clamp((dist - 25.0) / 50.0, 0.0, 0.85));
  float alpha = clamp(uSurface.a + (1.0 - uSurface.a) * fresnel * 0.6 + dist * 0.006, 0.0, 1.0);
  vColor = vec4(c, alpha);
  gl_Position = uViewProj * w;
}
)";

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

}  // namespace app::shaders
