/*
 * Pans its own object while button 0 is held. Each frame's pointer step gives a direction, and
 * frame time and Speed give the distance.
 */
#include "template/utils/basic_camera_controller.h"

#include "platform/core/engine.h"
#include "template/utils/input_normalized.h"

namespace framework {

void BasicCameraController::Start() {
  _previousPos = InputNormalized::GetMousePos();
  _tr = &GetTransform();
}

void BasicCameraController::Update() {
  engine::SceneObject* tr = _tr.Get();
  if (!tr) {
    return;
  }
  engine::Engine& e = engine::Engine::Current();
  const engine::Input& input = e.GetInput();
  if (input.GetMouseButtonDown(0)) {
    // Restarts the drag at the press point, so pointer travel between two drags does not count.
    _previousPos = InputNormalized::GetMousePos();
  }
  if (!input.GetMouseButton(0)) {
    return;
  }
  const engine::Vector2 current = InputNormalized::GetMousePos();
  const engine::Vector2 d = current - _previousPos;
  engine::Vector3 move = tr->Right() * -d.x - tr->Up() * d.y;
  // Height goes before normalizing, so a tilted object still pans at full Speed.
  move.y = 0;
  move.Normalize();
  tr->SetPosition(tr->Position() + move * e.GetTime().DeltaTime() * Speed);
  _previousPos = current;
}

void BasicCameraController::Describe(engine::TypeBuilder<BasicCameraController>& t) {
  t.Base<engine::Component>();
  t.Field("Speed", &BasicCameraController::Speed);
}

}  // namespace framework
