/*
 * Builds a small scene from code alone, with no level file. BuildDemoScene makes it group by
 * group, and some helpers hand back objects that a later step links to: the crane's roots and the
 * heads' visuals go into the ropes, the patient into the captions. The crane and the heads must
 * therefore exist before the ropes. These links are plain pointers to objects made in the scene.
 * LoadDemoBuild registers all this as the builder of a one-entry build and loads it.
 */
#include "app/tools/demo_scene.h"

#include "app/session/demo_components.h"
#include "platform/anim/animator.h"
#include "platform/anim/ragdoll_controller.h"
#include "platform/core/camera.h"
#include "platform/core/layers.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/water.h"
#include "platform/rope/rope.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace app {
namespace {

using engine::Color;
using engine::PrimitiveShape;
using engine::SceneObject;
using engine::Vector3;

// Returns the renderer so a caller can go on from it, as BuildDemoScene does to turn the boulder.
engine::MeshRenderer& AddShape(SceneObject& o, PrimitiveShape shape, Color color,
                               float gloss = 0.3f) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.Shape = shape;
  r.Material.BaseColor = color;
  r.Material.Glossiness = gloss;
  return r;
}

SceneObject& Place(engine::Scene& scene, const char* name, Vector3 at,
                   Vector3 scale = Vector3::One()) {
  SceneObject& o = scene.CreateObject(name);
  o.SetPosition(at);
  o.SetLocalScale(scale);
  return o;
}

// The line and the DemoRope share one object. Both ends are kept by pointer, so root and head must
// live as long as the rope uses them.
void AddRope(engine::Scene& scene, const char* name, SceneObject& root, SceneObject& head,
             Vector3 tieOn) {
  SceneObject& o = scene.CreateObject(name);
  auto& line = o.AddComponent<engine::LineRenderer>();
  line.Width = 0.075f;
  line.Material.BaseColor = {0.86f, 0.74f, 0.50f, 1};
  auto& rope = o.AddComponent<DemoRope>();
  rope.From = &root;
  rope.To = &head;
  rope.ToOffset = tieOn;
}

// A particle rope pinned to the root and to a tie-on point of the head's visual; the renderer
// finds it by itself.
void AddParticleRope(engine::Scene& scene, const char* name, SceneObject& root, SceneObject& head,
                     Vector3 tieOn) {
  // As a child, the tie follows the head, and tieOn is in the head's own space: an offset of 0.36
  // on a visual scaled by 0.9 puts the tie 0.324 from the visual's origin.
  SceneObject& tie = head.CreateChild("RopeTie");
  tie.SetLocalPosition(tieOn);
  auto& rope = scene.CreateObject(name).AddComponent<engine::Rope>();
  rope.Root = &root;
  rope.Head = &tie;
  // Half the 0.075 line width in AddRope, so both ropes come out equally thick.
  rope.ParticleRadius = 0.0375f;
  // Comes last because Build takes no arguments and needs the ends and the radius already set.
  rope.Build();
}

