#include "platform/render/draw_list_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/ragdoll_controller.h"
#include "platform/core/camera.h"
#include "platform/core/layers.h"
#include "platform/render/line_renderer.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/water.h"
#include "platform/rope/rope.h"

namespace engine {
namespace {

constexpr float kCycleHz = 0.8f;          // swim cycles per second at animator speed 1
constexpr float kPhaseWrap = 4.0f * kPi;  // a common period of every cycle the models use
constexpr float kShadowMaxHeight = 8.0f;
constexpr int kMaxSmoothing = 16;  // a larger value from data would only cost memory

// One NaN or infinite coordinate is enough to reject a point, and AddPolyline then rejects the
// whole line.
bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Returns null when no camera is enabled. The search can't stop at the first enabled camera,
// because a tagged one may come later.
Camera* MainCameraOf(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* camera : scene.ComponentsOfType<Camera>()) {
    if (!camera->Enabled()) {
      continue;
    }
    if (camera->GetSceneObject().CompareTag(Tags::MainCamera)) {
      return camera;
    }
    first = first ? first : camera;
  }
  return first;
}

// Looks one parent up at most, so a mesh that sits beside the ragdoll under a common parent still
// finds it. Null leaves the caller with its default pose.
RagdollController* RagdollOf(const SceneObject& object) {
  if (auto* own = object.GetComponentInChildren<RagdollController>()) {
    return own;
  }
  return object.Parent() ? object.Parent()->GetComponentInChildren<RagdollController>() : nullptr;
}

}  // namespace

void DrawListBuilder::Build(Scene& scene, const DrawListOptions& options, DrawList& out) {
  out.Clear();
  if (!scene.HasStarted()) {
    return;  // its start hooks hide what must not show: nothing before them
  }
  out.Drawable = true;
  _time += options.DeltaTime;
  out.Time = _time;
  AddView(scene, options, out);
  for (Water* water : scene.ComponentsOfType<Water>()) {
    if (water->Enabled() && !out.Water) {
      const Vector3 origin = water->GetTransform().Position();
      out.Water = WaterItem{water->SurfaceY,
                            water->SurfaceColor,
                            water->DeepColor,
                            water->FadeDepth,
                            water->WaveHeight,
                            Matrix4::TRS({origin.x, water->SurfaceY, origin.z}, {},
                                         {water->Width, 1, water->Length})};
    }
  }
  // Each kind from the scene's index, in hierarchy order: meshes, sprites, lines, then ropes.
  auto drawn = [](const Component& c) { return c.Enabled() && !c.IsDestroyRequested(); };
  for (MeshRenderer* renderer : scene.ComponentsOfType<MeshRenderer>()) {
    if (drawn(*renderer) && !LendsToRope(*renderer)) {
      AddRenderer(*renderer, options, out);
    }
  }
  for (SpriteRenderer* sprite : scene.ComponentsOfType<SpriteRenderer>()) {
    if (drawn(*sprite)) {
      AddSprite(*sprite, out);
    }
  }
  for (LineRenderer* line : scene.ComponentsOfType<LineRenderer>()) {
    if (drawn(*line) && !LendsToRope(*line)) {
      AddLine(*line, out);
    }
  }
  for (Rope* rope : scene.ComponentsOfType<Rope>()) {
    if (drawn(*rope)) {
      AddRope(*rope, out);
    }
  }
  std::stable_sort(out.Opaque.begin(), out.Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.State.Queue < b.State.Queue;
  });
  std::stable_sort(out.Transparent.begin(), out.Transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) {
                     if (a.State.Queue != b.State.Queue) {
                       return a.State.Queue < b.State.Queue;
                     }
                     if (a.ViewDepth != b.ViewDepth) {
                       return a.ViewDepth > b.ViewDepth;
                     }
                     return a.SortingOrder < b.SortingOrder;
                   });
  if (const auto* labels = scene.FindSystem<LabelLayer>()) {
    out.Labels = labels->FrameLabels();
  }
  _ui.Collect(scene, out.Ui);
}

