/*
 * Turns the movement of a running scene into a few figures, one printable line and a list of the
 * limits they break. Sample reads the scene after a step and folds what it finds into the stored
 * figures: speeds, strain and rise keep their highest value, out of view is a count. A speed is
 * the distance between two samples of the same object, so a skipped call stretches the distance it
 * is worked out from. The figures build up across scenes until Reset; only the tracked positions
 * start over with a new scene.
 */
#include "app/tools/motion_report.h"

#include <algorithm>
#include <cstdio>

#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/water_volume.h"
#include "platform/tween/tween_system.h"
#include "project/attachments/attach_point.h"
#include "project/katushka/rope_handler.h"
#include "project/pacient/pacient.h"
#include "project/sharks/shark.h"

namespace app {
namespace {

// Climbs from the object to its root, because a tween on a parent carries the child along without
// being registered on it.
bool Tweened(const engine::TweenSystem* tweens, const engine::SceneObject& object) {
  if (!tweens) {
    return false;
  }
  for (const engine::SceneObject* o = &object; o; o = o->Parent()) {
    if (tweens->ActiveCount(*o) > 0) {
      return true;
    }
  }
  return false;
}

// The depth test matters: a point behind the camera can still project to x and y between 0 and 1.
// The edges count as inside.
bool InView(const engine::Camera& camera, engine::Vector3 world) {
  const engine::Vector3 v = camera.WorldToViewportPoint(world);
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

// The loop returns on its first pass, so the first volume found decides; a scene without water
// gets a surface at height 0.
float WaterSurface(const engine::Scene& scene) {
  for (const engine::WaterVolume* water : scene.FindObjectsOfType<engine::WaterVolume>()) {
    return water->SurfaceY();
  }
  return 0.0f;
}

}  // namespace

std::string MotionLine(const MotionFigures& f) {
  // snprintf cuts the text at 511 characters, so a very long object path shortens the line and
  // cannot overrun the buffer.
  char line[512];
  std::snprintf(line, sizeof line,
                "motion: peak speed %.2f m/s (%s), head peak %.2f m/s, reel strain %.3f, rise "
                "above root %.2f m, out of view %d frames",
                f.PeakSpeed, f.PeakObject.empty() ? "none" : f.PeakObject.c_str(), f.HeadPeak,
                f.ReelStrain, f.Rise, f.OutOfView);
  return line;
}

// A figure equal to its limit passes. With the default limits a peak speed of 10 is accepted,
// while 12 adds "peak speed above 10.000000". The speed, strain and rise texts name the limit, the
// out of view text names the measured count.
std::string LimitsBroken(const MotionFigures& f, const MotionLimits& limits) {
  std::string why;
  auto add = [&why](bool broken, const std::string& what) {
    if (broken) {
      why += (why.empty() ? "" : "; ") + what;
    }
  };
  add(f.PeakSpeed > limits.PeakSpeed, "peak speed above " + std::to_string(limits.PeakSpeed));
  add(f.HeadPeak > limits.HeadPeak, "head peak above " + std::to_string(limits.HeadPeak));
  add(f.ReelStrain > limits.ReelStrain, "reel strain above " + std::to_string(limits.ReelStrain));
  add(f.Rise > limits.Rise, "rise above root above " + std::to_string(limits.Rise));
  add(f.OutOfView > limits.OutOfView, "out of view in " + std::to_string(f.OutOfView) + " frames");
  return why;
}

void MotionProbe::Reset() {
  // A null scene never equals the active one, so the next Sample takes its new-scene branch and
  // reads a fresh step count.
  _scene = nullptr;
  _loads = -1;
  _steps = 0;
  _tracked.clear();
  _figures = {};
}

// The last position is stored even when no speed can be given, so the next call measures from
// here. A move of 0.5 m in 0.02 s gives 25 m/s.
float MotionProbe::Speed(Tracked& t, engine::Vector3 now, float seconds, bool known) {
  const float speed = known && seconds > 0 ? engine::Vector3::Distance(now, t.Last) / seconds : 0;
  t.Last = now;
  return speed;
}

void MotionProbe::Sample(engine::Engine& engine) {
  if (!engine.HasActiveScene()) {
    return;
  }
  engine::Scene& scene = engine.ActiveScene();
  const auto* physics = scene.FindSystem<engine::PhysicsWorld>();
  const std::uint64_t steps = physics ? physics->StepCount() : 0;
  // The load count is compared as well as the address, since a reloaded scene may be allocated
  // where the old one was.
  if (&scene != _scene || engine.ScenesLoaded() != _loads) {
    _scene = &scene;
    _loads = engine.ScenesLoaded();
    _tracked.clear();
    _steps = steps;
  }
  // The time this frame simulated: its fixed steps, else its frame time (a tween's move).
  const float seconds = steps > _steps
                            ? static_cast<float>(steps - _steps) * engine.GetTime().FixedDeltaTime()
                            : engine.GetTime().DeltaTime();
  // Kept for the next sample, which then counts only the steps in between: two more steps of 0.02
  // s make 0.04 s.
  _steps = steps;
  const auto* tweens = scene.FindSystem<engine::TweenSystem>();
  auto speedOf = [&](engine::SceneObject& object) {
    for (Tracked& t : _tracked) {
      if (t.Object.Get() == &object) {
        return Speed(t, object.Position(), seconds, true);
      }
    }
    // An object seen for the first time has no earlier position, so it is recorded and reports 0.
    _tracked.push_back({engine::Ref<engine::SceneObject>(&object), object.Position()});
    return 0.0f;
  };
  // Entries whose reference has gone empty are dropped before the lookups below, which keeps the
  // list from growing as objects come and go.
  _tracked.erase(
      std::remove_if(_tracked.begin(), _tracked.end(), [](const Tracked& t) { return !t.Object; }),
      _tracked.end());

  for (engine::Rigidbody* body : scene.FindObjectsOfType<engine::Rigidbody>()) {
    engine::SceneObject& object = body->GetSceneObject();
    // Asked for kinematic and tweened bodies too, although their speed may go unused: their last
    // position must stay current, or the first frame after a tween would show the whole carried
    // distance as one jump.
    const float speed = speedOf(object);
    if (object.GetComponent<game::HeadHandler>()) {
      _figures.HeadPeak = std::max(_figures.HeadPeak, speed);
    } else if (!body->IsKinematic() && !Tweened(tweens, object) && speed > _figures.PeakSpeed) {
      _figures.PeakSpeed = speed;
      _figures.PeakObject = object.Path();
    }
  }

  for (const game::RopeHandler* rope : scene.FindObjectsOfType<game::RopeHandler>()) {
    if (rope->IsReelingFree() && rope->Cursor()) {
      _figures.ReelStrain = std::max(_figures.ReelStrain, rope->Cursor()->RopeStrain());
    }
    if (!rope->Root() || !rope->Head()) {
      continue;
    }
    const float rootY = rope->Root()->GetTransform().Position().y;
    auto rise = [&](const engine::SceneObject& o) {
      // Rise starts at 0, so anything below the root leaves it alone. A root at 3.0 and a head at
      // 3.4 give 0.4.
      _figures.Rise = std::max(_figures.Rise, o.Position().y - rootY);
    };
    if (rope->State() != game::Data::KatushkaState::Move) {  // a dragged head goes where told
      rise(rope->Head()->GetSceneObject());
    }
    const game::AttachPoint* held = rope->ActiveAttach();
    if (held && !held->IsFree() && !Tweened(tweens, held->GetSceneObject())) {
      rise(held->GetSceneObject());
    }
  }

  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    return;
  }
  bool outside = false;
  auto look = [&](const engine::SceneObject& o) {
    // Once one object is outside, the rest are no longer projected; the frame counts once however
    // many are out.
    outside = outside || !InView(*camera, o.Position());
  };
  for (const game::Pacient* pacient : scene.FindObjectsOfType<game::Pacient>()) {
    const auto* body = pacient->GetSceneObject().GetComponentInChildren<engine::Animator>();
    look(body ? body->GetSceneObject() : pacient->GetSceneObject());
  }
  for (const game::HeadHandler* head : scene.FindObjectsOfType<game::HeadHandler>()) {
    look(head->GetSceneObject());
  }
  for (const game::Shark* shark : scene.FindObjectsOfType<game::Shark>()) {
    look(shark->GetSceneObject());
  }
  const float surface = WaterSurface(scene);
  for (const engine::Rigidbody* body : scene.FindObjectsOfType<engine::Rigidbody>()) {
    if (body->GetSceneObject().Position().y > surface) {
      look(body->GetSceneObject());
    }
  }
  _figures.OutOfView += outside ? 1 : 0;
}

}  // namespace app
