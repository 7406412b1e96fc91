#pragma once
// The rope's view of the physics layer's contact query: closest-point contacts of a particle's
// sphere with solid colliders (never triggers). One broadphase query per rope and step gathers
// the candidates; each particle then runs the narrowphase only against those near it.
#include <vector>

#include "platform/physics/collision.h"
#include "platform/physics/sphere_contact_batch.h"
#include "platform/rope/rope_contacts.h"

namespace engine {

class PhysicsRopeContacts final : public IRopeContactSource {
 public:
  PhysicsRopeContacts() { _found.reserve(8); }
  void BeginQueries(Vector3 min, Vector3 max, std::uint32_t layerMask,
                    std::span<const SceneObject* const> ignored) override;
  RopeSurroundings Surroundings(Vector3 min, Vector3 max, std::uint32_t layerMask,
                                std::span<const SceneObject* const> ignored) override;
  std::size_t QueryRopeContacts(Vector3 center, float radius, float margin, std::uint32_t layerMask,
                                std::span<RopeContact> out) override;

 private:
  SphereContactBatch _batch;
  std::vector<ContactPoint> _found;  // reused: no allocation per query once grown
  bool _begun = false;
};

}  // namespace engine
