// Contacts: one sphere query per particle per fixed step gives a plane that every substep then
// enforces, with simple position-based friction. Cheap, and enough for a rope to drape. The
// source first hears the box around every queried particle, so it can look up the colliders
// there once per rope instead of once per particle.
#include <algorithm>

#include "platform/rope/rope_solver.h"

namespace engine {

void RopeSolver::ClearContacts() {
  for (Plane& p : _planes) {
    p.Active = false;
  }
}

bool RopeSolver::Queried(std::size_t i) const {
  // Held ends follow their targets; bodies collide in the physics engine.
  return _w[i] > 0 && i != 0 && i + 1 != _x.size();
}

bool RopeSolver::ContactRegion(Vector3& lo, Vector3& hi) const {
  bool any = false;
  for (std::size_t i = 0; i < _x.size(); ++i) {
    if (!Queried(i)) {
      continue;
    }
    lo = any ? Vector3::Min(lo, _x[i]) : _x[i];
    hi = any ? Vector3::Max(hi, _x[i]) : _x[i];
    any = true;
  }
  if (any) {
    const float reach = _settings.ParticleRadius + std::max(_settings.ContactMargin, 0.0f);
    const Vector3 pad{reach, reach, reach};
    lo -= pad;
    hi += pad;
  }
  return any;
}

void RopeSolver::GatherContacts(IRopeContactSource& source, std::uint32_t layerMask,
                                std::span<const SceneObject* const> ignored) {
  const float radius = _settings.ParticleRadius;
  Vector3 lo, hi;
  if (ContactRegion(lo, hi)) {
    source.BeginQueries(lo, hi, layerMask, ignored);
  }
  for (std::size_t i = 0; i < _x.size(); ++i) {
    Plane& plane = _planes[i];
    plane.Active = false;
    if (!Queried(i)) {
      continue;
    }
    const std::size_t found = source.QueryRopeContacts(_x[i], radius, _settings.ContactMargin,
                                                       layerMask, _contactScratch);
    float deepest = 0;
    for (std::size_t c = 0; c < std::min(found, _contactScratch.size()); ++c) {
      const RopeContact& contact = _contactScratch[c];
      if (contact.Object &&
          std::find(ignored.begin(), ignored.end(), contact.Object) != ignored.end()) {
        continue;
      }
      if (!plane.Active || contact.Distance < deepest) {
        plane = {contact.Point, contact.Normal, true};
        deepest = contact.Distance;
      }
    }
  }
}

void RopeSolver::SolveContacts() {
  const float radius = _settings.ParticleRadius;
  const float friction = _settings.Friction;
  for (std::size_t i = 0; i < _x.size(); ++i) {
    const Plane& plane = _planes[i];
    if (!plane.Active || _w[i] <= 0) {
      continue;
    }
    const float depth = radius - Vector3::Dot(_x[i] - plane.Point, plane.Normal);
    if (depth <= 0) {
      continue;
    }
    _x[i] += plane.Normal * depth;
    // Friction takes back tangential travel of this substep, up to mu times the push out.
    const Vector3 moved = _x[i] - _prev[i];
    const Vector3 tangential = moved - plane.Normal * Vector3::Dot(moved, plane.Normal);
    const float slide = tangential.Magnitude();
    if (slide > 1e-9f) {
      _x[i] -= tangential * (std::min(slide, friction * depth) / slide);
    }
  }
}

}  // namespace engine
