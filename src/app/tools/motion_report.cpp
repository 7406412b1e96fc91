#include "app/tools/motion_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/anim/animator.h"
#include "platform/core/camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_contact_batch.h"
#include "platform/physics/water_volume.h"
#include "platform/rope/rope.h"
#include "platform/tween/tween_system.h"
#include "project/attachments/attach_point.h"
#include "project/katushka/rope_handler.h"
#include "project/pacient/boat.h"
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

// A body closer than this to another collider rests on it (or hangs from it).
constexpr float kTouching = 0.05f;
// A boat's place holds what stands within this of it.
constexpr float kBoatPlaceReach = 0.6f;

bool Jointed(const engine::Scene& scene, const engine::Rigidbody& body) {
  for (const engine::Joint* joint : scene.ComponentsOfType<engine::Joint>()) {
    if (!joint->IsFormed()) {
      continue;
    }
    const auto* own = joint->GetSceneObject().GetComponentInParent<engine::Rigidbody>();
    if (own == &body || joint->ConnectedBody() == &body) {
      return true;
    }
  }
  return false;
}

bool RopeEnd(const engine::Scene& scene, const engine::SceneObject& object) {
  for (const engine::Rope* rope : scene.ComponentsOfType<engine::Rope>()) {
    if (rope->IsBuilt() && (rope->Head.Get() == &object || rope->Root.Get() == &object)) {
      return true;
    }
  }
  return false;
}

bool OnBoat(const engine::Scene& scene, engine::Vector3 position) {
  for (const game::Boat* boat : scene.ComponentsOfType<game::Boat>()) {
    auto near = [&](const engine::Transform* place) {
      return place && engine::Vector3::Distance(place->Position(), position) < kBoatPlaceReach;
    };
    if (near(boat->PacientPosition.Get())) {
      return true;
    }
    for (const engine::Ref<engine::Transform>& place : boat->PacientPlaces) {
      if (near(place.Get())) {
        return true;
      }
    }
  }
  return false;
}

float Bottom(const engine::SceneObject& object) {
  const auto* collider = object.GetComponent<engine::Collider>();
  return collider ? collider->Bounds().Min().y : object.Position().y;
}

}  // namespace

std::string MotionLine(const MotionFigures& f) {
  char line[512];
  std::snprintf(line, sizeof line,
                "motion: peak speed %.2f m/s (%s), head peak %.2f m/s, reel strain %.3f, rise "
                "above root %.2f m, out of view %d frames, through solid %.3f m, floating %.2f s, "
                "tilt %.0f deg, floating body %s",
                f.PeakSpeed, f.PeakObject.empty() ? "none" : f.PeakObject.c_str(), f.HeadPeak,
                f.ReelStrain, f.Rise, f.OutOfView, f.ThroughSolid, f.Floating, f.Tilt,
                f.FloatingObject.empty() ? "none" : f.FloatingObject.c_str());
  return line;
}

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
  add(f.ThroughSolid > limits.ThroughSolid,
      "through solid above " + std::to_string(limits.ThroughSolid));
  add(f.Floating > limits.Floating, "floating above " + std::to_string(limits.Floating));
  add(f.Tilt > limits.Tilt, "tilt above " + std::to_string(limits.Tilt));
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

MotionProbe::Tracked& MotionProbe::Track(engine::SceneObject& object, float seconds, float& speed) {
  for (Tracked& t : _tracked) {
    if (t.Object.Get() == &object) {
      speed = Speed(t, object.Position(), seconds, true);
      return t;
    }
  }
  speed = 0;
  _tracked.push_back({engine::Ref<engine::SceneObject>(&object), object.Position()});
  return _tracked.back();
}

void MotionProbe::SampleSolid(engine::Scene& scene) {
  float deepest = 0;
  for (engine::Rigidbody* body : scene.ComponentsOfType<engine::Rigidbody>()) {
    if (!body->IsActiveAndEnabled() ||
        (body->IsKinematic() && !body->GetSceneObject().GetComponent<game::HeadHandler>())) {
      continue;
    }
    engine::Physics::ContactBody(*body, _contacts, 0.0f, true);
    for (const engine::ContactPoint& c : _contacts) {
      deepest = std::max(deepest, -c.Separation);
    }
  }
  for (const engine::Rope* rope : scene.ComponentsOfType<engine::Rope>()) {
    const auto x = rope->Solver().Positions();
    if (!rope->IsActiveAndEnabled() || x.empty()) {
      continue;
    }
    engine::Vector3 lo = x[0], hi = x[0];
    for (const engine::Vector3& p : x) {
      lo = engine::Vector3::Min(lo, p);
      hi = engine::Vector3::Max(hi, p);
    }
    const float r = rope->ParticleRadius;
    const engine::Vector3 pad{r, r, r};
    _batch.Begin(lo - pad, hi + pad, engine::LayerMask::Everything(), {});
    for (const engine::Vector3& p : x) {
      _batch.Query(p, r, 0.0f, _contacts);
      for (const engine::ContactPoint& c : _contacts) {
        const engine::Collider* other = c.OtherCollider.Get();
        if (other && !other->AttachedRigidbody()) {
          deepest = std::max(deepest, -c.Separation);
        }
      }
    }
  }
  _figures.ThroughSolid = std::max(_figures.ThroughSolid, deepest);
}

