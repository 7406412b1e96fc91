#pragma once
// A level built in code with a screen canvas, for the tests of the game's overlays (tutorial,
// pull button, settings, click hint): the system root and camera of LevelBuilder, a root canvas
// with its raycaster, UI objects at pixel places, and the editor data the scene loader would
// set. Header-only, like level_builder.h.
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "project/configs/on_attach_rope.h"
#include "project/ui/register_controls_types.h"
#include "template/signal/signal_bus.h"
#include "template/ui/start_menu.h"
#include "tests/project/support/level_builder.h"
#include "tests/support/engine_fixture.h"

namespace ui_level {

using engine::Vector2;
using engine::Vector3;

class UiLevelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::RegisterControlsTypes();
    _level = std::make_unique<level_builder::LevelBuilder>(GetScene());
  }
  void TearDown() override {
    _level.reset();
    EngineTest::TearDown();
  }

  level_builder::LevelBuilder& Level() { return *_level; }
  framework::SignalBus& Bus() { return Level().System().Root->Signal(); }
  engine::Preferences& Prefs() { return GetEngine().GetPreferences(); }

  // Opens the awake batch with a system root, a camera and a root canvas "Canvas".
  void BeginLevel() {
    Level().Begin();
    Level().AddSystemRoot();
    _camera = &Level().AddCamera();
    _canvas = &GetScene().CreateObject("Canvas");
    _canvas->AddComponent<engine::Canvas>();
    _canvas->AddComponent<engine::GraphicRaycaster>();
  }
  // Closes the batch and runs the start frame.
  void EndLevel() {
    Level().End();
    StepFrames(1);
  }

  engine::SceneObject& Canvas() { return *_canvas; }
  engine::Camera& Camera() { return *_camera; }

  // A UI object pinned at its parent rect's bottom-left corner + (x, y) pixels, w x h, its pivot
  // in the middle.
  static engine::SceneObject& AddUi(engine::SceneObject& parent, const std::string& name,
                                    Vector2 at = {540, 960}, Vector2 size = {100, 100}) {
    engine::SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return o;
  }
  // A UI object covering its parent's whole rect (an overlay, a panel's holder).
  static engine::SceneObject& AddPanel(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return o;
  }
  static engine::Image& AddImage(engine::SceneObject& parent, const std::string& name, Vector2 at,
                                 Vector2 size = {100, 100}) {
    return AddUi(parent, name, at, size).AddComponent<engine::Image>();
  }

  void StartLevel() { Bus().Fire(framework::StartMenu::OnStartLevel{}); }
  void Catch() { Bus().Fire(game::OnAttachRope{}); }

  void PressAt(Vector2 at) { GetEngine().GetInput().QueuePointerDown(at); }
  void ReleaseAt(Vector2 at) { GetEngine().GetInput().QueuePointerUp(at); }
  // Press in one frame, release in the next.
  void TapAt(Vector2 at) {
    PressAt(at);
    StepFrames(1);
    ReleaseAt(at);
    StepFrames(1);
  }

  // Editor data the scene loader would set.
  template <class T>
  static void Set(T& component, const std::string& field, engine::Object* value) {
    level_builder::LevelBuilder::SetReferenceField(component, field, value);
  }
  template <class T>
  static void SetAll(T& component, const std::string& field,
                     const std::vector<engine::Object*>& values) {
    engine::DescriptorOf<T>().FindField(field)->SetReferences(component, values);
  }
  template <class T>
  static void SetFloat(T& component, const std::string& field, float value) {
    level_builder::LevelBuilder::SetFloatField(component, field, value);
  }
  template <class T>
  static void SetText(T& component, const std::string& field, const std::string& value) {
    const engine::FieldInfo* f = engine::DescriptorOf<T>().FindField(field);
    *static_cast<std::string*>(f->Address(component)) = value;
  }

 private:
  std::unique_ptr<level_builder::LevelBuilder> _level;
  engine::Camera* _camera = nullptr;
  engine::SceneObject* _canvas = nullptr;
};

}  // namespace ui_level
