#pragma once
// "A level built in code" for the game's tests: a system root with its services, a camera with
// its CameraHandler, ropes (root, head, cursor, rope), attach points with bodies, the input
// router, and pointer helpers that aim at world points. Objects are created inside one awake
// batch (Begin/End), the way a scene file is loaded; the first frame after End starts them.
//
//   level_builder::LevelBuilder level(GetScene());
//   level.Begin();
//   level.AddSystemRoot();
//   level.AddCamera();
//   level_builder::RopeParts rope = level.AddRope({});
//   game::ObjectAttach& stone = level.AddLooseObject({}).Point;
//   level.End();
//   StepFrames(1);
//
// Header-only so that every test folder of the game can include it without a library of its own.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/rope/rope.h"
#include "platform/rope/rope_cursor.h"
#include "project/attachments/collision_detector.h"
#include "project/attachments/collision_point.h"
#include "project/attachments/collision_point_manager.h"
#include "project/attachments/gate_attach.h"
#include "project/attachments/object_attach.h"
#include "project/configs/general_configs.h"
#include "project/configs/system_configs.h"
#include "project/core/game_core.h"
#include "project/core/register_game_types.h"
#include "project/core/system_input.h"
#include "project/katushka/hook_handler.h"
#include "project/katushka/hook_visual.h"
#include "project/katushka/lifebuoy_handler.h"
#include "project/katushka/root_handler.h"
#include "project/katushka/rope_cursor_controller.h"
#include "project/katushka/rope_handler.h"
#include "template/di/camera_handler.h"
#include "template/di/mono_di.h"
#include "template/di/register_framework_types.h"
#include "template/runtime/wait_system.h"

namespace level_builder {

using engine::Vector2;
using engine::Vector3;

// The registry entries injection needs ("GameCore", "SystemConfigs" by name); safe to repeat.
inline void RegisterTypes() {
  framework::RegisterFrameworkTypes();
  game::RegisterGameTypes();
}

struct SystemRoot {
  engine::SceneObject* Object = nullptr;
  framework::MonoDI* Root = nullptr;
  framework::WaitSystem* Wait = nullptr;
  game::GameCore* Core = nullptr;
  game::SystemConfigs* Configs = nullptr;
};

struct RopeSetup {
  std::string Name = "Rope";
  Vector3 Root{0, 5, 0};
  Vector3 Head{0, 2, 0};  // below the root: the rope hangs at its rest length
  game::Data::AttachPointType Kind = game::Data::AttachPointType::Hook;
  float MinLenght = 1.0f;
  float HeadMass = 1.0f;
  float HeadRadius = 0.2f;
  bool WithVisual = false;
};

struct RopeParts {
  engine::SceneObject* Object = nullptr;
  game::RopeHandler* Handler = nullptr;
  engine::Rope* Rope = nullptr;
  engine::RopeCursor* Cursor = nullptr;
  game::RopeCursorController* Controller = nullptr;
  engine::SceneObject* RootObject = nullptr;
  game::RootHandler* Root = nullptr;
  engine::SceneObject* HeadObject = nullptr;
  game::HeadHandler* Head = nullptr;
  engine::Rigidbody* HeadBody = nullptr;
  engine::CharacterController* HeadController = nullptr;
  game::HookVisual* Visual = nullptr;  // only with WithVisual
};

struct PointSetup {
  std::string Name = "Stone";
  Vector3 Position{0, 0.25f, 0};
  Vector3 Size{0.5f, 0.5f, 0.5f};
  float Mass = 1.0f;
  bool Kinematic = false;
  bool UseGravity = true;
  // A CollisionPointManager with this many collision points on top (-1: no manager at all).
  int CollisionPoints = 1;
};

template <class Point>
struct PointParts {
  engine::SceneObject* Object = nullptr;
  Point* Attach = nullptr;
  engine::Rigidbody* Body = nullptr;
  game::CollisionPointManager* Manager = nullptr;
  std::vector<game::CollisionPoint*> CollisionPoints;
};

class LevelBuilder {
 public:
  explicit LevelBuilder(engine::Scene& scene)
      : _scene(scene), _tuning(std::make_unique<game::GeneralConfigs>()) {
    RegisterTypes();
  }

  // The tuning asset the system root points at (defaults until a test changes it).
  game::GeneralConfigs& Tuning() { return *_tuning; }
  engine::Scene& Scene() { return _scene; }

