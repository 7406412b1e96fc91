#include "platform/rope/rope_system.h"

#include <algorithm>

#include "platform/core/callback_guard.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/rope/rope.h"

namespace engine {

RopeSystem::RopeSystem(Scene& scene) : _scene(&scene) {
  _ropes.reserve(16);
  _torn.reserve(16);
  _joints.reserve(16);
}

void RopeSystem::Add(Rope& rope) {
  if (std::find(_ropes.begin(), _ropes.end(), &rope) == _ropes.end()) {
    _ropes.push_back(&rope);
  }
}

void RopeSystem::Remove(Rope& rope) {
  auto it = std::find(_ropes.begin(), _ropes.end(), &rope);
  if (it == _ropes.end()) {
    return;
  }
  if (_stepping) {
    *it = nullptr;  // compacted after the step: the loop is still walking the list
  } else {
    _ropes.erase(it);
  }
}

std::size_t RopeSystem::RopeCount() const {
  return static_cast<std::size_t>(
      std::count_if(_ropes.begin(), _ropes.end(), [](Rope* r) { return r; }));
}

IRopeContactSource* RopeSystem::ContactSource(bool hasPhysics) {
  if (_contacts) {
    return _contacts;
  }
  return hasPhysics ? &_physicsContacts : nullptr;
}

void RopeSystem::GatherJoints() {
  // Joints tie a rope's head body to what it caught; one pass for all ropes, into reused lists.
  _joints.clear();
  for (Joint* joint : _scene->ComponentsOfType<Joint>()) {
    if (joint->Enabled()) {
      _joints.push_back(joint);
    }
  }
}

void RopeSystem::FixedStep(float fixedDeltaTime) {
  if (_ropes.empty()) {
    return;
  }
  _stepping = true;
  const bool hasPhysics = _scene->FindSystem<PhysicsWorld>() != nullptr;
  if (hasPhysics) {
    Physics::SyncTransforms();  // contact queries see the poses code set since the last step
    GatherJoints();
  } else {
    _joints.clear();
  }
  IRopeContactSource* contacts = ContactSource(hasPhysics);
  // Ropes added while stepping (from a callback) join at the next step.
  const std::size_t count = _ropes.size();
  for (std::size_t i = 0; i < count; ++i) {
    Rope* rope = _ropes[i];
    if (rope && rope->SolveStep(fixedDeltaTime, contacts, _joints)) {
      _torn.emplace_back(rope);
    }
  }
  _stepping = false;
  _ropes.erase(std::remove(_ropes.begin(), _ropes.end(), nullptr), _ropes.end());
  for (const Ref<Rope>& torn : _torn) {
    if (Rope* rope = torn.Get()) {
      GuardedCall(*rope, "OnTorn", [rope] { rope->OnTorn.Invoke(); });
    }
  }
  _torn.clear();
}

}  // namespace engine
