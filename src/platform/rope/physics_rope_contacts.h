#pragma once
// The rope's view of the physics layer's contact query: closest-point contacts of a particle's
// sphere with solid colliders (never triggers).
#include <vector>

#include "platform/physics/collision.h"
#include "platform/rope/rope_contacts.h"

namespace engine {

class PhysicsRopeContacts final : public IRopeContactSource {
 public:
  PhysicsRopeContacts() { _found.reserve(8); }
  std::size_t QueryRopeContacts(Vector3 center, float radius, float margin, std::uint32_t layerMask,
                                std::span<RopeContact> out) override;

 private:
  std::vector<ContactPoint> _found;  // reused: no allocation per query once grown
};

}  // namespace engine
