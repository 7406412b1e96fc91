// Joints and water in the Bullet world.
#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/water_volume.h"

namespace engine::physics_detail {
namespace {
// More entries than this in one step are not told (a whole pile tipped into the water at once).
constexpr std::size_t kMaxWaterEntries = 64;
}  // namespace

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
      // A joint forms at the pose code put its bodies in, at rest relative to that move: formed
      // mid-move, the move's velocity would become an impulse through the joint.
      for (Rigidbody* b : {j->GetComponent<Rigidbody>(), j->ConnectedBody()}) {
        if (b && b->IsInWorld()) {
          FinishCodeMove(w, *b);
        }
      }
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

namespace {
// The lift of the displaced water, `weight` kg of it when fully under, at the `submerged`
// fraction of a body `height` tall. Across the surface the lift is a stiff spring (a light float
// has a period of a few fixed steps): pushed explicitly, a float released off its resting depth
// leaves the water at metres per second. So the vertical motion is stepped implicitly, with the
// spring critically damped, as the water's added mass would: a float settles, it does not bob.
void Float(btRigidBody& rb, Vector3 gravity, float weight, float submerged, float height,
           float mass, float dt) {
  const float g = gravity.Magnitude();
  if (g <= 0 || mass <= 0) {
    return;
  }
  const btVector3 up = ToBt(gravity * (-1.0f / g));
  const float lift = weight * g * submerged / mass;  // m/s^2, against gravity
  float k = 0, c = 0;                                // per unit mass: 1/s^2 and 1/s
  if (submerged < 1 && height > 0) {
    k = weight * g / (height * mass);
    c = 2 * std::sqrt(k);
  }
  const btVector3 v = rb.getLinearVelocity();
  const float along = static_cast<float>(v.dot(up));
  // Bullet adds the step's gravity after this: the new upward speed is reached after it.
  const float next = (along + dt * (lift - g)) / (1 + dt * (c + k * dt));
  rb.setLinearVelocity(v + up * (next + g * dt - along));
}
// The lift of a large light body under water is hundreds of m/s^2: the linear drag alone would
// let it rise at its terminal speed of a hundred metres per second. Real water holds it back by
// form drag, 1/2 rho Cd A v^2, which ends its rise at a few metres per second, as a ball's. The
// water here never lifts a body faster than that speed; whatever else moves it (a rope reeling it
// up, a throw) keeps its own pace.
float TerminalRise(float density, float coefficient, const btVector3& size, float weight,
                   float submerged, float mass, float g) {
  const float area =
      static_cast<float>(size.x() * size.y() + size.y() * size.z() + size.x() * size.z()) / 3.0f *
      0.785f;  // the bounds' mean cross section, rounded as a sphere's
  const float lift = (weight * submerged - mass) * g;  // N, net of the body's weight
  const float drag = 0.5f * density * coefficient * area * submerged;
  if (coefficient <= 0 || lift <= 0 || drag <= 0) {
    return -1.0f;  // no limit
  }
  return std::sqrt(lift / drag);
}
}  // namespace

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
    WaterVolume* in = nullptr;
    const float speed = static_cast<float>(rb.getLinearVelocity().length());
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
      in = water;
      // A body that code moves this step goes exactly where it was moved: it is only watched
      // going in and out.
      if (s.codeMove) {
        break;
      }
      // Archimedes on the submerged fraction of the bounds; drag as a decay of velocity.
      rb.setLinearVelocity(rb.getLinearVelocity() * std::exp(-std::fmax(water->Drag, 0.0f) * dt));
      rb.setAngularVelocity(rb.getAngularVelocity() *
                            std::exp(-std::fmax(water->AngularDrag, 0.0f) * dt));
      const btVector3 up = ToBt(gravity.Normalized() * -1.0f);
      const float before = static_cast<float>(rb.getLinearVelocity().dot(up));
      Float(rb, gravity, water->Density * s.volume, submerged, height, b->Mass(), dt);
      const float terminal =
          TerminalRise(water->Density, water->FormDrag, max - min, water->Density * s.volume,
                       submerged, b->Mass(), gravity.Magnitude());
      const float after = static_cast<float>(rb.getLinearVelocity().dot(up));
      if (terminal >= 0 && after > std::fmax(before, terminal)) {
        // Bullet adds the step's gravity after this, as Float allows for.
        const float limit = std::fmax(before, terminal) + gravity.Magnitude() * dt;
        rb.setLinearVelocity(rb.getLinearVelocity() + up * (std::fmin(after, limit) - after));
      }
      break;  // one water per body
    }
    if (in && s.inWater == 0 && w.waterEntries.size() < kMaxWaterEntries) {
      w.waterEntries.push_back(
          {in, &b->GetSceneObject(), {centre.x, in->SurfaceY(), centre.z}, speed});
    }
    s.inWater = in ? 1 : 0;
  }
}

void DeliverWaterEntries(WorldState& w) {
  if (w.waterEntries.empty()) {
    return;
  }
  // A listener may switch a water off (it leaves w.waters): its later entries are dropped.
  for (std::size_t i = 0; i < w.waterEntries.size(); ++i) {
    const WaterEntryEvent& e = w.waterEntries[i];
    if (std::find(w.waters.begin(), w.waters.end(), e.water) != w.waters.end()) {
      e.water->NotifyEnter(WaterEntry{e.body, e.point, e.speed});
    }
  }
  w.waterEntries.clear();
}

}  // namespace engine::physics_detail
