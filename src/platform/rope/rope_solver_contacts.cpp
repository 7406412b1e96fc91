// Contacts: one sphere query per particle per fixed step gives a plane that every substep then
// enforces, with simple position-based friction. Cheap, and enough for a rope to drape. The
// source first hears the box around every queried particle, so it can look up the colliders
// there once per rope instead of once per particle.
#include <algorithm>

#include "platform/rope/rope_solver.h"

namespace engine {

void RopeSolver::ClearContacts() {
  for (Plane& p : _planes) {
    p.Active = p.FixedActive = false;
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
  const float margin = std::max(_settings.ContactMargin, 0.0f);
  Vector3 lo, hi;
  if (ContactRegion(lo, hi)) {
    source.BeginQueries(lo, hi, layerMask, ignored);
  }
  for (std::size_t i = 0; i < _x.size(); ++i) {
    Plane& plane = _planes[i];
    plane.Active = plane.FixedActive = false;
    if (!Queried(i)) {
      continue;
    }
    const std::size_t found =
        source.QueryRopeContacts(_x[i], radius, margin, layerMask, _contactScratch);
    plane.FixedActive = false;
    float deepest = 0, deepestFixed = 0;
    for (std::size_t c = 0; c < std::min(found, _contactScratch.size()); ++c) {
      const RopeContact& contact = _contactScratch[c];
      if (contact.Object &&
          std::find(ignored.begin(), ignored.end(), contact.Object) != ignored.end()) {
        continue;
      }
      if (contact.Fixed) {
        if (!plane.FixedActive || contact.Distance < deepestFixed) {
          plane.FixedPoint = contact.Point;
          plane.FixedNormal = contact.Normal;
          plane.FixedActive = true;
          deepestFixed = contact.Distance;
        }
      } else if (!plane.Active || contact.Distance < deepest) {
        plane.Point = contact.Point;
        plane.Normal = contact.Normal;
        plane.Active = true;
        deepest = contact.Distance;
      }
    }
  }
}

void RopeSolver::PushOut(std::size_t i, Vector3 point, Vector3 normal) {
  const float depth = _settings.ParticleRadius - Vector3::Dot(_x[i] - point, normal);
  if (depth <= 0) {
    return;
  }
  _x[i] += normal * depth;
  // Friction takes back tangential travel of this substep, up to mu times the push out.
  const Vector3 moved = _x[i] - _prev[i];
  const Vector3 tangential = moved - normal * Vector3::Dot(moved, normal);
  const float slide = tangential.Magnitude();
  if (slide > 1e-9f) {
    _x[i] -= tangential * (std::min(slide, _settings.Friction * depth) / slide);
  }
}

void RopeSolver::SolveContacts() {
  for (std::size_t i = 0; i < _x.size(); ++i) {
    const Plane& plane = _planes[i];
    if (_w[i] <= 0) {
      continue;
    }
    if (plane.Active) {
      PushOut(i, plane.Point, plane.Normal);
    }
    if (plane.FixedActive) {  // last: fixed geometry has the final word
      PushOut(i, plane.FixedPoint, plane.FixedNormal);
    }
  }
}

}  // namespace engine
