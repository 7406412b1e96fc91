#include "platform/rope/physics_rope_contacts.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {

void PhysicsRopeContacts::BeginQueries(Vector3 min, Vector3 max, std::uint32_t layerMask,
                                       std::span<const SceneObject* const> ignored) {
  _batch.Begin(min, max, LayerMask{layerMask}, ignored);
  _begun = true;
}

RopeSurroundings PhysicsRopeContacts::Surroundings(Vector3 min, Vector3 max,
                                                   std::uint32_t layerMask,
                                                   std::span<const SceneObject* const> ignored) {
  _batch.Begin(min, max, LayerMask{layerMask}, ignored);
  _begun = true;
  RopeSurroundings around;
  around.Signature = _batch.CandidateSignature(around.Moving);
  return around;
}

std::size_t PhysicsRopeContacts::QueryRopeContacts(Vector3 center, float radius, float margin,
                                                   std::uint32_t layerMask,
                                                   std::span<RopeContact> out) {
  if (_begun) {
    _batch.Query(center, radius, margin, _found);
  } else {  // a caller that gave no region: one broadphase query for this sphere
    Physics::ContactSphere(center, radius, LayerMask{layerMask}, _found, margin);
  }
  std::size_t count = 0;
  for (const ContactPoint& c : _found) {
    if (count == out.size()) {
      break;
    }
    const Collider* collider = c.OtherCollider.Get();
    if (!collider) {
      continue;
    }
    // Name the collider by its body's object, so an end's body and all its colliders are one.
    const Rigidbody* body = collider->AttachedRigidbody();
    const SceneObject* owner = body ? &body->GetSceneObject() : &collider->GetSceneObject();
    out[count++] = {c.Point, c.Normal, c.Separation, owner, body == nullptr};
  }
  return count;
}

}  // namespace engine