  void Begin() { _scene.BeginAwakeBatch(); }
  void End() { _scene.EndAwakeBatch(); }

  // "System": MonoDI, WaitSystem, GameCore, SystemConfigs (pointing at Tuning()). Add it first.
  SystemRoot& AddSystemRoot() {
    engine::SceneObject& o = _scene.CreateObject("System");
    _system.Object = &o;
    _system.Root = &o.AddComponent<framework::MonoDI>();
    _system.Wait = &o.AddComponent<framework::WaitSystem>();
    _system.Core = &o.AddComponent<game::GameCore>();
    _system.Configs = &o.AddComponent<game::SystemConfigs>();
    _system.Configs->GeneralConfigs = _tuning.get();
    return _system;
  }
  SystemRoot& System() { return _system; }

  // A perspective main camera looking along +z at the play plane z = 0.
  engine::Camera& AddCamera(Vector3 position = {0, 2.5f, -12}) {
    engine::SceneObject& o = _scene.CreateObject("Camera");
    o.SetTag(std::string(engine::Tags::MainCamera));
    o.SetPosition(position);
    _camera = &o.AddComponent<engine::Camera>();
    o.AddComponent<framework::CameraHandler>();
    return *_camera;
  }

  // A static box, e.g. a floor or a wall on the layer "Obstacle".
  engine::SceneObject& AddBox(const std::string& name, Vector3 position, Vector3 size,
                              int layer = engine::Layers::Obstacle) {
    engine::SceneObject& o = _scene.CreateObject(name);
    o.SetLayer(layer);
    o.SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o;
  }

  RopeParts AddRope(const RopeSetup& setup) {
    RopeParts parts;
    engine::SceneObject& o = _scene.CreateObject(setup.Name);
    parts.Object = &o;
    o.SetPosition(setup.Root);

    engine::SceneObject& root = o.CreateChild("Root");
    root.SetLayer(engine::Layers::Root);
    root.SetPosition(setup.Root);
    auto& rootCollider = root.AddComponent<engine::SphereCollider>();
    rootCollider.SetRadius(0.2f);
    rootCollider.SetIsTrigger(true);  // a touch target, not an obstacle for the rope
    parts.RootObject = &root;
    parts.Root = &root.AddComponent<game::RootHandler>();

    engine::SceneObject& head = o.CreateChild("Head");
    head.SetLayer(engine::Layers::Hook);
    head.SetPosition(setup.Head);
    head.AddComponent<engine::SphereCollider>().SetRadius(setup.HeadRadius);
    parts.HeadBody = &head.AddComponent<engine::Rigidbody>();
    parts.HeadBody->SetMass(setup.HeadMass);
    parts.HeadController = &head.AddComponent<engine::CharacterController>();
    parts.HeadController->SetRadius(setup.HeadRadius);
    parts.HeadController->SetHeight(2 * setup.HeadRadius);
    parts.HeadController->SetEnabled(false);
    if (setup.Kind == game::Data::AttachPointType::Hook) {
      parts.Head = &head.AddComponent<game::HookHandler>();
    } else {
      parts.Head = &head.AddComponent<game::LifebuoyHandler>();
    }
    parts.HeadObject = &head;
    if (setup.WithVisual) {
      parts.Visual = &head.CreateChild("Visual").AddComponent<game::HookVisual>();
    }

    parts.Rope = &o.AddComponent<engine::Rope>();
    parts.Rope->Root = &root;
    parts.Rope->Head = &head;
    parts.Rope->Build();
    parts.Cursor = &o.AddComponent<engine::RopeCursor>();
    parts.Controller = &o.AddComponent<game::RopeCursorController>();
    parts.Handler = &o.AddComponent<game::RopeHandler>();
    SetMinLenght(*parts.Handler, setup.MinLenght);
    return parts;
  }

  // A loose object (box body) with its attach point, and collision points on its top.
  PointParts<game::ObjectAttach> AddLooseObject(const PointSetup& setup) {
    return AddPoint<game::ObjectAttach>(setup);
  }

