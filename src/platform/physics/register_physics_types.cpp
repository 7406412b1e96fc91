/*
 * Makes the physics component types known by name to the global TypeRegistry in a single call.
 */
#include "platform/physics/register_physics_types.h"

#include "platform/core/type_descriptor.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/water_volume.h"

namespace engine {

void RegisterPhysicsTypes() {
  TypeRegistry& r = TypeRegistry::Global();
  // Collider goes in ahead of SphereCollider, whose Describe names it as its base; keep base types
  // before the types built on them when adding to this list.
  r.Register<Collider>("Collider");
  r.Register<Joint>("Joint");
  r.Register<Rigidbody>("Rigidbody");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<SphereCollider>("SphereCollider");
  r.Register<CapsuleCollider>("CapsuleCollider");
  r.Register<CharacterController>("CharacterController");
  r.Register<HingeJoint>("HingeJoint");
  r.Register<FixedJoint>("FixedJoint");
  r.Register<WaterVolume>("WaterVolume");
}

}  // namespace engine
