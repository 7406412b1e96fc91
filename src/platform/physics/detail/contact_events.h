#pragma once
// Trigger and collision enter / exit, read from Bullet's manifolds after each step.
//
// A pair of colliders overlaps while a manifold between them holds a point at distance <= 0
// (triggers) or <= kSolidTouch (solid contacts, so resting contacts do not flicker). Each step's
// new pairs get enter and ended pairs exit, in a stable order (by the colliders' instance ids),
// delivered to the active components of each collider's object and of its body's object.
//
// A collider that leaves the world while overlapping (deactivated, disabled, destroyed, or its
// body gone) ends its pairs at once: the remaining side gets the exit then, with the leaving
// collider (still alive) as the other; the leaving side gets nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/physics/collision.h"

class btCollisionDispatcher;

namespace engine::physics_detail {

class ContactEvents {
 public:
  static constexpr float kSolidTouch = 0.01f;

  ContactEvents();

  // Reads the pairs touching after a step (call once per step, then Deliver).
  void Collect(btCollisionDispatcher& dispatcher);
  void Deliver();
  // Ends every pair of a collider that leaves the world.
  void Forget(Collider& leaving);

 private:
  struct Pair {
    std::uint64_t idA = 0, idB = 0;  // idA < idB
    Ref<Collider> a, b;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // points on b, normals towards a
  };
  struct Event {
    Pair pair;
    bool enter = false;
  };

  static bool Less(const Pair& x, const Pair& y);
  Pair* FindCurrent(std::uint64_t idA, std::uint64_t idB);
  Pair& AddCurrent(Collider& a, Collider& b, bool trigger);
  void Send(const Pair& pair, bool enter);

  // Pairs, events and collisions are recycled with their point lists' capacity, so steady
  // play (pairs opening and closing every few steps) allocates nothing.
  std::vector<Pair> _previous;  // sorted
  std::vector<Pair> _current;
  std::vector<Pair> _spare;    // ended pairs, their point lists emptied
  std::vector<Event> _events;  // this step's, swapped out while they are sent
  Collision _toA, _toB;        // the outermost send's
  bool _sending = false;
};

}  // namespace engine::physics_detail