// Without a camera it returns early and leaves HasCamera and the rest of the view untouched.
void DrawListBuilder::AddView(Scene& scene, const DrawListOptions& options, DrawList& out) {
  Camera* camera = MainCameraOf(scene);
  if (!camera) {
    return;
  }
  const Transform& t = camera->GetTransform();
  ViewData& v = out.View;
  v.HasCamera = true;
  v.Aspect = options.Aspect;
  v.Position = t.Position();
  v.Forward = t.Forward();
  v.Background = camera->BackgroundColor;
  v.View = Matrix4::View(v.Position, t.Rotation());
  v.Projection = camera->Orthographic
                     ? Matrix4::Orthographic(camera->OrthographicSize, v.Aspect,
                                             camera->NearClipPlane, camera->FarClipPlane)
                     : Matrix4::Perspective(camera->FieldOfView, v.Aspect, camera->NearClipPlane,
                                            camera->FarClipPlane);
  // The right-hand matrix acts first: world to view, then view to clip space.
  v.ViewProjection = v.Projection * v.View;
}

// Moves the renderer's stored phase forward and returns it with the ragdoll state. At speed 1 a
// step of 0.5 s adds 0.5 * 0.8 * 2 * pi, about 2.51 radians. A negative speed runs the cycle
// backwards, and fmod keeps the sign, so the phase stays between -4 pi and 4 pi.
ModelPose DrawListBuilder::PoseOf(MeshRenderer& renderer, float deltaTime) const {
  ModelPose pose;
  const SceneObject& object = renderer.GetSceneObject();
  if (renderer.Shape == PrimitiveShape::Patient) {
    if (const RagdollController* ragdoll = RagdollOf(object)) {
      pose.Dead = ragdoll->IsDead();
      pose.MuscleWeight = ragdoll->MuscleWeight();
    }
  }
  const Animator* animator = object.GetComponentInParent<Animator>();
  float speed = animator ? animator->Speed : 1.0f;
  // A dead model keeps its last phase and so freezes in place. The finite check matters because
  // the phase accumulates: a single NaN would stay in it for good.
  if (!pose.Dead && std::isfinite(speed)) {
    renderer.AnimationPhase =
        std::fmod(renderer.AnimationPhase + deltaTime * speed * kCycleHz * 2 * kPi, kPhaseWrap);
  }
  pose.Phase = renderer.AnimationPhase;
  return pose;
}

// One renderer can give several items, one for each model part, all sharing the material's blend
// state.
void DrawListBuilder::AddRenderer(MeshRenderer& renderer, const DrawListOptions& options,
                                  DrawList& out) {
  const Transform& t = renderer.GetTransform();
  const Matrix4 world = Matrix4::TRS(t.Position(), t.Rotation(), t.LossyScale());
  const RenderMaterial& m = renderer.Material;
  const BlendState state = m.GetBlendState();
  _parts.clear();
  // Only models go through PoseOf, so the phase of a plain primitive never advances.
  AppendModelParts(renderer.Shape,
                   IsModel(renderer.Shape) ? PoseOf(renderer, options.DeltaTime) : ModelPose{},
                   _parts);
  // The queue picks the list, not the colour's alpha: an opaque-mode material with alpha 0.5 still
  // goes to Opaque.
  auto& list = state.IsTransparent() ? out.Transparent : out.Opaque;
  for (const ModelPart& part : _parts) {
    DrawItem item;
    item.Shape = part.Shape;
    // The part is first placed within the model, then the model within the world.
    item.World = world * part.Local;
    // A part with its own colour still takes the material's alpha, so the whole model fades
    // together.
    item.ItemColor = part.UseMaterialColor ? m.BaseColor
                                           : Color{part.PartColor.r, part.PartColor.g,
                                                   part.PartColor.b, m.BaseColor.a};
    item.Mode = m.Mode;
    item.State = state;
    item.Glossiness = m.Glossiness;
    // Distance along the view direction, not straight-line distance: a part 10 units ahead and 4
    // to the side has depth 10. Column 3 holds the part's world position.
    item.ViewDepth = Vector3::Dot(item.World.GetColumn3(3) - out.View.Position, out.View.Forward);
    item.SourceId = renderer.GetSceneObject().InstanceId();
    list.push_back(item);
  }
  if (options.Shadows && m.CastShadows && !state.IsTransparent()) {
    AddShadow(renderer, out);
  }
}

void DrawListBuilder::AddSprite(const SpriteRenderer& sprite, DrawList& out) {
  const Transform& t = sprite.GetTransform();
  const Vector3 s = t.LossyScale();
  DrawItem item;
  item.Shape = PrimitiveShape::Quad;
  item.World =
      Matrix4::TRS(t.Position(), t.Rotation(), {s.x * sprite.Size.x, s.y * sprite.Size.y, s.z});
  item.ItemColor = sprite.GetColor();
  item.Mode = BlendMode::Fade;
  // A temporary material supplies the standard Fade state: source-alpha blending, no depth writes,
  // queue 3000. That queue is above 2500, so the sprite belongs in the transparent list.
  RenderMaterial m;
  m.Mode = BlendMode::Fade;
  item.State = m.GetBlendState();
  item.Glossiness = 0;
  item.Unlit = true;
  item.ViewDepth = Vector3::Dot(t.Position() - out.View.Position, out.View.Forward);
  item.SortingOrder = sprite.SortingOrder;
  item.SourceId = sprite.GetSceneObject().InstanceId();
  out.Transparent.push_back(item);
}

