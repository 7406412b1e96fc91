#include "platform/core/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/layers.h"

namespace engine {

float Camera::PixelWidth() const { return static_cast<float>(Engine::Current().GetScreen().Width); }
float Camera::PixelHeight() const {
  return static_cast<float>(Engine::Current().GetScreen().Height);
}

namespace {
// How much taller than set the view is at `aspect`: 1 unless the screen is narrower than framed.
float Widening(float framedAspect, float aspect) {
  if (!(framedAspect > 0) || !(aspect > 0) || aspect >= framedAspect) {
    return 1.0f;
  }
  return framedAspect / aspect;
}
}  // namespace

float Camera::FieldOfViewAt(float aspect) const {
  const float halfTan = std::tan(FieldOfView * 0.5f * kDeg2Rad) * Widening(FramedAspect, aspect);
  return std::min(2.0f * std::atan(halfTan) * kRad2Deg, 179.0f);
}

float Camera::OrthographicSizeAt(float aspect) const {
  return OrthographicSize * Widening(FramedAspect, aspect);
}

float Camera::HalfHeightAtUnitDepth() const {
  return std::tan(FieldOfViewAt(Aspect()) * 0.5f * kDeg2Rad);
}

Vector3 Camera::ToView(Vector3 world) const {
  const Transform& t = GetTransform();
  return Quaternion::Inverse(t.Rotation()) * (world - t.Position());
}

Vector3 Camera::FromView(Vector3 view) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * view;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = ToView(world);
  float halfH = Orthographic ? OrthographicSizeAt(Aspect()) : HalfHeightAtUnitDepth() * v.z;
  float halfW = halfH * Aspect();
  if (std::fabs(halfH) < 1e-12f) {
    return {0.5f, 0.5f, v.z};
  }
  return {v.x / halfW * 0.5f + 0.5f, v.y / halfH * 0.5f + 0.5f, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 vp = WorldToViewportPoint(world);
  return {vp.x * PixelWidth(), vp.y * PixelHeight(), vp.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float nx = screen.x / PixelWidth() * 2.0f - 1.0f;
  float ny = screen.y / PixelHeight() * 2.0f - 1.0f;
  float halfH = Orthographic ? OrthographicSizeAt(Aspect()) : HalfHeightAtUnitDepth() * screen.z;
  float halfW = halfH * Aspect();
  return FromView({nx * halfW, ny * halfH, screen.z});
}

// The incoming z is ignored. In perspective, the same pixel one unit deeper gives the direction;
// orthographic rays are all parallel.
Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, NearClipPlane});
  Vector3 direction =
      Orthographic
          ? GetTransform().Forward()
          : (ScreenToWorldPoint({screen.x, screen.y, NearClipPlane + 1.0f}) - origin).Normalized();
  return {origin, direction};
}

// Returns null without a current engine or an enabled camera.
Camera* Camera::Main() {
  if (!Engine::HasCurrent()) {
    return nullptr;
  }
  Camera* first = nullptr;
  for (Camera* c : Engine::Current().ActiveScene().ComponentsOfType<Camera>()) {
    if (!c->Enabled()) {
      continue;
    }
    if (c->GetSceneObject().CompareTag(Tags::MainCamera)) {
      return c;
    }
    if (!first) {
      first = c;
    }
  }
  return first;
}

}  // namespace engine
