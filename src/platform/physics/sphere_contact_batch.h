#pragma once
// Closest-point contacts of many small spheres in one region (a rope's particles). Begin asks
// the broadphase once for the whole region and keeps the solid colliders found there; each
// Query then runs the narrowphase only against the candidates whose broadphase box the sphere
// touches, in the broadphase's own order. A sphere gets the same contacts, in the same order,
// as Physics::ContactSphere would give it, without a tree walk per sphere.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/collision.h"

namespace engine {

class SceneObject;

class SphereContactBatch {
 public:
  SphereContactBatch();
  ~SphereContactBatch();
  SphereContactBatch(const SphereContactBatch&) = delete;
  SphereContactBatch& operator=(const SphereContactBatch&) = delete;

  // Collects, from the active scene's world as of its last sync, the solid colliders (never
  // triggers or character controllers) on `layerMask` whose broadphase boxes overlap the box
  // [min, max]. Objects in `ignored` are left out; a body's object stands for all its
  // colliders. Candidates stay valid until the world changes (add, remove, move).
  void Begin(Vector3 min, Vector3 max, LayerMask layerMask,
             std::span<const SceneObject* const> ignored);
  // Contacts of one sphere, which should lie inside the region given to Begin, each within
  // `maxSeparation` of its surface. Clears `out` first; returns the count.
  int Query(Vector3 center, float radius, float maxSeparation, std::vector<ContactPoint>& out);
  std::size_t CandidateCount() const;
  // After Begin: a sum of the candidates and their poses, which changes when one is added,
  // removed or moved; `moving` is set when one is a dynamic body in motion (awake, not still).
  std::uint64_t CandidateSignature(bool& moving) const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine
