// Joints and water in the Bullet world.
#include <algorithm>
#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/water_volume.h"

namespace engine::physics_detail {

void AddJoint(WorldState& w, Joint& j) {
  if (std::find(w.joints.begin(), w.joints.end(), &j) == w.joints.end()) {
    w.joints.push_back(&j);
  }
}

void RemoveJoint(WorldState& w, Joint& j) {
  j.InternalRelease();
  w.joints.erase(std::remove(w.joints.begin(), w.joints.end(), &j), w.joints.end());
}

void SyncJoints(WorldState& w) {
  for (Joint* j : w.joints) {
    if (j->InternalIsDirty()) {
      j->InternalRelease();
      j->InternalForm();
    }
  }
}

void ReleaseJointsOf(WorldState& w, Rigidbody& b) {
  for (Joint* j : w.joints) {
    if (j->InternalUses(b)) {
      j->InternalRelease();
      j->InternalMarkDirty();
    }
  }
}

void ApplyWater(WorldState& w, float dt) {
  if (w.waters.empty()) {
    return;
  }
  Vector3 gravity = Physics::Gravity();
  for (Rigidbody* b : w.bodies) {
    BodyState& s = *b->InternalState();
    btRigidBody& rb = *s.body;
    if (b->IsKinematic() || !rb.isActive() || s.shapes.empty()) {
      continue;
    }
    btVector3 min, max;
    rb.getCollisionShape()->getAabb(rb.getWorldTransform(), min, max);
    Vector3 centre = FromBt((min + max) * 0.5f);
    float height = static_cast<float>(max.y() - min.y());
    for (WaterVolume* water : w.waters) {
      float surface = water->SurfaceY();
      Vector3 probe{centre.x, std::fmin(surface - 1e-4f, centre.y), centre.z};
      if (!water->Contains(probe) || height <= 0) {
        continue;
      }
      float submerged = std::clamp((surface - static_cast<float>(min.y())) / height, 0.0f, 1.0f);
      if (submerged <= 0) {
        continue;
      }
      // Archimedes on the submerged fraction of the bounds; drag as a decay of velocity.
      rb.applyCentralForce(ToBt(gravity * (-water->Density * s.volume * submerged)));
      rb.setLinearVelocity(rb.getLinearVelocity() * std::exp(-std::fmax(water->Drag, 0.0f) * dt));
      rb.setAngularVelocity(rb.getAngularVelocity() *
                            std::exp(-std::fmax(water->AngularDrag, 0.0f) * dt));
      break;  // one water per body
    }
  }
}

}  // namespace engine::physics_detail
