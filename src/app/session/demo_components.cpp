/*
 * Moves the demo scene and draws its rope and labels from the engine's per-frame callbacks. The
 * swaying and patrolling objects change their transforms in Update, while the rope and the
 * captions read positions in LateUpdate. Objects that are missing make the rope or the label skip
 * the frame.
 */
#include "app/session/demo_components.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/render/label_layer.h"
#include "platform/render/line_renderer.h"

namespace app {

using engine::Vector3;

void DemoRope::LateUpdate() {
  auto* line = GetComponent<engine::LineRenderer>();
  engine::SceneObject* from = From.Get();
  engine::SceneObject* to = To.Get();
  if (!line || !from || !to) {
    return;
  }
  const Vector3 a = from->Position();
  const Vector3 b = to->TransformPoint(ToOffset);
  const float sag = Sag * Vector3::Distance(a, b);
  // Fewer than two points would divide by zero in the step for t.
  const int n = std::max(Points, 2);
  line->Positions.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    // 4t(1 - t) is 0 at both ends and 1 halfway, so the ends stay tied. A 2 m rope with Sag 0.12
    // hangs 0.24 m at its middle.
    line->Positions[static_cast<std::size_t>(i)] =
        Vector3::Lerp(a, b, t) + Vector3::Down() * (sag * 4 * t * (1 - t));
  }
}

void DemoSway::Start() { _origin = GetTransform().LocalPosition(); }

void DemoSway::Update() {
  _time += engine::Engine::Current().GetTime().DeltaTime();
  // The floor of 0.1 s keeps a zero Period from dividing by zero.
  float phase = 2 * engine::kPi * _time / std::max(Period, 0.1f);
  GetTransform().SetLocalPosition(_origin + Vector3{Amplitude * std::sin(phase), 0, 0});
  // The cosine makes the tilt greatest, 8 degrees, as the object passes its origin, and zero where
  // the swing turns.
  GetTransform().SetLocalEulerAngles({0, 0, -8.0f * std::cos(phase)});
}

void DemoPatrol::Update() {
  engine::Transform& t = GetTransform();
  Vector3 p = t.Position();
  p.x += _direction * Speed * engine::Engine::Current().GetTime().DeltaTime();
  if (p.x > MaxX || p.x < MinX) {
    // Without the clamp, an object still outside on the next frame would flip direction again and
    // stick at the end.
    p.x = std::clamp(p.x, MinX, MaxX);
    _direction = -_direction;
  }
  t.SetPosition(p);
  t.SetEulerAngles({0, _direction > 0 ? 90.0f : -90.0f, 0});
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->Speed = 1.5f;  // the patrol leg's speed
  }
}

void DemoCaption::LateUpdate() {
  auto& labels = engine::LabelLayer::Of(GetScene());
  labels.DrawAtScreen("Buoyline - demo scene", {40, 1880}, 56, {1, 1, 1, 1});
  if (engine::SceneObject* patient = Patient.Get()) {
    labels.DrawAtWorld("Help!", patient->Position() + Vector3{0, 1.05f, 0}, 52,
                       {1, 0.95f, 0.3f, 1});
  }
}

}  // namespace app
