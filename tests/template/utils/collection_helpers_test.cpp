/*
 * Checks the helpers for lists, queues, components, child objects and logging against small inputs
 * with known answers. The list, queue and log tests run without a scene, while the distance,
 * component and child tests share the SceneHelpers fixture and build their objects in its scene.
 * Random picks and shuffles are checked by counting results over many rounds from a fixed seed, so
 * the counts repeat from run to run. Much of the attention goes to edges: ties, empty and null
 * lists, missing items, empty callbacks, and a child list that shrinks while it is being
 * destroyed.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/core/random.h"
#include "template/utils/component_extension_methods.h"
#include "template/utils/list_extension_methods.h"
#include "template/utils/log_extensions.h"
#include "template/utils/queue_extension_methods.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace L = framework::ListExtensionMethods;
using engine::Vector3;
using Letters = std::vector<std::string>;

TEST(ListMove, MovesByIndexAndByItem) {
  engine::Log::SetEcho(false);
  struct Case {
    int From, To;
    Letters Expected;
  };
  // The target index counts positions in the list before the item is taken out. Moving 0 to 2
  // therefore puts "a" in front of "c", where it ends up at index 1. A target equal to the size,
  // 4, is valid and means the end, but a source of 4 is not.
  const Case cases[] = {
      {0, 2, {"b", "a", "c", "d"}},  // forwards: inserted before the target index
      {3, 1, {"a", "d", "b", "c"}},  // backwards: inserted at the target index
      {0, 4, {"b", "c", "d", "a"}},  // to the end
      {2, 0, {"c", "a", "b", "d"}}, {1, 1, {"a", "b", "c", "d"}},
      {1, 2, {"a", "b", "c", "d"}},  // just before itself: no change
      {4, 0, {"a", "b", "c", "d"}},  // outside the list: no change
      {0, 5, {"a", "b", "c", "d"}}, {-1, 2, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + " -> " + std::to_string(c.To));
    Letters byIndex{"a", "b", "c", "d"};
    L::Move(byIndex, c.From, c.To);
    EXPECT_EQ(byIndex, c.Expected);
    // The item form needs a real element to look for, so cases whose source lies outside the list
    // run by index only. Indexing byItem with -1 or 4 would be undefined.
    if (c.From >= 0 && c.From < 4) {
      Letters byItem{"a", "b", "c", "d"};
      // The four letters differ, so the item's first index is From and both forms must give the
      // same list.
      L::Move(byItem, byItem[static_cast<std::size_t>(c.From)], c.To);
      EXPECT_EQ(byItem, c.Expected);
    }
  }
}

TEST(ListMove, AnItemMovesFromItsFirstIndexAndAMissingItemChangesNothing) {
  engine::Log::SetEcho(false);
  Letters list{"x", "a", "x", "b"};
  // "x" stands at 0 and 2. Taking the first one to the end gives a, x, b, x; taking the second
  // would give x, a, b, x.
  L::Move(list, std::string("x"), 4);
  EXPECT_EQ(list, (Letters{"a", "x", "b", "x"}));
  L::Move(list, std::string("z"), 0);
  EXPECT_EQ(list, (Letters{"a", "x", "b", "x"}));
  // On ints the index form wins: element 0 goes to the end.
  std::vector<int> ints{7, 1, 2};
  // Read as an item, 0 is not in the list and nothing would change, so the moved 7 shows which
  // overload was chosen.
  L::Move(ints, 0, 3);
  EXPECT_EQ(ints, (std::vector<int>{1, 2, 7}));
}

TEST(ListSort, ShortListsComeBackAsTheSameObjectLongerOnesAsNewSortedCopies) {
  using List = L::List<Vector3>;
  // The three functions share one signature, so a single loop covers the lists that need no
  // sorting, including a null one, which comes back as null.
  for (auto sort : {&L::SortListV3X, &L::SortListV3Y, &L::SortListV3Z}) {
    List empty = std::make_shared<std::vector<Vector3>>();
    List one = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{{3, 2, 1}});
    // The pointers are compared, not the contents: a copy with equal elements would fail.
    EXPECT_EQ(sort(empty).get(), empty.get());
    EXPECT_EQ(sort(one).get(), one.get());
    EXPECT_EQ(sort(nullptr), nullptr);
  }
  // Ties on the sorted component keep their input order (told apart by the other components).
  List data = std::make_shared<std::vector<Vector3>>(
      std::vector<Vector3>{{2, 0, 9}, {1, 5, 0}, {2, 1, 0}, {0, 5, 1}, {1, 0, 5}});
  // This copy is taken before any sort, to show afterwards that sorting left the input alone.
  const std::vector<Vector3> original = *data;
  List byX = L::SortListV3X(data);
  EXPECT_NE(byX.get(), data.get());
  EXPECT_EQ(*data, original);
  // {1, 5, 0} comes before {1, 0, 5} because the input has them that way. Breaking the tie by y
  // would swap them.
  EXPECT_EQ(*byX, (std::vector<Vector3>{{0, 5, 1}, {1, 5, 0}, {1, 0, 5}, {2, 0, 9}, {2, 1, 0}}));
  EXPECT_EQ(*L::SortListV3Y(data),
            (std::vector<Vector3>{{2, 0, 9}, {1, 0, 5}, {2, 1, 0}, {1, 5, 0}, {0, 5, 1}}));
  EXPECT_EQ(*L::SortListV3Z(data),
            (std::vector<Vector3>{{1, 5, 0}, {2, 1, 0}, {0, 5, 1}, {1, 0, 5}, {2, 0, 9}}));
}

class SceneHelpers : public testing_support::EngineTest {};

TEST_F(SceneHelpers, SortByDistanceIsAscendingAndKeepsTiesInInputOrder) {
  auto make = [&](const char* name, Vector3 at) {
    engine::SceneObject& o = GetScene().CreateObject(name);
    o.SetPosition(at);
    return &o;
  };
  engine::SceneObject* far = make("Far", {10, 0, 0});
  engine::SceneObject* tieA = make("TieA", {0, 3, 0});
  engine::SceneObject* near = make("Near", {1, 0, 0});
  engine::SceneObject* tieB = make("TieB", {0, 0, -3});
  const std::vector<engine::SceneObject*> input{far, tieA, near, tieB};
  // The distances are 10, 3, 1 and 3, so Near comes first, Far last, and the two ties stay as
  // given.
  EXPECT_EQ(L::SortByDistance(input, Vector3::Zero()),
            (std::vector<engine::SceneObject*>{near, tieA, tieB, far}));
  // Swapping the ties in the input swaps them in the result, so their order comes from the input
  // and not from when the objects were created.
  EXPECT_EQ(L::SortByDistance({tieB, tieA}, Vector3::Zero()),
            (std::vector<engine::SceneObject*>{tieB, tieA}));
  EXPECT_EQ(input.front(), far) << "the input list is left as it was";
}

TEST(ListRandom, PicksCoverEveryIndexAndRemovalTakesThePick) {
  engine::Log::SetEcho(false);
  // Clearing the log first means the warning looked for at the end was written during this test.
  engine::Log::Clear();
  engine::Random::InitState(7);
  // Each value equals its own index, so the map below counts how often every index was picked.
  const std::vector<int> list{0, 1, 2, 3};
  std::map<int, int> seen;
  for (int i = 0; i < 400; ++i) {
    ++seen[L::GetRandomItem(list)];
  }
  EXPECT_EQ(seen.size(), 4u);
  for (auto [value, count] : seen) {
    // 400 picks over 4 items average 100 each, so a floor of 50 leaves room for chance but catches
    // an index that is rarely chosen.
    EXPECT_GT(count, 50) << value;
  }
  std::vector<int> bag{10, 20, 30};
  std::vector<int> taken;
  while (!bag.empty()) {
    const int item = L::RemoveRandomItem(bag);
    // The values in the bag are all different, so a count of zero shows that the returned item is
    // the one removed.
    EXPECT_EQ(std::count(bag.begin(), bag.end(), item), 0);
    taken.push_back(item);
  }
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int>{10, 20, 30}));
  // Nothing to pick from: a warning and a default value, no read outside the list.
  std::vector<int> none;
  EXPECT_EQ(L::GetRandomItem(none), 0);
  EXPECT_EQ(L::RemoveRandomItem(none), 0);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "empty list"));
}

TEST(ListShuffle, EveryOrderComesUpEvenlyAndNothingIsLost) {
  // The loop swaps with j in [0, i): every one of the 6 orders of 3 elements, the untouched
  // one included, comes up about equally often.
  std::mt19937 random(11);
  std::map<std::vector<int>, int> orders;
  for (int i = 0; i < 6000; ++i) {
    // Every round starts from the same order, so the resulting list itself can serve as the key to
    // count.
    std::vector<int> list{1, 2, 3};
    L::ShuffleList(list, random);
    ++orders[list];
  }
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, count] : orders) {
    // 6000 rounds over 6 orders average 1000 each. The standard deviation is about 29, so a margin
    // of 150 is roughly five of them.
    EXPECT_NEAR(count, 1000, 150);
  }
  std::vector<int> big(50);
  for (int i = 0; i < 50; ++i) {
    big[static_cast<std::size_t>(i)] = i;
  }
  std::vector<int> shuffled = big;
  L::ShuffleList(shuffled);
  // Sorting the shuffled list must give back 0 to 49 exactly, which fails if an element was lost
  // or duplicated.
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, big);
  std::vector<int> empty;
  L::ShuffleList(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(QueueHelpers, ToQueueEnqueuesAfterWhatIsThereInListOrder) {
  std::queue<int> queue;
  queue.push(9);
  framework::QueueExtensionMethods::ToQueue(queue, std::vector<int>{1, 2, 3});
  std::vector<int> out;
  // A std::queue cannot be iterated, so it is emptied from the front to see its order.
  for (; !queue.empty(); queue.pop()) {
    out.push_back(queue.front());
  }
  EXPECT_EQ(out, (std::vector<int>{9, 1, 2, 3}));
}

// Marker is the component being looked for. Other only gives the component-based helpers something
// to start from.
struct Marker : engine::Component {};
struct Other : engine::Component {};

TEST_F(SceneHelpers, GetOrAddComponentReusesWhatIsThere) {
  namespace C = framework::ComponentExtensionMethods;
  namespace S = framework::SceneObjectExtensionMethods;
  engine::SceneObject& o = GetScene().CreateObject("Host");
  Other& other = o.AddComponent<Other>();
  EXPECT_FALSE(C::HasComponent<Marker>(other));
  EXPECT_FALSE(S::HasComponent<Marker>(o));
  // Called on a component, the helper adds to the object that holds it, so the object-based
  // lookups below find the same instance.
  Marker& added = C::GetOrAddComponent<Marker>(other);
  EXPECT_TRUE(S::HasComponent<Marker>(o));
  EXPECT_EQ(&S::GetOrAddComponent<Marker>(o), &added);
  EXPECT_EQ(&C::GetOrAddComponent<Marker>(other), &added);
  EXPECT_EQ(o.GetComponents<Marker>().size(), 1u);
  // Plain AddComponent does not look for an existing one, so the object now holds two Markers.
  C::AddComponent<Marker>(other);
  EXPECT_EQ(o.GetComponents<Marker>().size(), 2u);
}

// Destroys its next sibling as soon as it is itself destroyed, so the child list shrinks while
// the parent's children are being destroyed.
struct TakesNextSibling : engine::Component {
  void OnDestroy() override {
    engine::SceneObject* parent = GetSceneObject().Parent();
    const int next = GetSceneObject().SiblingIndex() + 1;
    // The last child has no next sibling, and an object may have no parent at all. The count is
    // cast to int so that it compares with the signed index.
    if (parent && next < static_cast<int>(parent->ChildCount())) {
      GetScene().DestroyImmediate(*parent->Child(static_cast<std::size_t>(next)));
    }
  }
};

TEST_F(SceneHelpers, DestroyChildrensDestroysEveryChildWhileTheListChanges) {
  engine::SceneObject& parent = GetScene().CreateObject("Parent");
  std::vector<engine::Ref<engine::SceneObject>> children;
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& child = parent.CreateChild("Child" + std::to_string(i));
    // Children 0, 2 and 4 take their neighbour along. Destroyed from the front, 0 removes 1 and 2
    // removes 3, so a loop trusting its starting count or a plain index would skip children or run
    // past the end.
    if (i % 2 == 0) {
      child.AddComponent<TakesNextSibling>();
    }
    children.emplace_back(&child);
  }
  // This hangs under a child that may be taken by its sibling, so it also shows that destruction
  // reaches deeper levels on that path.
  engine::SceneObject& grandchild = parent.Child(1)->CreateChild("Grandchild");
  engine::Ref<engine::SceneObject> grand(&grandchild);
  framework::SceneObjectExtensionMethods::DestroyChildrens(parent);
  // The checks wait for one more frame, so they hold whether the children go at once or during the
  // frame.
  StepFrames(1);
  EXPECT_EQ(parent.ChildCount(), 0u);
  for (const auto& child : children) {
    EXPECT_EQ(child.Get(), nullptr);
  }
  EXPECT_EQ(grand.Get(), nullptr);
  EXPECT_NE(GetScene().FindObject("Parent"), nullptr) << "the parent itself stays";
}

TEST_F(SceneHelpers, MoveChildrensMovesEveryChildInOrderKeepingWorldPoses) {
  // The two parents differ in position, rotation and scale, so a child can keep its world pose
  // only if its local values are recomputed.
  engine::SceneObject& from = GetScene().CreateObject("From");
  from.SetPosition({1, 2, 3});
  from.SetEulerAngles({0, 90, 0});
  engine::SceneObject& to = GetScene().CreateObject("To");
  to.SetPosition({-4, 0, 2});
  to.SetEulerAngles({30, 0, 0});
  to.SetLocalScale({2, 2, 2});
  std::vector<engine::SceneObject*> children;
  std::vector<Vector3> positions;
  std::vector<engine::Quaternion> rotations;
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& c = from.CreateChild("C" + std::to_string(i));
    c.SetLocalPosition({static_cast<float>(i), 1, -1});
    c.SetLocalEulerAngles({0, 0, 10.0f * i});
    children.push_back(&c);
    // World poses are recorded while the children still hang under the old parent, as reference
    // for the comparison after the move.
    positions.push_back(c.Position());
    rotations.push_back(c.Rotation());
  }
  framework::SceneObjectExtensionMethods::MoveChildrens(from, to);
  EXPECT_EQ(from.ChildCount(), 0u);
  ASSERT_EQ(to.ChildCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(to.Child(i), children[i]);
    EXPECT_NEAR(Vector3::Distance(children[i]->Position(), positions[i]), 0, 1e-4f) << i;
    EXPECT_NEAR(engine::Quaternion::Angle(children[i]->Rotation(), rotations[i]), 0, 0.05f) << i;
  }
}

TEST(LogExtensions, EachHelperReturnsItsInputAndCallsOnlyWhenItShould) {
  namespace X = framework::LogExtensions;
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  EXPECT_EQ(X::Log("rope ready"), "rope ready");
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "rope ready"));

  int calls = 0;
  const std::function<void()> count = [&] { ++calls; };
  // Calling an empty std::function throws std::bad_function_call, so the helpers must test it
  // before the call.
  const std::function<void()> none;
  struct Case {
    bool B;
    int IfCalls, ElseCalls;
  };
  for (Case c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
    calls = 0;
    EXPECT_EQ(X::If(c.B, count), c.B);
    EXPECT_EQ(calls, c.IfCalls);
    // If and Else share one counter, so it is reset before each of them.
    calls = 0;
    EXPECT_EQ(X::Else(c.B, count), c.B);
    EXPECT_EQ(calls, c.ElseCalls);
    EXPECT_EQ(X::If(c.B, none), c.B);
    EXPECT_EQ(X::Else(c.B, none), c.B);
  }
  struct Magnitude {
    Vector3 V;
    float Dist;
    bool Within;
  };
  // The vector (3, 4, 0) has length 5. It is within 5 but not within 4.99, so the limit itself
  // counts as inside.
  for (Magnitude m : {Magnitude{{3, 4, 0}, 5, true}, Magnitude{{3, 4, 0}, 4.99f, false},
                      Magnitude{{0, 0, 0}, 0, true}, Magnitude{{0, -2, 0}, 3, true}}) {
    calls = 0;
    EXPECT_EQ(X::IfMagnitude(m.V, m.Dist), m.Within);
    // With a callback the overload returns the vector instead of the bool, whether or not the
    // callback ran.
    EXPECT_EQ(X::IfMagnitude(m.V, m.Dist, count), m.V);
    EXPECT_EQ(calls, m.Within ? 1 : 0);
    EXPECT_EQ(X::IfMagnitude(m.V, m.Dist, none), m.V);
  }
}

}  // namespace
