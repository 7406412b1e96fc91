#pragma once
// Physics settings and queries. Queries work on the active scene's world; they first push
// transforms that code has moved since the last step (Physics::SyncTransforms), except
// ContactSphere, which the rope calls per particle inside the fixed step and which sees the
// poses of the last sync (the rope calls SyncTransforms once at the start of its step).
// Layer masks select colliders by their own object's layer.
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collision.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Ref<engine::Collider> Collider;
  Vector3 Point;       // where the ray (or the swept sphere) touches the collider
  Vector3 Normal;      // surface normal there
  float Distance = 0;  // along the ray from its origin; for sphere casts, travel of the centre
  engine::Rigidbody* Rigidbody() const;  // the hit collider's body, or nullptr
};

class Physics {
 public:
  // Whether queries (not ContactSphere, not character controllers) report triggers. Default true.
  static bool QueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // m/s^2, default (0, -9.81, 0); applies to every world.
  static Vector3 Gravity();
  static void SetGravity(Vector3 gravity);
  // The layer collision matrix: every pair of layers collides unless ignored. A change applies
  // to pairs of colliders that meet after it.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Restores every default above (tests).
  static void ResetSettings();

  // Nearest hit along the ray within maxDistance (direction need not be unit).
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit);
  static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit& hit);
  // Every collider along the ray, nearest first (one hit per collider).
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask layerMask);
  // A sphere of `radius` swept from origin; the first collider it touches. Colliders that
  // already overlap the sphere at the origin are not guaranteed to be reported (use OverlapSphere).
  static bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                         LayerMask layerMask, RaycastHit& hit);
  static bool SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                         RaycastHit& hit);
  // Colliders touching or inside the sphere, each once.
  static std::vector<Ref<engine::Collider>> OverlapSphere(Vector3 center, float radius,
                                                          LayerMask layerMask);
  // Closest-point contacts of a sphere with solid colliders (triggers and character
  // controllers never), each within `maxSeparation` of the sphere's surface. Appends to `out`
  // (cleared first) and returns the count. Normals point out of the collider towards the sphere.
  static int ContactSphere(Vector3 point, float radius, LayerMask layerMask,
                           std::vector<ContactPoint>& out, float maxSeparation = 0.0f);
  // Closest-point contacts of the body's solid colliders with other solid colliders (its own,
  // triggers and character controllers never), each within `maxSeparation` of touching; with
  // `staticOnly`, only colliders that belong to no body (the level's fixed geometry). Clears
  // `out` first and returns the count.
  static int ContactBody(Rigidbody& body, std::vector<ContactPoint>& out, float maxSeparation,
                         bool staticOnly);
  // Pushes transforms moved by code to the active scene's world now.
  static void SyncTransforms();
};

}  // namespace engine
