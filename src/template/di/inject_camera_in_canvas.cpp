/*
 * Hands the scene's camera to the canvas in the first start step, when injection has already run;
 * with both references missing, the error names the Canvas.
 */
#include "template/di/inject_camera_in_canvas.h"

#include "platform/core/log.h"

namespace framework {

void InjectCameraInCanvas::OnSyncStart() {
  if (!_canvas || !_cameraHandler) {
    engine::Log::Error(
        "InjectCameraInCanvas on " + GetSceneObject().Path() +
        (_canvas ? ": the scene has no CameraHandler" : ": the object has no Canvas"));
    return;
  }
  _canvas->SetWorldCamera(_cameraHandler->Camera.Get());
}

}  // namespace framework
