#pragma once
// Offers the scene's camera to `In` fields; sits on the object that carries the camera.
#include "platform/core/camera.h"
#include "platform/core/type_descriptor.h"
#include "template/di/single_mono.h"

namespace framework {

class CameraHandler : public SingleMono {
 public:
  engine::Ref<engine::Camera> Camera;  // Get: the camera on this object

  static void Describe(engine::TypeBuilder<CameraHandler>& t) {
    t.Base<SingleMono>();
    t.Field("Camera", &CameraHandler::Camera, engine::Marker::Get);
  }
};

}  // namespace framework
