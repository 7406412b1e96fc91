/*
 * Turns the contact points of a physics step into enter and exit calls by comparing two sorted
 * lists of touching pairs. Collect rebuilds `_current` from the dispatcher's manifolds; Deliver
 * merges it against `_previous`, records the differences as events, swaps the lists and only then
 * runs callbacks. Callbacks may therefore step the world or remove colliders while events are
 * still waiting, so Forget edits `_previous` and Deliver looks each enter up there before sending
 * it.
 */
#include "platform/physics/detail/contact_events.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "platform/core/callback_guard.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/world_state.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

// The objects whose components hear about a collider's contacts: its own, and its body's.
template <class F>
void ForEachReceiver(Collider& receiver, F&& call) {
  // The second slot stays null when the body sits on the collider's own object; otherwise its
  // components would be called twice.
  SceneObject* objects[2] = {&receiver.GetSceneObject(), nullptr};
  if (Rigidbody* body = receiver.AttachedRigidbody();
      body && &body->GetSceneObject() != objects[0]) {
    objects[1] = &body->GetSceneObject();
  }
  for (SceneObject* o : objects) {
    if (!o) {
      continue;
    }
    // A snapshot: callbacks may add components. On the stack for the usual handful, so a
    // contact event allocates nothing.
    constexpr std::size_t kOnStack = 16;
    std::array<Ref<Component>, kOnStack> local;
    std::vector<Ref<Component>> many;
    const std::size_t count = o->Components().size();
    if (count > kOnStack) {
      many.reserve(count);
    }
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = o->Components()[i].get();
      if (count > kOnStack) {
        many.emplace_back(c);
      } else {
        local[i] = c;
      }
    }
    const std::span<const Ref<Component>> targets =
        count > kOnStack ? std::span<const Ref<Component>>(many)
                         : std::span<const Ref<Component>>(local.data(), count);
    for (const Ref<Component>& ref : targets) {
      Component* c = ref.Get();
      // Tested right before each call, because an earlier callback in this loop may have disabled
      // or destroyed the component.
      if (c && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) {
        call(*c);
      }
    }
  }
}

Vector3 PreStepVelocity(const Collider& c) {
  Rigidbody* body = c.AttachedRigidbody();
  if (!body || !body->InternalState()) {
    return Vector3::Zero();
  }
  return body->InternalState()->preStepVelocity;
}

// Fills `c` in place, so a recycled collision keeps its point list's capacity.
void MakeCollision(Collision& c, Collider& receiver, Collider& other,
                   const std::vector<ContactPoint>& points, bool flip) {
  c.Collider = &other;
  c.Rigidbody = other.AttachedRigidbody();
  c.Contacts.assign(points.begin(), points.end());
  for (ContactPoint& p : c.Contacts) {
    if (flip) {
      // Must run before the normal is negated. With b's surface at y = 0, normal (0, 1, 0) and
      // separation -0.02, this gives y = -0.02, which is on a's surface.
      p.Point = p.Point + p.Normal * p.Separation;  // the point on the other side's surface
      p.Normal = -p.Normal;
    }
    p.OtherCollider = &other;
  }
  c.Normal = c.Contacts.empty() ? Vector3::Zero() : c.Contacts.front().Normal;
  // A body that fell at (0, -5, 0) onto a static floor gets (0, 5, 0), and the floor's side gets
  // (0, -5, 0). A collider without a body counts as still.
  c.RelativeVelocity = PreStepVelocity(other) - PreStepVelocity(receiver);
}

}  // namespace

// Room for a level's usual pairs from the start, so that a level reaching a new peak of
// touching pairs does not have to grow its lists in the middle of play.
constexpr std::size_t kPairRoom = 32;

ContactEvents::ContactEvents() {
  _previous.reserve(kPairRoom);
  _current.reserve(kPairRoom);
  _spare.reserve(kPairRoom);
  _events.reserve(kPairRoom);
}

// Orders by idA, then idB, so (3, 9) comes before (4, 5). The sort, the merge and the binary
// search must all use this same order.
bool ContactEvents::Less(const Pair& x, const Pair& y) {
  return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
}

// A linear search, since `_current` is not sorted until Collect ends. The pointer holds only until
// the next AddCurrent, which may move the list.
ContactEvents::Pair* ContactEvents::FindCurrent(std::uint64_t idA, std::uint64_t idB) {
  for (Pair& p : _current) {
    if (p.idA == idA && p.idB == idB) {
      return &p;
    }
  }
  return nullptr;
}

