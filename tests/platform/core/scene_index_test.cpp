// The scene's per-type indexes must always say what a fresh walk of the tree would say: after
// every kind of change that can move, add, hide or remove a component, and in the same order.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::SceneObject;

// Special derives from Part, so a query for Part must return it too. Other is unrelated and must
// be left out, even where it shares an object with a Special.
class Part : public Component {};
class Special : public Part {};
class Other : public Component {};

// Every Part a walk of the active tree finds, in hierarchy order.
std::vector<Part*> Walk(const engine::Scene& scene) {
  // This is the reference answer: it starts from all active components each time and filters them
  // by dynamic_cast, so it holds no state that could go stale.
  std::vector<Component*> all;
  scene.CollectActiveComponents(all);
  std::vector<Part*> parts;
  for (Component* c : all) {
    if (auto* p = dynamic_cast<Part*>(c)) {
      parts.push_back(p);
    }
  }
  return parts;
}

// One edit of the tree. The name becomes the suffix of the test's name, so it may hold only
// letters, digits and underscores.
struct Change {
  const char* name;
  std::function<void(engine::Scene&)> apply;
};

class SceneIndex : public testing_support::EngineTest,
                   public ::testing::WithParamInterface<Change> {
 protected:
  // A: [Part] / A/B: [Special, Other] / A/C: [Part] ; D: [Part]
  void SetUp() override {
    EngineTest::SetUp();
    engine::Scene& scene = GetScene();
    SceneObject& a = scene.CreateObject("A");
    a.AddComponent<Part>();
    SceneObject& b = a.CreateChild("B");
    b.AddComponent<Special>();
    b.AddComponent<Other>();
    a.CreateChild("C").AddComponent<Part>();
    scene.CreateObject("D").AddComponent<Part>();
  }
};

TEST_P(SceneIndex, FollowsEveryChangeOfTheTree) {
  engine::Scene& scene = GetScene();
  // The query before the change matters: it has the index built for the old tree, so an index that
  // misses the change would still give the old answer below.
  ASSERT_EQ(scene.ComponentsOfType<Part>(), Walk(scene));  // built before the change
  ASSERT_EQ(scene.ComponentsOfType<Part>().size(), 4u);
  GetParam().apply(scene);
  // Comparing pointers in sequence catches errors that a count would miss. Moving D under A/B
  // keeps four parts but changes their order from A, B, C, D to A, B, D, C.
  EXPECT_EQ(scene.ComponentsOfType<Part>(), Walk(scene));
  EXPECT_EQ(scene.FindObjectsOfType<Part>(), Walk(scene));
  const std::vector<Part*> walked = Walk(scene);
  // The single lookup must agree with the head of the list, and give null when no active Part is
  // left.
  EXPECT_EQ(scene.FindObjectOfType<Part>(), walked.empty() ? nullptr : walked.front());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneIndex,
    ::testing::Values(
        Change{"AddComponent",
               [](engine::Scene& s) { s.FindObject("A/C")->AddComponent<Special>(); }},
        Change{
            "CreateChild",
            [](engine::Scene& s) { s.FindObject("A/B")->CreateChild("E").AddComponent<Part>(); }},
        Change{"CreateObject", [](engine::Scene& s) { s.CreateObject("F").AddComponent<Part>(); }},
        Change{"DeactivateSubtree",
               [](engine::Scene& s) { s.FindObject("A/B")->SetActive(false); }},
        Change{"DeactivateRoot", [](engine::Scene& s) { s.FindObject("A")->SetActive(false); }},
        Change{"Reactivate",
               [](engine::Scene& s) {
                 // Hiding A leaves only D's part active. The query in between has the index built
                 // for that smaller tree, so showing A again must bring back the other three.
                 s.FindObject("A")->SetActive(false);
                 (void)s.ComponentsOfType<Part>();
                 s.FindObject("A")->SetActive(true);
               }},
        Change{"Reparent",
               [](engine::Scene& s) { s.FindObject("D")->SetParent(s.FindObject("A/B")); }},
        Change{"ReparentToRoot", [](engine::Scene& s) { s.FindObject("A/B")->SetParent(nullptr); }},
        Change{"SiblingOrder", [](engine::Scene& s) { s.FindObject("A/C")->SetSiblingIndex(0); }},
        Change{"DestroyObjectRequested",
               [](engine::Scene& s) { engine::Engine::Destroy(s.FindObject("A/B")); }},
        Change{"DestroyObjectNow",
               [](engine::Scene& s) { s.DestroyImmediate(*s.FindObject("A")); }},
        Change{"DestroyComponentFlushed",
               [](engine::Scene& s) {
                 engine::Engine::Destroy(s.FindObject("D")->GetComponent<Part>());
                 // Destroying a component is only a request until the frame ends, so a step is
                 // needed before the comparison covers the tree without it.
                 engine::Engine::Current().Step(0.016f);  // destroyed at the frame's end
               }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

class SceneSystems : public testing_support::EngineTest {};

// Systems are constructed from their scene, which is why the constructor takes a reference it does
// not use.
struct FirstSystem : engine::SceneSystem {
  explicit FirstSystem(engine::Scene&) {}
};
struct SecondSystem : engine::SceneSystem {
  explicit SecondSystem(engine::Scene&) {}
  int Order() const override { return 10; }
};

TEST_F(SceneSystems, FindSystemSeesSystemsAddedAfterAMiss) {
  engine::Scene& scene = GetScene();
  EXPECT_EQ(scene.FindSystem<SecondSystem>(), nullptr);  // a miss is remembered...
  FirstSystem& first = scene.GetOrAddSystem<FirstSystem>();
  // Adding an unrelated system must not turn the remembered miss into a wrong hit.
  EXPECT_EQ(scene.FindSystem<SecondSystem>(), nullptr);
  SecondSystem& second = scene.GetOrAddSystem<SecondSystem>();  // ...until a system is added
  EXPECT_EQ(scene.FindSystem<SecondSystem>(), &second);
  EXPECT_EQ(scene.FindSystem<FirstSystem>(), &first);
  // A second request returns the existing system and does not create another, so both addresses
  // are equal.
  EXPECT_EQ(&scene.GetOrAddSystem<SecondSystem>(), &second);
}

}  // namespace
