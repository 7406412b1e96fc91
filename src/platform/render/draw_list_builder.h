#pragma once
// Builds a DrawList from a started scene (one that has not started gives an empty list, not
// Drawable): the main camera (tagged "MainCamera" first, else the first
// enabled camera), every active and enabled MeshRenderer, SpriteRenderer (a Quad of its colour,
// alpha-blended), LineRenderer, Rope (one line per
// piece, looking as rope_look.h says) and Water, the blob shadows, the labels the frame asked
// for, and the UI canvases' items. Models get their pose from the scene:
//   dead and muscle weight  the RagdollController on the renderer's object, its descendants
//                           (inactive ones too) or its parent's subtree
//   swim speed              the Animator on the renderer's object or its ancestors (1 without)
// Building advances each model renderer's AnimationPhase by DeltaTime x animator speed.
#include <span>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/draw_list.h"
#include "platform/render/model_library.h"
#include "platform/render/rope_look.h"
#include "platform/ui/ui_draw_collector.h"

namespace engine {

struct DrawListOptions {
  float DeltaTime = 0;  // seconds since the last build (scaled game time)
  float Aspect = 1080.0f / 1920.0f;
  bool Shadows = true;
};

class DrawListBuilder {
 public:
  void Build(Scene& scene, const DrawListOptions& options, DrawList& out);

 private:
  void AddView(Scene& scene, const DrawListOptions& options, DrawList& out);
  void AddRenderer(MeshRenderer& renderer, const DrawListOptions& options, DrawList& out);
  void AddSprite(const class SpriteRenderer& sprite, DrawList& out);
  void AddLine(const class LineRenderer& line, DrawList& out);
  void AddRope(const class Rope& rope, DrawList& out);
  void AddPolyline(std::span<const Vector3> points, const LineStyle& style, std::uint64_t sourceId,
                   bool knot, DrawList& out);
  void AddShadow(const MeshRenderer& renderer, DrawList& out) const;
  ModelPose PoseOf(MeshRenderer& renderer, float deltaTime) const;

  std::vector<ModelPart> _parts;
  std::vector<Vector3> _points;
  std::vector<Vector3> _smoothed;
  UiDrawCollector _ui;
  float _time = 0;
};

}  // namespace engine
