#pragma once
// Stand-ins that move the demo scene until the game's own components drive it.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace app {

// Hangs its LineRenderer from `From` to `To` with a little sag (until the particle rope feeds
// the line through LineRenderer::PointSource).
class DemoRope : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> From;
  engine::Ref<engine::SceneObject> To;
  engine::Vector3 ToOffset;  // in To's local space: where the rope ties on
  float Sag = 0.12f;         // metres of sag per metre of rope
  int Points = 16;

 protected:
  void LateUpdate() override;
  void Start() override { LateUpdate(); }
};

// Swings its object about its start position like a pendulum in the play plane.
class DemoSway : public engine::Component {
 public:
  float Amplitude = 0.25f;  // metres
  float Period = 3.0f;      // seconds

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 _origin;
  float _time = 0;
};

// Swims between two x positions, turning at each end; sets its Animator's speed while it swims.
class DemoPatrol : public engine::Component {
 public:
  float MinX = -2.0f, MaxX = 0.0f;
  float Speed = 1.0f;  // metres per second

 protected:
  void Update() override;

 private:
  float _direction = 1;
};

// Draws the demo's labels every frame through the label layer.
class DemoCaption : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Patient;

 protected:
  void LateUpdate() override;
};

}  // namespace app
