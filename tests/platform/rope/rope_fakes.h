#pragma once
// Stand-ins for the physics layer: a point body stepped the way a rigid-body engine does it
// (after the ropes, symplectic Euler), and axis-aligned boxes answering contact queries.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/rope/rope_body.h"
#include "platform/rope/rope_contacts.h"

namespace rope_test {

class FakeBody : public engine::Component, public engine::IRopeBody {
 public:
  float Mass = 1.0f;
  bool Kinematic = false;
  bool UseGravity = true;
  float Drag = 0;  // velocity decay rate, 1/s (water)
  engine::Vector3 Velocity;

  bool ReadRopeBody(engine::RopeBodyState& out) const override;
  void AddRopeVelocity(engine::Vector3 linear, engine::Vector3 angular) override;
  void Integrate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Steps every FakeBody after the ropes, as the physics world would.
class FakeBodyWorld : public engine::SceneSystem {
 public:
  explicit FakeBodyWorld(engine::Scene&) {}
  int Order() const override { return 100; }
  void FixedStep(float dt) override;
  std::vector<FakeBody*> Bodies;
};

struct Box {
  engine::Vector3 Center, Extents;
  bool Fixed = true;  // level geometry; false: a body's collider, which may give way
};

class BoxContacts : public engine::IRopeContactSource {
 public:
  std::vector<Box> Boxes;
  std::size_t QueryRopeContacts(engine::Vector3 center, float radius, float margin,
                                std::uint32_t layerMask,
                                std::span<engine::RopeContact> out) override;
};

}  // namespace rope_test