// Expects the collider with the lower id as `a`. Reuses a spare pair when there is one, for the
// capacity of its point list.
ContactEvents::Pair& ContactEvents::AddCurrent(Collider& a, Collider& b, bool trigger) {
  if (_spare.empty()) {
    _current.emplace_back();
  } else {
    _current.push_back(std::move(_spare.back()));
    _spare.pop_back();
  }
  Pair& p = _current.back();
  p.idA = a.InstanceId();
  p.idB = b.InstanceId();
  p.a = &a;
  p.b = &b;
  p.trigger = trigger;
  p.contacts.clear();
  return p;
}

void ContactEvents::Collect(btCollisionDispatcher& dispatcher) {
  // After Deliver's swap this list is the older one, already compared, so it can be recycled. The
  // references are dropped so that spares do not hold on to colliders.
  for (Pair& p : _current) {
    p.a = nullptr;
    p.b = nullptr;
    p.contacts.clear();
    _spare.push_back(std::move(p));
  }
  _current.clear();
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int k = 0; k < m->getNumContacts(); ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Resolved per point, not per manifold: a body's solid colliders share one compound, so one
      // manifold can hold points of several collider pairs.
      Collider* c0 = ColliderOf(m->getBody0(), pt.m_index0);
      Collider* c1 = ColliderOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) {
        continue;
      }
      bool trigger = IsTriggerCollider(*c0) || IsTriggerCollider(*c1);
      if (!trigger && (c0->IsCharacterController() || c1->IsCharacterController())) {
        continue;
      }
      // At a gap of 0.005 a solid pair still counts as touching, while a trigger pair does not.
      if (pt.getDistance() > (trigger ? 0.0f : kSolidTouch)) {
        continue;
      }
      // Bullet may report the two bodies in either order. Putting the lower id first (7 and 3
      // become a = 3, b = 7) gives a pair the same key in each step; otherwise a lasting touch
      // could look like an exit and an enter.
      bool swap = c1->InstanceId() < c0->InstanceId();
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      Pair* pair = FindCurrent(a->InstanceId(), b->InstanceId());
      if (!pair) {
        pair = &AddCurrent(*a, *b, trigger);
      }
      if (!trigger) {
        // Bullet's normal on body 1 points towards body 0; ours point towards `a`.
        btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        // When swapped, `b` is on Bullet's body 0, so the point on b's surface is the one Bullet
        // stores for A.
        const btVector3& onB = swap ? pt.m_positionWorldOnA : pt.m_positionWorldOnB;
        pair->contacts.push_back(
            {FromBt(onB), FromBt(n), static_cast<float>(pt.getDistance()), {}});
      }
    }
  }
  std::sort(_current.begin(), _current.end(), Less);
}

void ContactEvents::Deliver() {
  // A nested delivery (a callback that steps the world) fills a list of its own.
  std::vector<Event> events;
  events.swap(_events);
  // Counts the entries filled by this delivery; those beyond it are leftovers of a busier step,
  // kept for their capacity.
  std::size_t count = 0;
  auto add = [&](const Pair& pair, bool enter) {
    if (count == events.size()) {
      events.emplace_back();
    }
    Event& e = events[count++];
    e.pair.idA = pair.idA;
    e.pair.idB = pair.idB;
    e.pair.a = pair.a;
    e.pair.b = pair.b;
    e.pair.trigger = pair.trigger;
    e.pair.contacts.assign(pair.contacts.begin(), pair.contacts.end());
    e.enter = enter;
  };
  // Exits first, so a collider that leaves one volume and enters another sees them in order;
  // each in pair order.
  for (int pass = 0; pass < 2; ++pass) {
    const bool enter = pass == 1;
    auto prev = _previous.begin();
    auto cur = _current.begin();
    // Walks both sorted lists together. With previous {1-2, 1-3} and current {1-3, 2-4}, the first
    // pass records the exit of 1-2 and the second the enter of 2-4; 1-3 is in both and yields
    // nothing.
    while (prev != _previous.end() || cur != _current.end()) {
      if (cur == _current.end() || (prev != _previous.end() && Less(*prev, *cur))) {
        if (!enter) {
          add(*prev, false);
        }
        ++prev;
      } else if (prev == _previous.end() || Less(*cur, *prev)) {
        if (enter) {
          add(*cur, true);
        }
        ++cur;
      } else {
        ++prev;
        ++cur;
      }
    }
  }
  // Must come before the callbacks: a nested step then compares against this step's pairs, and
  // Forget finds the pairs that are touching now.
  _previous.swap(_current);
  for (std::size_t i = 0; i < count; ++i) {
    const Event& e = events[i];
    // Only enters are looked up: the swap has already taken an ended pair out of `_previous`, so
    // the same test would drop its exit.
    if (e.enter) {
      // Skip a pair that a callback has ended already (a side left the world).
      bool still = std::binary_search(_previous.begin(), _previous.end(), e.pair, Less);
      Collider* a = e.pair.a.Get();
      Collider* b = e.pair.b.Get();
      if (!still || !a || !b || !a->IsInWorld() || !b->IsInWorld()) {
        continue;
      }
    }
    Send(e.pair, e.enter);
  }
  for (std::size_t i = 0; i < count; ++i) {
    events[i].pair.a = nullptr;
    events[i].pair.b = nullptr;
  }
  // A nested delivery may have left its own list in `_events`; the one with the larger capacity is
  // kept.
  if (events.capacity() >= _events.capacity()) {
    _events.swap(events);
  }
}

