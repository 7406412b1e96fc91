#pragma once
// The scene's rope solver service: steps every enabled rope in each fixed step, before the
// physics world (its Order is lower) so the bodies the ropes pull move in the same step. Torn
// notifications go out after every rope has stepped.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/rope/physics_rope_contacts.h"

namespace engine {

class Rope;
class IRopeContactSource;
class Joint;
class Component;

class RopeSystem : public SceneSystem {
 public:
  static constexpr int kOrder = 50;  // the physics world steps at 100

  explicit RopeSystem(Scene& scene);
  int Order() const override { return kOrder; }
  void FixedStep(float fixedDeltaTime) override;

  void Add(Rope& rope);
  void Remove(Rope& rope);
  std::size_t RopeCount() const;

  // Where particles find colliders. Null (the default) asks the physics world when the scene has
  // one; tests set their own. The source must outlive its use by this system.
  void SetContactSource(IRopeContactSource* source) { _contacts = source; }

 private:
  IRopeContactSource* ContactSource(bool hasPhysics);
  void GatherJoints();

  Scene* _scene;
  std::vector<Rope*> _ropes;
  std::vector<Ref<Rope>> _torn;
  IRopeContactSource* _contacts = nullptr;
  PhysicsRopeContacts _physicsContacts;
  std::vector<Joint*> _joints;
  bool _stepping = false;
};

}  // namespace engine
