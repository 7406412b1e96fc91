#include "platform/physics/sphere_contact_batch.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/query_callbacks.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace {

using physics_detail::ToBt;

// The scene object a Bullet object answers for (a body's object for all its colliders).
const SceneObject* OwnerOf(const btCollisionObject& object) {
  if (object.getUserIndex() == physics_detail::kBodyObject) {
    return &static_cast<const Rigidbody*>(object.getUserPointer())->GetSceneObject();
  }
  if (object.getUserIndex() == physics_detail::kColliderObject) {
    const auto* c = static_cast<const Collider*>(object.getUserPointer());
    // A collider with its own Bullet object can still belong to a body; the body's object then
    // answers for it, so ignoring that object covers this collider too.
    const Rigidbody* body = c->AttachedRigidbody();
    return body ? &body->GetSceneObject() : &c->GetSceneObject();
  }
  return nullptr;
}

}  // namespace

struct SphereContactBatch::State {
  struct Candidate {
    btCollisionObject* object;
    btDbvtVolume volume;  // the broadphase leaf's box, which the per-sphere walk would test
  };
  physics_detail::WorldState* world = nullptr;
  LayerMask mask;
  btAlignedObjectArray<Candidate> candidates;  // aligned: the volumes are SIMD boxes
  btNodeStack stack;

  // Used in both phases: Begin asks whether an object has at least one solid collider, Query
  // whether the collider actually touched is solid.
  bool Solid(const Collider& c) const {
    return mask.Contains(c.GetSceneObject().Layer()) && !physics_detail::IsTriggerCollider(c) &&
           !c.IsCharacterController();
  }
};

SphereContactBatch::SphereContactBatch() : _state(std::make_unique<State>()) {}
SphereContactBatch::~SphereContactBatch() = default;

std::size_t SphereContactBatch::CandidateCount() const {
  return static_cast<std::size_t>(_state->candidates.size());
}

void SphereContactBatch::Begin(Vector3 min, Vector3 max, LayerMask layerMask,
                               std::span<const SceneObject* const> ignored) {
  State& s = *_state;
  // Empties the list but keeps its memory for the next region.
  s.candidates.resize(0);
  s.mask = layerMask;
  // Creates the physics world if the scene has none yet. The pointer is not owned, and later
  // queries go to this world even if another scene becomes active.
  s.world = &Engine::Current().ActiveScene().GetOrAddSystem<PhysicsWorld>().State();
  auto& broadphase = s.world->broadphase;
  const physics_detail::ColliderFilter solid = [&s](const Collider& c) { return s.Solid(c); };

  struct Collect : btDbvt::ICollide {
    State* state;
    const physics_detail::ColliderFilter* solid;
    std::span<const SceneObject* const> ignored;
    void Process(const btDbvtNode* leaf) override {
      auto* proxy = static_cast<btDbvtProxy*>(leaf->data);
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object == &state->world->queryObject || !physics_detail::MayPass(object, *solid)) {
        return;  // could only be filtered out after the narrowphase
      }
      const SceneObject* owner = OwnerOf(*object);
      if (owner && std::find(ignored.begin(), ignored.end(), owner) != ignored.end()) {
        return;
      }
      state->candidates.push_back({object, leaf->volume});
    }
  } collect;
  collect.state = &s;
  collect.solid = &solid;
  collect.ignored = ignored;
  const btDbvtVolume region = btDbvtVolume::FromMM(ToBt(min), ToBt(max));
  // The same two trees, in the same order, that the broadphase's own box query walks.
  for (btDbvt& tree : broadphase.m_sets) {
    tree.collideTVNoStackAlloc(tree.m_root, region, s.stack, collect);
  }
}

std::uint64_t SphereContactBatch::CandidateSignature(bool& moving) const {
  constexpr float kStill = 0.01f;  // m/s and rad/s
  std::uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](const void* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
    }
  };
  moving = false;
  const State& s = *_state;
  for (int i = 0; i < s.candidates.size(); ++i) {
    const btCollisionObject* object = s.candidates[i].object;
    mix(&object, sizeof(object));
    const btTransform& pose = object->getWorldTransform();
    mix(&pose.getOrigin(), sizeof(btScalar) * 3);
    for (int row = 0; row < 3; ++row) {
      mix(&pose.getBasis()[row], sizeof(btScalar) * 3);
    }
    const btRigidBody* body = btRigidBody::upcast(object);
    if (body && !body->isStaticOrKinematicObject() && body->isActive() &&
        (body->getLinearVelocity().length2() > kStill * kStill ||
         body->getAngularVelocity().length2() > kStill * kStill)) {
      moving = true;
    }
  }
  return hash;
}

int SphereContactBatch::Query(Vector3 center, float radius, float maxSeparation,
                              std::vector<ContactPoint>& out) {
  out.clear();
  State& s = *_state;
  // The negated test also turns away a NaN radius. Before the first Begin the world is null and
  // the result is no contacts.
  if (!s.world || !(radius > 0) || s.candidates.size() == 0) {
    return 0;
  }
  physics_detail::WorldState& w = *s.world;
  // A negative allowance counts as 0, which leaves touching or overlapping colliders only.
  maxSeparation = std::max(maxSeparation, 0.0f);
  // Inflated by maxSeparation so that near, not yet touching, colliders are found too.
  w.querySphere.setUnscaledRadius(radius + maxSeparation);
  w.queryObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  btVector3 lo, hi;
  w.querySphere.getAabb(w.queryObject.getWorldTransform(), lo, hi);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  const physics_detail::ColliderFilter solid = [&s](const Collider& c) { return s.Solid(c); };
  // Passing maxSeparation lets the collector undo the inflation. With radius 0.1 and allowance
  // 0.05 the probe is 0.15; a surface 0.12 from the centre reads as -0.03 and is reported as 0.02.
  physics_detail::ContactCollector cb(w.queryObject, solid, out, maxSeparation);
  for (int i = 0; i < s.candidates.size(); ++i) {
    const State::Candidate& candidate = s.candidates[i];
    // The cheap box test spares distant candidates the narrowphase; going through the list in
    // order keeps the contacts in broadphase order.
    if (Intersect(candidate.volume, box)) {
      w.world.contactPairTest(&w.queryObject, candidate.object, cb);
    }
  }
  return static_cast<int>(out.size());
}

}  // namespace engine