// Puts a round shadow on the water straight below the object. It grows wider and fainter with
// height: at 4 units up the radius is multiplied by 1.32 and the opacity is 0.225, half of the
// full 0.45.
void DrawListBuilder::AddShadow(const MeshRenderer& renderer, DrawList& out) const {
  if (!out.Water || renderer.Shape == PrimitiveShape::Plane ||
      renderer.Shape == PrimitiveShape::Quad) {
    return;
  }
  const Transform& t = renderer.GetTransform();
  const Vector3 p = t.Position();
  float height = p.y - out.Water->SurfaceY;
  // The small negative margin keeps the shadow of an object that dips just below the surface.
  if (height < -0.05f || height > kShadowMaxHeight) {
    return;  // under the surface, or too high to darken it
  }
  const Vector3 s = t.LossyScale();
  // The larger horizontal scale sets the radius, since the shadow has a single radius. Absolute
  // values keep a mirrored object's radius positive.
  float radius = ShapeFootprint(renderer.Shape) * std::max(std::fabs(s.x), std::fabs(s.z)) *
                 (1.0f + 0.08f * height);
  // Clamping the height at 0 stops a slightly sunk object from exceeding 0.45.
  float opacity = 0.45f * (1.0f - std::max(height, 0.0f) / kShadowMaxHeight);
  out.Shadows.push_back(
      {{p.x, out.Water->SurfaceY, p.z}, radius, opacity, renderer.GetSceneObject().InstanceId()});
}

void DrawListBuilder::AddLine(const LineRenderer& line, DrawList& out) {
  line.CollectPoints(_points);
  AddPolyline(_points, {line.Width, line.Smoothing, line.Material},
              line.GetSceneObject().InstanceId(), false, out);
}

void DrawListBuilder::AddRope(const Rope& rope, DrawList& out) {
  if (!rope.IsBuilt()) {
    return;
  }
  const LineStyle style = RopeLineStyle(rope);
  if (!style.Visible) {
    return;
  }
  // A tear next to a held end leaves a piece of one particle: it is still rope, shown as a knot.
  for (std::size_t piece = 0; piece < rope.PieceCount(); ++piece) {
    AddPolyline(rope.PiecePositions(piece), style, rope.GetSceneObject().InstanceId(), true, out);
  }
}

// Appends one line to the shared point buffer together with the item that refers to it. The input
// may be a view of _points, so the smoothed copy goes to a separate buffer.
void DrawListBuilder::AddPolyline(std::span<const Vector3> points, const LineStyle& style,
                                  std::uint64_t sourceId, bool knot, DrawList& out) {
  // A rope piece may be a single point, while a plain line needs two.
  if (points.size() < (knot ? 1u : 2u) || !std::all_of(points.begin(), points.end(), IsFinite)) {
    return;  // a broken rope state draws nothing rather than a spike across the screen
  }
  std::vector<Vector3>& pts = out.LinePoints;
  std::size_t first = pts.size();
  _smoothed.clear();
  SmoothPolyline(points, std::clamp(style.Smoothing, 1, kMaxSmoothing), _smoothed);
  pts.insert(pts.end(), _smoothed.begin(), _smoothed.end());
  LineItem item;
  // The item stores a range, not the points: if the buffer held 30 points and this line adds 13,
  // First is 30 and Count 13. Points already in the buffer must therefore keep their places.
  item.First = static_cast<std::uint32_t>(first);
  item.Count = static_cast<std::uint32_t>(pts.size() - first);
  // Width is a diameter, so 0.06 gives a radius of 0.03. Negative or non-finite widths become 0.
  item.Radius = std::isfinite(style.Width) ? std::max(style.Width, 0.0f) * 0.5f : 0.0f;
  item.LineColor = style.Material.BaseColor;
  item.Mode = style.Material.Mode;
  item.State = style.Material.GetBlendState();
  item.SourceId = sourceId;
  out.Lines.push_back(item);
}

}  // namespace engine
