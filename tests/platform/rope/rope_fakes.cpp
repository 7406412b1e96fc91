#include "rope_fakes.h"

#include <algorithm>
#include <cmath>

namespace rope_test {
using engine::Vector3;

bool FakeBody::ReadRopeBody(engine::RopeBodyState& out) const {
  out = {};
  out.Pivot = GetTransform().Position();
  out.Gravity = UseGravity ? Vector3(0, -9.81f, 0) : Vector3::Zero();
  out.Body.CenterOfMass = out.Pivot;
  out.Body.Velocity = Kinematic ? Vector3::Zero() : Velocity;
  // Zero inverse mass makes a kinematic body infinitely heavy to the rope. Otherwise Mass must not
  // be zero.
  out.Body.InverseMass = Kinematic ? 0.0f : 1.0f / Mass;
  out.Body.InverseInertia =
      Kinematic ? engine::RopeMatrix3::Zero() : engine::RopeMatrix3::Diagonal(1.0f / Mass);
  return true;
}

void FakeBody::AddRopeVelocity(Vector3 linear, Vector3 /*angular*/) { Velocity += linear; }

void FakeBody::Integrate(float dt) {
  if (Kinematic) {
    return;
  }
  if (UseGravity) {
    Velocity += Vector3(0, -9.81f, 0) * dt;
  }
  Velocity *= std::exp(-Drag * dt);
  // Position uses the velocity just updated, so a body falling from rest already moves 0.0039 m in
  // its first 0.02 s step.
  GetTransform().SetPosition(GetTransform().Position() + Velocity * dt);
}

void FakeBody::OnEnable() { GetScene().GetOrAddSystem<FakeBodyWorld>().Bodies.push_back(this); }

void FakeBody::OnDisable() {
  auto& bodies = GetScene().GetOrAddSystem<FakeBodyWorld>().Bodies;
  // The world holds raw pointers, so a body must leave the list before it goes away.
  bodies.erase(std::remove(bodies.begin(), bodies.end(), this), bodies.end());
}

void FakeBodyWorld::FixedStep(float dt) {
  for (FakeBody* body : Bodies) {
    body->Integrate(dt);
  }
}

std::size_t BoxContacts::QueryRopeContacts(Vector3 center, float radius, float margin,
                                           std::uint32_t /*layerMask*/,
                                           std::span<engine::RopeContact> out) {
  std::size_t count = 0;
  for (const Box& box : Boxes) {
    if (count == out.size()) {
      break;
    }
    const engine::Bounds bounds(box.Center, box.Extents * 2.0f);
    const Vector3 closest = bounds.ClosestPoint(center);
    Vector3 normal;
    float distance;
    if (closest == center) {  // inside: leave through the nearest face
      const Vector3 local = center - box.Center;
      int axis = 0;
      float best = 1e30f;
      for (int a = 0; a < 3; ++a) {
        const float gap = box.Extents[a] - std::fabs(local[a]);
        if (gap < best) {
          best = gap;
          axis = a;
        }
      }
      normal = Vector3::Zero();
      normal[axis] = local[axis] >= 0 ? 1.0f : -1.0f;
      distance = -best - radius;
      Vector3 surface = center;
      surface[axis] = box.Center[axis] + normal[axis] * box.Extents[axis];
      out[count++] = {surface, normal, distance, nullptr, box.Fixed};
      continue;
    }
    const Vector3 d = center - closest;
    distance = d.Magnitude() - radius;
    if (distance > margin) {
      continue;
    }
    out[count++] = {closest, d / d.Magnitude(), distance, nullptr, box.Fixed};
  }
  return count;
}

}  // namespace rope_test
