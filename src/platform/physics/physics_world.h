#pragma once
// The physics world of one scene (a scene system, created on first use). Each fixed step
// (0.02 s, frame step 4, after FixedUpdate and after the rope, whose system has Order 50):
//   1 push transforms, joints and colliders changed by code to Bullet
//   2 one Bullet step of exactly the fixed step; forces (AddForce, water) are applied inside it
//   3 write dynamic bodies' poses to their transforms
//   4 deliver trigger and collision enter / exit callbacks (see contact_events.h), then the
//     bodies that went into a water (WaterVolume::AddEnterListener)
// Two runs of the same scene give the same results (deterministic pair order, one substep).
#include <cstdint>
#include <memory>

#include "platform/core/scene.h"

namespace engine {

namespace physics_detail {
struct WorldState;
}

class PhysicsWorld final : public SceneSystem {
 public:
  static constexpr int kOrder = 100;
  static constexpr int kRopeOrder = 50;  // the rope solves before Bullet steps

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  int Order() const override { return kOrder; }
  void FixedStep(float fixedDeltaTime) override;

  void SyncTransforms();
  std::uint64_t StepCount() const { return _stepCount; }
  Scene& GetScene() const { return *_scene; }

  // Physics-internal.
  physics_detail::WorldState& State() { return *_state; }

 private:
  Scene* _scene;
  std::unique_ptr<physics_detail::WorldState> _state;
  std::uint64_t _stepCount = 0;
};

}  // namespace engine