void MotionProbe::SampleFloating(engine::Scene& scene, float seconds) {
  const auto* tweens = scene.FindSystem<engine::TweenSystem>();
  const float surface = WaterSurface(scene);
  for (engine::Rigidbody* body : scene.ComponentsOfType<engine::Rigidbody>()) {
    engine::SceneObject& object = body->GetSceneObject();
    if (!body->IsActiveAndEnabled()) {
      continue;
    }
    float speed = 0;
    Tracked& t = Track(object, seconds, speed);
    bool free = Bottom(object) > surface && !Tweened(tweens, object) && !Jointed(scene, *body) &&
                !RopeEnd(scene, object) && !OnBoat(scene, object.Position());
    if (free) {
      free = engine::Physics::ContactBody(*body, _contacts, kTouching, false) == 0;
    }
    t.Aloft = free ? t.Aloft + seconds : 0.0f;
    if (t.Aloft > _figures.Floating) {
      _figures.Floating = t.Aloft;
      _figures.FloatingObject = object.Path();
    }
  }
}

void MotionProbe::SampleTilt(engine::Scene& scene) {
  const auto* tweens = scene.FindSystem<engine::TweenSystem>();
  for (const game::Pacient* pacient : scene.ComponentsOfType<game::Pacient>()) {
    const auto* animator = pacient->GetSceneObject().GetComponentInChildren<engine::Animator>();
    if (!animator || !pacient->IsActiveAndEnabled()) {
      continue;
    }
    const engine::SceneObject& body = animator->GetSceneObject();
    const game::AttachPoint* point = pacient->GetAttachPoint();
    const bool held = point && !point->IsFree() && !pacient->IsFinished;
    const bool carried = pacient->IsFinished && tweens && tweens->ActiveCount(body) > 0;
    if (!held && !carried) {
      continue;
    }
    const float cosine =
        std::clamp(engine::Vector3::Dot(body.Up(), engine::Vector3::Up()), -1.0f, 1.0f);
    _figures.Tilt = std::max(_figures.Tilt, std::acos(cosine) * 57.2957795f);
  }
}

void MotionProbe::Sample(engine::Engine& engine) {
  if (!engine.HasActiveScene()) {
    return;
  }
  engine::Scene& scene = engine.ActiveScene();
  const auto* physics = scene.FindSystem<engine::PhysicsWorld>();
  const std::uint64_t steps = physics ? physics->StepCount() : 0;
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
  _steps = steps;
  const auto* tweens = scene.FindSystem<engine::TweenSystem>();
  _tracked.erase(
      std::remove_if(_tracked.begin(), _tracked.end(), [](const Tracked& t) { return !t.Object; }),
      _tracked.end());

  for (engine::Rigidbody* body : scene.FindObjectsOfType<engine::Rigidbody>()) {
    engine::SceneObject& object = body->GetSceneObject();
    float speed = 0;
    Track(object, seconds, speed);
    // Code moves a shark as it likes: what counts is what the eye sees.
    const bool shark = object.GetComponent<game::Shark>() != nullptr;
    if (object.GetComponent<game::HeadHandler>()) {
      _figures.HeadPeak = std::max(_figures.HeadPeak, speed);
    } else if ((shark || (!body->IsKinematic() && !Tweened(tweens, object))) &&
               speed > _figures.PeakSpeed) {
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
    auto rise = [&](const engine::SceneObject& o, float from) {
      _figures.Rise = std::max(_figures.Rise, o.Position().y - std::max(rootY, from));
    };
    // A dragged head goes where the finger takes it; once let go it may fall from there, and
    // only what takes it higher than the finger left it counts.
    engine::SceneObject& head = rope->Head()->GetSceneObject();
    float unused = 0;
    Tracked& t = Track(head, seconds, unused);
    if (rope->State() == game::Data::KatushkaState::Move) {
      t.LetGo = head.Position().y;
    } else {
      rise(head, t.LetGo);
    }
    const game::AttachPoint* held = rope->ActiveAttach();
    if (held && !held->IsFree() && !Tweened(tweens, held->GetSceneObject())) {
      rise(held->GetSceneObject(), rootY);
    }
  }

  if (physics) {
    SampleSolid(scene);
    SampleFloating(scene, seconds);
  }
  SampleTilt(scene);

  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    return;
  }
  bool outside = false;
  auto look = [&](const engine::SceneObject& o) {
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
