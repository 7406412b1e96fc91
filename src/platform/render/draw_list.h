#pragma once
// One frame's drawing as plain data, built from the active scene after the frame has run and
// handed to whichever front-end draws it. Order of drawing:
//   1 Opaque items (by render queue, then scene hierarchy order), then opaque lines
//   2 the water surface, then blob shadows on it
//   3 Transparent items (render queue above 2500: by queue, then farthest from the camera
//     first, then sorting order), then transparent lines
//   4 labels
//   5 the UI canvases' items, in the collector's order (bottom to top), alpha-blended
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/label_layer.h"
#include "platform/render/material.h"
#include "platform/render/matrix4.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_draw_item.h"

namespace engine {

struct ViewData {
  bool HasCamera = false;  // false: no enabled camera, nothing but the background is drawn
  Matrix4 View;
  Matrix4 Projection;
  Matrix4 ViewProjection;
  Vector3 Position;
  Vector3 Forward{0, 0, 1};
  Color Background{0.19f, 0.30f, 0.47f, 1.0f};
  float Aspect = 1080.0f / 1920.0f;
};

struct DrawItem {
  PrimitiveShape Shape = PrimitiveShape::Box;  // a primitive; models arrive as their parts
  Matrix4 World;
  Color ItemColor;
  BlendMode Mode = BlendMode::Opaque;
  BlendState State;  // resolved from the material: blend factors, depth write, keywords, queue
  float Glossiness = 0.3f;
  float ViewDepth = 0;         // along the camera's forward, world units
  bool Unlit = false;          // sprites: the colour as it is, no light or haze
  int SortingOrder = 0;        // sprites: among equal depths, higher is drawn later (on top)
  std::uint64_t SourceId = 0;  // InstanceId of the scene object that drew it
};

struct WaterItem {
  float SurfaceY = 0;
  Color SurfaceColor;
  Color DeepColor;
  float FadeDepth = 3;
  float WaveHeight = 0;
  Matrix4 World;  // the unit grid placed over the water's extent
};

struct LineItem {
  std::uint32_t First = 0;  // into DrawList::LinePoints
  std::uint32_t Count = 0;  // 1: a knot (a rope piece of one particle), a ball of Radius
  float Radius = 0.03f;
  Color LineColor;
  BlendMode Mode = BlendMode::Opaque;
  BlendState State;
  std::uint64_t SourceId = 0;
};

struct ShadowItem {
  Vector3 Center;  // on the water surface
  float Radius = 0.5f;
  float Opacity = 0.4f;
  std::uint64_t SourceId = 0;
};

struct DrawList {
  ViewData View;
  std::optional<WaterItem> Water;  // the first active water of the scene
  std::vector<DrawItem> Opaque;
  std::vector<DrawItem> Transparent;
  std::vector<LineItem> Lines;
  std::vector<Vector3> LinePoints;  // smoothed, world space
  std::vector<ShadowItem> Shadows;
  std::vector<Label> Labels;
  std::vector<UiDrawItem> Ui;  // screen pixels of the layout, origin bottom-left, y up
  float Time = 0;              // seconds, for waves
  // False when the scene has not started (Scene::HasStarted): the list is empty and a front end
  // shows nothing new, keeping the last frame on the screen.
  bool Drawable = false;

  // Empties every list and keeps their capacity.
  void Clear();
};

}  // namespace engine