  // A hinged gate body with a separate attach point object (its own kinematic body) on it.
  struct GateParts {
    engine::SceneObject* Gate = nullptr;
    engine::Rigidbody* GateBody = nullptr;
    PointParts<game::GateAttach> Point;
  };
  GateParts AddGate(const PointSetup& setup) {
    GateParts parts;
    engine::SceneObject& gate = _scene.CreateObject(setup.Name + "Body");
    gate.SetPosition(setup.Position);
    gate.AddComponent<engine::BoxCollider>().SetSize(setup.Size);
    parts.Gate = &gate;
    parts.GateBody = &gate.AddComponent<engine::Rigidbody>();
    parts.GateBody->SetIsKinematic(true);
    PointSetup pointSetup = setup;
    pointSetup.Kinematic = true;
    parts.Point = AddPoint<game::GateAttach>(pointSetup);
    SetGateBody(*parts.Point.Attach, parts.GateBody);
    return parts;
  }

  // Any attach point type on a box body (a lifebuoy point, a test's own kind).
  template <class Point>
  PointParts<Point> AddPoint(const PointSetup& setup) {
    PointParts<Point> parts;
    engine::SceneObject& o = _scene.CreateObject(setup.Name);
    o.SetPosition(setup.Position);
    o.AddComponent<engine::BoxCollider>().SetSize(setup.Size);
    parts.Body = &o.AddComponent<engine::Rigidbody>();
    parts.Body->SetMass(setup.Mass);
    parts.Body->SetIsKinematic(setup.Kinematic);
    parts.Body->SetUseGravity(setup.UseGravity);
    parts.Attach = &o.AddComponent<Point>();
    parts.Object = &o;
    if (setup.CollisionPoints >= 0) {
      engine::SceneObject& holder = o.CreateChild("CollisionPoints");
      for (int i = 0; i < setup.CollisionPoints; ++i) {
        engine::SceneObject& spot = holder.CreateChild("Spot" + std::to_string(i));
        spot.SetPosition(setup.Position + Vector3{0, setup.Size.y * 0.5f + 0.1f, 0});
        auto& trigger = spot.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(0.1f);
        trigger.SetIsTrigger(true);
        parts.CollisionPoints.push_back(&spot.AddComponent<game::CollisionPoint>());
      }
      parts.Manager = &holder.AddComponent<game::CollisionPointManager>();
      SetManager(*parts.Attach, parts.Manager);
    }
    return parts;
  }

  // Something lying on a collision point: a static solid box with a detector, overlapping it.
  game::CollisionDetector& AddDetectorAt(Vector3 position, Vector3 size = {0.3f, 0.3f, 0.3f}) {
    engine::SceneObject& o = _scene.CreateObject("Detector");
    o.SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(size);
    return o.AddComponent<game::CollisionDetector>();
  }

  game::SystemInput& AddSystemInput() {
    return _scene.CreateObject("Input").AddComponent<game::SystemInput>();
  }

  // Editor data the scene loader would set.
  static void SetMinLenght(game::RopeHandler& rope, float minLenght) {
    SetFloatField(rope, "_minLenght", minLenght);
  }
  static void SetManager(game::AttachPoint& point, game::CollisionPointManager* manager) {
    SetReferenceField(point, "_collisionPoints", manager);
  }
  static void SetGateBody(game::GateAttach& gate, engine::Rigidbody* body) {
    SetReferenceField(gate, "_gateRB", body);
  }
  template <class T>
  static void SetFloatField(T& component, const std::string& name, float value) {
    const engine::FieldInfo* f = engine::DescriptorOf<T>().FindField(name);
    *static_cast<float*>(f->Address(component)) = value;
  }
  template <class T>
  static void SetReferenceField(T& component, const std::string& name, engine::Object* value) {
    engine::DescriptorOf<T>().FindField(name)->SetReference(component, value);
  }

  // --- pointer, aimed at world points through the main camera ---
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 s = _camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void PressAt(Vector3 world) { _scene.GetEngine().GetInput().QueuePointerDown(ScreenOf(world)); }
  void MoveTo(Vector3 world) { _scene.GetEngine().GetInput().QueuePointerMove(ScreenOf(world)); }
  void ReleaseAt(Vector3 world) { _scene.GetEngine().GetInput().QueuePointerUp(ScreenOf(world)); }

  // Play on: what the game core fires when the start menu is tapped.
  void StartGame() { _system.Root->Signal().Fire(game::Data::OnStartGame{}); }
  void EndGame() { _system.Root->Signal().Fire(game::Data::OnEndGame{}); }

 private:
  engine::Scene& _scene;
  std::unique_ptr<game::GeneralConfigs> _tuning;
  SystemRoot _system;
  engine::Camera* _camera = nullptr;
};

}  // namespace level_builder
