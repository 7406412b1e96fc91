#pragma once
// Developer views of the window, switched without touching the level files:
//   F (or --fps)          the frame-time label (FPSDisplay) in the top-left corner
//   C (or --free-camera)  a free drag-to-pan camera (BasicCameraController on the main camera)
// Each switch survives scene loads: after every frame the active scene gets (or loses) the
// component it needs.
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace app {

struct DevViewOptions {
  bool ShowFps = false;
  bool FreeCamera = false;
  float CameraSpeed = 5.0f;  // metres per second while dragging
};

class DevView {
 public:
  explicit DevView(DevViewOptions options) : _options(options) {}
  // After each Engine::Step: reads the switch keys of the frame, then brings the scene in line.
  void AfterStep(engine::Engine& engine);
  const DevViewOptions& Options() const { return _options; }

 private:
  void SyncFps(engine::Scene& scene);
  void SyncCamera();

  DevViewOptions _options;
  engine::Ref<engine::SceneObject> _fpsObject;
  engine::Ref<engine::Component> _cameraController;
};

}  // namespace app
