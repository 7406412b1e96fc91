#pragma once
// What a track looks like in motion, measured on the running simulation after every frame:
// - peak speed: the fastest body the physics moves (dynamic, not carried by a tween), rope
//   heads aside, with the object's path;
// - head peak: the fastest rope head, its catch move included;
// - reel strain: the highest strain of a rope while it reels in a point it drags;
// - rise: how far anything a rope holds (its head, the point it caught) rose above its root, a
//   head let go above its root above the height where the finger let it go;
// - out of view: frames in which a patient, a head, a shark or a body above the water had its
//   centre outside the main camera's view;
// - through solid: the deepest a dynamic body, a rope head or a rope particle reached into the
//   level's fixed colliders (those of no body);
// - floating: the longest a body (sharks and kinematic bodies too) stayed above the water with
//   nothing holding it up: no contact, joint, rope, tween or boat;
// - tilt: the worst angle from upright of a patient while its rope holds or reels it, or while
//   it is carried to the boat.
// Sharks count for the peak speed like any dynamic body, though code moves them.
// Speeds come from displacement over the time the frame simulated (its fixed steps, or its
// frame time when it had none), so teleports and tween moves count as what they look like.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collision.h"
#include "platform/physics/sphere_contact_batch.h"

namespace app {

struct MotionFigures {
  float PeakSpeed = 0;         // m/s
  std::string PeakObject;      // path of the body that reached it; "none" without bodies
  float HeadPeak = 0;          // m/s
  float ReelStrain = 0;        // 0 when nothing was reeled free
  float Rise = 0;              // m above the root, 0 when nothing rose above one
  int OutOfView = 0;           // frames
  float ThroughSolid = 0;      // m
  float Floating = 0;          // s
  float Tilt = 0;              // degrees
  std::string FloatingObject;  // path of the body that floated longest; "none" when none did
};

// The limits every shipped track keeps.
struct MotionLimits {
  float PeakSpeed = 10.0f;
  float HeadPeak = 25.0f;
  float ReelStrain = 1.15f;
  float Rise = 0.0f;
  int OutOfView = 0;
  float ThroughSolid = 0.05f;
  float Floating = 1.0f;
  float Tilt = 60.0f;
};

// "motion: peak speed S m/s (OBJECT PATH), head peak K m/s, reel strain R, rise above root H m,
// out of view F frames, through solid D m, floating T s, tilt A deg, floating body OBJECT PATH"
std::string MotionLine(const MotionFigures& f);
// Empty when `f` keeps `limits`; otherwise which figures do not.
std::string LimitsBroken(const MotionFigures& f, const MotionLimits& limits = {});

class MotionProbe {
 public:
  // Forgets everything measured; the next sample starts over in the active scene.
  void Reset();
  // After each Engine::Step.
  void Sample(engine::Engine& engine);
  const MotionFigures& Figures() const { return _figures; }

 private:
  struct Tracked {
    engine::Ref<engine::SceneObject> Object;
    engine::Vector3 Last;
    float Aloft = 0;       // s above the water with nothing holding it up, so far
    float LetGo = -1e30f;  // a head: its height when the finger last let it go
  };
  float Speed(Tracked& t, engine::Vector3 now, float seconds, bool known);
  Tracked& Track(engine::SceneObject& object, float seconds, float& speed);
  void SampleSolid(engine::Scene& scene);
  void SampleFloating(engine::Scene& scene, float seconds);
  void SampleTilt(engine::Scene& scene);

  const engine::Scene* _scene = nullptr;
  int _loads = -1;
  std::uint64_t _steps = 0;
  std::vector<Tracked> _tracked;
  std::vector<engine::ContactPoint> _contacts;  // scratch
  engine::SphereContactBatch _batch;
  MotionFigures _figures;
};

}  // namespace app
