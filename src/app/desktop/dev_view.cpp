/*
 * Turns key presses into two switches, then makes the active scene match them: a component is
 * added when its switch is on and its reference is empty, and destroyed when the switch is off.
 * The switches live in the options and the references only remember what was added, so an object
 * lost in a scene load is made again after the next step.
 */
#include "app/desktop/dev_view.h"

#include <cstdio>

#include "platform/core/camera.h"
#include "template/utils/basic_camera_controller.h"
#include "template/utils/fps_display.h"

namespace app {

void DevView::AfterStep(engine::Engine& engine) {
  const engine::Input& input = engine.GetInput();
  if (input.GetKeyDown(engine::KeyCode::F)) {
    _options.ShowFps = !_options.ShowFps;
    std::printf("Frame time %s\n", _options.ShowFps ? "on" : "off");
  }
  if (input.GetKeyDown(engine::KeyCode::C)) {
    _options.FreeCamera = !_options.FreeCamera;
    std::printf("Free camera %s\n", _options.FreeCamera ? "on (drag to pan)" : "off");
  }
  SyncFps(engine.ActiveScene());
  SyncCamera();
}

void DevView::SyncFps(engine::Scene& scene) {
  engine::SceneObject* object = _fpsObject.Get();
  if (object && &object->GetScene() != &scene) {
    object = nullptr;  // a scene load took it away
  }
  if (_options.ShowFps && !object) {
    engine::SceneObject& created = scene.CreateObject("FPSDisplay");
    created.AddComponent<framework::FPSDisplay>();
    _fpsObject = &created;
  } else if (!_options.ShowFps && object) {
    engine::Engine::Destroy(object);
    _fpsObject.Reset();
  }
}

void DevView::SyncCamera() {
  engine::Component* controller = _cameraController.Get();
  if (_options.FreeCamera && !controller) {
    // Without a main camera nothing is stored in the reference, so the next frame tries again.
    if (engine::Camera* camera = engine::Camera::Main()) {
      auto& added = camera->GetSceneObject().AddComponent<framework::BasicCameraController>();
      added.Speed = _options.CameraSpeed;
      _cameraController = &added;
    }
  } else if (!_options.FreeCamera && controller) {
    engine::Engine::Destroy(controller);
    _cameraController.Reset();
  }
}

}  // namespace app
