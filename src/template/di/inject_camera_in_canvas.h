#pragma once
// Points the canvas on this object at the scene's camera, so a camera-space canvas uses it.
#include "platform/core/type_descriptor.h"
#include "platform/ui/canvas.h"
#include "template/di/camera_handler.h"
#include "template/di/injected_mono.h"

namespace framework {

class InjectCameraInCanvas : public InjectedMono {
 public:
  void OnSyncStart() override;

  static void Describe(engine::TypeBuilder<InjectCameraInCanvas>& t) {
    t.Base<InjectedMono>();
    t.Field("_cameraHandler", &InjectCameraInCanvas::_cameraHandler, engine::Marker::In);
    t.Field("_canvas", &InjectCameraInCanvas::_canvas, engine::Marker::Get);
  }

 private:
  engine::Ref<CameraHandler> _cameraHandler;
  engine::Ref<engine::Canvas> _canvas;
};

}  // namespace framework