engine::RectTransform& AddRect(SceneObject& parent, const char* name, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Vector2 pivot,
                               engine::Vector2 position, engine::Vector2 size) {
  auto& rect = parent.CreateChild(name).AddComponent<engine::RectTransform>();
  rect.SetAnchorMin(anchorMin);
  rect.SetAnchorMax(anchorMax);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// A rounded coral panel low on the screen with "Tap to start" and a pointing hand.
void BuildStartPanel(engine::Scene& scene) {
  SceneObject& canvas = scene.CreateObject("StartMenu");
  canvas.AddComponent<engine::Canvas>();
  // Anchor and pivot are both at the bottom centre, so the panel's lower edge sits 300 units above
  // the canvas bottom and its top at 300 + 170 = 470.
  SceneObject& panel =
      AddRect(canvas, "Panel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 300}, {720, 170})
          .GetSceneObject();
  auto& image = panel.AddComponent<engine::Image>();
  image.Sprite = "panel";
  image.SetColor({0.90f, 0.24f, 0.20f, 0.95f});
  // Anchors from corner to corner with a zero size delta make the caption fill the panel.
  auto& text = AddRect(panel, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                   .GetSceneObject()
                   .AddComponent<engine::Text>();
  text.SetText("Tap to start");
  text.FontSize = 72;
  text.SetColor(Color::White());
  auto& hand = AddRect(panel, "Hand", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-30, -20}, {120, 150})
                   .GetSceneObject()
                   .AddComponent<engine::Image>();
  hand.Sprite = "hand";
  hand.SetColor({1, 1, 1, 0.92f});
}

void BuildCrane(engine::Scene& scene, SceneObject*& hookRoot, SceneObject*& buoyRoot) {
  const Color wood{0.50f, 0.34f, 0.20f, 1};
  AddShape(Place(scene, "Crane", {3.25f, 2.0f, 0.6f}, {0.32f, 5.6f, 0.32f}), PrimitiveShape::Box,
           wood);
  AddShape(Place(scene, "CraneArm", {1.15f, 4.85f, 0.3f}, {4.5f, 0.22f, 0.22f}),
           PrimitiveShape::Box, wood);
  const Color steel{0.28f, 0.30f, 0.33f, 1};
  // The sign of x decides which pointer is set: -0.75 goes to hookRoot, 1.35 to buoyRoot. A hook
  // root moved to x 0 or beyond would leave hookRoot null, and BuildDemoScene dereferences it.
  for (auto [name, x] : {std::pair{"HookRoot", -0.75f}, std::pair{"LifebuoyRoot", 1.35f}}) {
    SceneObject& root = Place(scene, name, {x, 4.62f, 0}, {0.26f, 0.26f, 0.26f});
    root.SetLayer(engine::Layers::Root);
    AddShape(root, PrimitiveShape::Sphere, steel, 0.6f);
    (x < 0 ? hookRoot : buoyRoot) = &root;
  }
}

// Returns the visual child, not the head, so the rope ties on in the visual's space. Layer and
// sway sit on the unscaled parent.
SceneObject& BuildHookHead(engine::Scene& scene) {
  SceneObject& head = Place(scene, "HookHead", {-0.9f, 1.6f, 0});
  head.SetLayer(engine::Layers::Hook);
  head.AddComponent<DemoSway>().Amplitude = 0.2f;
  SceneObject& visual = head.CreateChild("HookVisual");
  visual.SetLocalScale({0.9f, 0.9f, 0.9f});
  AddShape(visual, PrimitiveShape::Hook, {0.72f, 0.74f, 0.78f, 1}, 0.85f);
  return visual;
}

SceneObject& BuildLifebuoyHead(engine::Scene& scene) {
  SceneObject& head = Place(scene, "LifebuoyHead", {1.1f, 2.6f, 0});
  head.SetLayer(engine::Layers::Hook);
  auto& sway = head.AddComponent<DemoSway>();
  sway.Amplitude = 0.12f;
  sway.Period = 3.7f;
  SceneObject& visual = head.CreateChild("HookVisual");
  visual.SetLocalScale({0.55f, 0.55f, 0.55f});
  AddShape(visual, PrimitiveShape::Lifebuoy, {0.93f, 0.22f, 0.12f, 1}, 0.4f);
  return visual;
}

// The parent's scale of 1.25 applies to its children too, so the lifebuoy's 0.62 comes out as
// 0.775.
SceneObject& BuildPatient(engine::Scene& scene) {
  SceneObject& patient = Place(scene, "Pacient", {1.95f, 0, 0}, {1.25f, 1.25f, 1.25f});
  SceneObject& body = patient.CreateChild("Body");
  body.AddComponent<engine::Animator>();
  AddShape(body, PrimitiveShape::Patient, {0.98f, 0.78f, 0.16f, 1});
  SceneObject& ragdoll = patient.CreateChild("Ragdoll");
  ragdoll.AddComponent<engine::RagdollController>().SetMuscleWeight(1.0f);
  SceneObject& buoy = patient.CreateChild("Lifebuoy");
  buoy.SetLocalPosition({0, -0.02f, 0});
  buoy.SetLocalEulerAngles({90, 0, 0});
  buoy.SetLocalScale({0.62f, 0.62f, 0.62f});
  AddShape(buoy, PrimitiveShape::Lifebuoy, {0.95f, 0.45f, 0.08f, 1}, 0.4f);
  return patient;
}

// The start at x -0.6 lies inside the patrol limits of -1.1 and 0.1.
void BuildShark(engine::Scene& scene) {
  SceneObject& shark = Place(scene, "Shark", {-0.6f, -0.3f, 0.2f}, {1.1f, 1.1f, 1.1f});
  shark.AddComponent<engine::Animator>().Speed = 1.5f;
  AddShape(shark, PrimitiveShape::Shark, {0.42f, 0.50f, 0.58f, 1}, 0.5f);
  auto& patrol = shark.AddComponent<DemoPatrol>();
  patrol.MinX = -1.1f;
  patrol.MaxX = 0.1f;
  patrol.Speed = 0.8f;
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
  SceneObject& camera = Place(scene, "Main Camera", {0, 2.0f, -12.0f});
  camera.SetTag(std::string(engine::Tags::MainCamera));
  // Over the 12 units to the play plane, a pitch of 5 degrees shifts the centre of the view by
  // about 1.05 units.
  camera.SetEulerAngles({5, 0, 0});
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.BackgroundColor = {0.60f, 0.80f, 0.94f, 1};
  cam.FarClipPlane = 200.0f;

  SceneObject& water = Place(scene, "Water", {0, 0, 20});
  water.SetLayer(engine::Layers::Water);
  water.AddComponent<engine::Water>();

  AddShape(Place(scene, "Boat", {-2.55f, 0.05f, 0.3f}), PrimitiveShape::Boat,
           {0.96f, 0.96f, 0.94f, 1}, 0.5f);
  SceneObject* hookRoot = nullptr;
  SceneObject* buoyRoot = nullptr;
  BuildCrane(scene, hookRoot, buoyRoot);
  SceneObject& hook = BuildHookHead(scene);
  SceneObject& buoyHead = BuildLifebuoyHead(scene);
  AddParticleRope(scene, "HookRope", *hookRoot, hook, {0, 0.36f, 0});
  AddRope(scene, "LifebuoyRope", *buoyRoot, buoyHead, {0, 0.65f, 0});
  SceneObject& patient = BuildPatient(scene);
  BuildShark(scene);

  SceneObject& rock = Place(scene, "Rock", {0.95f, -0.3f, 0.5f}, {0.9f, 0.75f, 0.8f});
  rock.SetLayer(engine::Layers::Obstacle);
  rock.SetTag(std::string(engine::Tags::Obstacle));
  rock.SetEulerAngles({10, 30, 15});
  const Color stone{0.40f, 0.38f, 0.35f, 1};
  AddShape(rock, PrimitiveShape::Sphere, stone, 0.1f);
  // The boulder's scale multiplies with the rock's: 0.55 x 0.9 = 0.495 in x and 0.6 x 0.75 = 0.45
  // in y.
  SceneObject& chip = rock.CreateChild("Boulder");
  chip.SetLocalPosition({0.35f, 0.2f, -0.1f});
  chip.SetLocalScale({0.55f, 0.6f, 0.55f});
  AddShape(chip, PrimitiveShape::Box, stone, 0.1f).GetTransform().SetLocalEulerAngles({20, 40, 30});

  scene.CreateObject("Captions").AddComponent<DemoCaption>().Patient = &patient;
  BuildStartPanel(scene);
}

void LoadDemoBuild(engine::Engine& engine) {
  engine.SetBuildList({{"Demo", ""}});
  // Has to be set before LoadSceneNow asks for the scene. The lambda captures nothing, so it stays
  // valid after this function returns.
  engine.SetSceneBuilder([](engine::Scene& scene, const engine::BuildEntry&) {
    BuildDemoScene(scene);
    return true;
  });
  engine.GetApplication().SetTargetFrameRate(60);
  engine.LoadSceneNow(0);
}

}  // namespace app