void ContactEvents::Send(const Pair& pair, bool enter) {
  Collider* a = pair.a.Get();
  Collider* b = pair.b.Get();
  if (!a || !b) {
    return;
  }
  if (pair.trigger) {
    ForEachReceiver(*a, [&](Component& c) {
      GuardedCall(c, enter ? "OnTriggerEnter" : "OnTriggerExit",
                  [&] { enter ? c.OnTriggerEnter(*b) : c.OnTriggerExit(*b); });
    });
    ForEachReceiver(*b, [&](Component& c) {
      GuardedCall(c, enter ? "OnTriggerEnter" : "OnTriggerExit",
                  [&] { enter ? c.OnTriggerEnter(*a) : c.OnTriggerExit(*a); });
    });
    return;
  }
  // An exit's pair still carries the points of the last touching step, so an empty list is passed
  // in their place.
  static const std::vector<ContactPoint> kNone;
  const std::vector<ContactPoint>& points = enter ? pair.contacts : kNone;
  // The outermost send fills the recycled pair of collisions; a nested one (a callback that
  // steps the world) its own.
  const bool outer = !_sending;
  Collision nestedA, nestedB;
  Collision& toA = outer ? _toA : nestedA;
  Collision& toB = outer ? _toB : nestedB;
  // Both sides are filled before the first callback, so nothing a's components do to the bodies
  // alters what b's are told.
  MakeCollision(toA, *a, *b, points, false);
  MakeCollision(toB, *b, *a, points, true);
  // Restores the earlier value rather than false: after a nested send the flag stays true, and the
  // outer send's collisions remain reserved.
  struct Sending {
    bool& flag;
    bool was;
    ~Sending() { flag = was; }
  } sending{_sending, _sending};
  _sending = true;
  ForEachReceiver(*a, [&](Component& c) {
    GuardedCall(c, enter ? "OnCollisionEnter" : "OnCollisionExit",
                [&] { enter ? c.OnCollisionEnter(toA) : c.OnCollisionExit(toA); });
  });
  ForEachReceiver(*b, [&](Component& c) {
    GuardedCall(c, enter ? "OnCollisionEnter" : "OnCollisionExit",
                [&] { enter ? c.OnCollisionEnter(toB) : c.OnCollisionExit(toB); });
  });
  for (Collision* c : {&toA, &toB}) {
    c->Contacts.clear();  // capacity kept
    c->Collider = nullptr;
    c->Rigidbody = nullptr;
  }
}

void ContactEvents::Forget(Collider& leaving) {
  std::uint64_t id = leaving.InstanceId();
  std::vector<Pair> ended;
  // remove_if keeps the order of the remaining pairs, so `_previous` stays sorted for the merge
  // and the binary search.
  auto keep = std::remove_if(_previous.begin(), _previous.end(), [&](const Pair& p) {
    if (p.idA != id && p.idB != id) {
      return false;
    }
    ended.push_back(p);
    return true;
  });
  _previous.erase(keep, _previous.end());
  // Works on copies, with the pairs already erased, because a callback may step the world or
  // remove another collider and so change `_previous`. It also means a pair ended here is not
  // reported again by the next Deliver.
  for (const Pair& p : ended) {
    Collider* other = p.idA == id ? p.b.Get() : p.a.Get();
    if (!other || !other->IsInWorld()) {
      continue;
    }
    if (p.trigger) {
      ForEachReceiver(*other, [&](Component& c) {
        GuardedCall(c, "OnTriggerExit", [&] { c.OnTriggerExit(leaving); });
      });
    } else {
      // A local one, since this can run inside a callback of Send while `_toA` and `_toB` are in
      // use.
      Collision exit;
      MakeCollision(exit, *other, leaving, {}, false);
      ForEachReceiver(*other, [&](Component& c) {
        GuardedCall(c, "OnCollisionExit", [&] { c.OnCollisionExit(exit); });
      });
    }
  }
}

}  // namespace engine::physics_detail
