#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace engine {
namespace physics_detail {
namespace {
// Forces go in inside Bullet's step, after it has applied gravity: the same order every run.
void PreTick(btDynamicsWorld* world, btScalar timeStep) {
  auto* state = static_cast<WorldState*>(world->getWorldUserInfo());
  ApplyForces(*state, static_cast<float>(timeStep));
}
}  // namespace

void SortedPairCache::processAllOverlappingPairs(btOverlapCallback* callback,
                                                 btDispatcher* dispatcher,
                                                 const btDispatcherInfo& dispatchInfo) {
  if (!dispatchInfo.m_deterministicOverlappingPairs) {
    btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher);
    return;
  }
  // As Bullet's own sorted pass: pairs by their proxies' unique ids, larger first.
  btBroadphasePairArray& pairs = getOverlappingPairArray();
  _indices.resize(pairs.size());
  for (int i = 0; i < _indices.size(); ++i) {
    const btBroadphasePair& p = pairs[i];
    _indices[i] = {i, p.m_pProxy0 ? p.m_pProxy0->m_uniqueId : -1,
                   p.m_pProxy1 ? p.m_pProxy1->m_uniqueId : -1};
  }
  _indices.quickSort([](const PairIndex& a, const PairIndex& b) {
    return a.uid0 > b.uid0 || (a.uid0 == b.uid0 && a.uid1 > b.uid1);
  });
  for (int i = 0; i < _indices.size();) {
    btBroadphasePair* pair = &pairs[_indices[i].original];
    if (callback->processOverlap(*pair)) {
      removeOverlappingPair(pair->m_pProxy0, pair->m_pProxy1, dispatcher);
    } else {
      ++i;
    }
  }
}

WorldState::WorldState(PhysicsWorld& o) : owner(&o) {
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.getDispatchInfo().m_deterministicOverlappingPairs = true;
  world.setGravity(ToBt(Physics::Gravity()));
  world.setInternalTickCallback(&PreTick, this, true);
  queryObject.setCollisionShape(&querySphere);
  // The broadphase grows its ray stack on the first ray of the world: grown here instead, so a
  // level's first raycast in play allocates nothing.
  for (int i = 0; i < broadphase.m_rayTestStacks.size(); ++i) {
    broadphase.m_rayTestStacks[i].reserve(128);
  }
}

WorldState::~WorldState() {
  // Normally empty by now (the scene disables its objects before its systems go); a world must
  // never be deleted with constraints or objects still in it.
  for (Joint* j : joints) {
    j->InternalRelease();
  }
  for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) {
    world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }
  for (Collider* c : colliders) {
    c->InternalState().reset();
  }
  for (Rigidbody* b : bodies) {
    b->InternalState().reset();
  }
}

WorldState& WorldOf(Scene& scene) { return scene.GetOrAddSystem<PhysicsWorld>().State(); }

WorldState& WorldOfActiveScene() { return WorldOf(Engine::Current().ActiveScene()); }

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Scene& scene)
    : _scene(&scene), _state(std::make_unique<physics_detail::WorldState>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SyncTransforms() {
  physics_detail::SyncColliders(*_state);
  physics_detail::SyncBodies(*_state);
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  physics_detail::WorldState& w = *_state;
  btVector3 gravity = physics_detail::ToBt(Physics::Gravity());
  if (w.world.getGravity() != gravity) {
    w.world.setGravity(gravity);
  }
  w.stepDt = fixedDeltaTime;
  SyncTransforms();
  physics_detail::SyncJoints(w);
  // maxSubSteps 0: exactly one internal step of exactly this length, no interpolation.
  w.world.stepSimulation(fixedDeltaTime, 0);
  physics_detail::WriteBack(w);
  w.contacts.Collect(w.dispatcher);
  w.contacts.Deliver();
  physics_detail::DeliverWaterEntries(w);
  ++_stepCount;
}

}  // namespace engine
