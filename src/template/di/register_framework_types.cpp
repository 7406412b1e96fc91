/*
 * Registers the injection components, the camera pair and the wait system under their class names.
 * Injection finds a component's fields through this registry, so registration has to come before
 * such components are created, or their fields stay unfilled.
 */
#include "template/di/register_framework_types.h"

#include "platform/core/type_descriptor.h"
#include "template/di/camera_handler.h"
#include "template/di/inject_camera_in_canvas.h"
#include "template/di/injected_mono.h"
#include "template/di/mono_di.h"
#include "template/di/single_mono.h"
#include "template/runtime/wait_system.h"

namespace framework {

void RegisterFrameworkTypes() {
  engine::TypeRegistry& r = engine::TypeRegistry::Global();
  r.Register<MonoDI>("MonoDI");
  r.Register<InjectedMono>("InjectedMono");
  r.Register<SingleMono>("SingleMono");
  r.Register<CameraHandler>("CameraHandler");
  r.Register<InjectCameraInCanvas>("InjectCameraInCanvas");
  r.Register<WaitSystem>("WaitSystem");
}

}  // namespace framework
