#pragma once
// A camera component. It looks along its transform's forward (+z), up along its transform's up.
// Screen points are in pixels with the origin at the bottom-left and y up; their z is the depth
// in world units along the camera's forward. Perspective: vertical field of view in degrees.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_descriptor.h"

namespace engine {

class Camera : public Component {
 public:
  bool Orthographic = false;
  float FieldOfView = 60.0f;      // degrees, vertical
  float OrthographicSize = 5.0f;  // half the view's height, world units
  float NearClipPlane = 0.3f;
  float FarClipPlane = 1000.0f;
  Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float Depth = 0;
  // The narrowest shape (width / height) the view is framed for. On a narrower screen the view
  // grows taller (a wider vertical field of view, a larger orthographic size) so that it keeps
  // the width it shows at this shape; on a wider one it keeps its height and shows more at the
  // sides. So what is framed for this shape is always in view. 0: as set, whatever the screen.
  float FramedAspect = 1080.0f / 1920.0f;

  // The vertical field of view (degrees) and the orthographic half height used at `aspect`.
  float FieldOfViewAt(float aspect) const;
  float OrthographicSizeAt(float aspect) const;

  float PixelWidth() const;
  float PixelHeight() const;
  float Aspect() const { return PixelWidth() / PixelHeight(); }

  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;  // 0..1 across the screen
  // A ray from the near plane through the screen point.
  Ray ScreenPointToRay(Vector3 screen) const;

  static void Describe(TypeBuilder<Camera>& t) {
    t.Base<Component>();
    t.Field("Orthographic", &Camera::Orthographic);
    t.Field("FieldOfView", &Camera::FieldOfView);
    t.Field("OrthographicSize", &Camera::OrthographicSize);
    t.Field("NearClipPlane", &Camera::NearClipPlane);
    t.Field("FarClipPlane", &Camera::FarClipPlane);
    t.Field("BackgroundColor", &Camera::BackgroundColor);
    t.Field("Depth", &Camera::Depth);
    t.Field("FramedAspect", &Camera::FramedAspect);
  }

  // The first enabled camera of the active scene tagged "MainCamera", else the first enabled one.
  static Camera* Main();

 private:
  Vector3 ToView(Vector3 world) const;
  Vector3 FromView(Vector3 view) const;
  float HalfHeightAtUnitDepth() const;
};

}  // namespace engine
