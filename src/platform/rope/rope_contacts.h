#pragma once
// What the rope needs of the collision world: the closest contacts of a small sphere. The
// physics adapter answers from the scene's colliders (triggers excluded); tests answer with
// simple shapes.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace engine {

class SceneObject;

// What lies around a rope, summed up for its sleep (see rope_sleep.h).
struct RopeSurroundings {
  std::uint64_t Signature = 0;  // changes when a solid collider there is added, removed or moved
  bool Moving = true;           // something there moves by itself
};

struct RopeContact {
  Vector3 Point;       // on the collider's surface, world
  Vector3 Normal;      // unit, pointing out of the collider towards the sphere
  float Distance = 0;  // signed distance from the sphere's surface to the collider (< 0: overlap)
  const SceneObject* Object = nullptr;  // the collider's scene object, for filtering
  bool Fixed = false;                   // the collider belongs to no body: it never gives way
};

class IRopeContactSource {
 public:
  virtual ~IRopeContactSource() = default;
  // Called once per rope and step before its queries: every sphere queried until the next call
  // lies inside [min, max] (margins included) and contacts with `ignored` objects are unwanted.
  // A source may gather its candidates here once; the default does nothing.
  virtual void BeginQueries(Vector3 /*min*/, Vector3 /*max*/, std::uint32_t /*layerMask*/,
                            std::span<const SceneObject* const> /*ignored*/) {}
  // What lies in [min, max] that a sleeping rope there must wake for: the signature changes when
  // a solid collider there is added, removed or moved, and Moving is set while a body there moves
  // by itself. The default cannot tell, so ropes using it never sleep.
  virtual RopeSurroundings Surroundings(Vector3 /*min*/, Vector3 /*max*/,
                                        std::uint32_t /*layerMask*/,
                                        std::span<const SceneObject* const> /*ignored*/) {
    return {};
  }
  // Writes up to out.size() contacts of the sphere within `margin` of touching; returns how many.
  virtual std::size_t QueryRopeContacts(Vector3 center, float radius, float margin,
                                        std::uint32_t layerMask, std::span<RopeContact> out) = 0;
};

}  // namespace engine
