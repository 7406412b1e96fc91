/*
 * Checks when components get their callbacks and how scene objects live, move and die. A recording
 * component appends each callback to one shared list, and the tests build objects, step the engine
 * and compare that list with the expected order. The list is static, so the fixture empties it
 * before each test, and tests clear it again to look at a single phase. Further tests cover
 * deferred destruction, reparenting and lookups, and the last one compares the rhythm of fixed
 * steps across new scenes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Component;
using engine::SceneObject;

// Records every callback as "<name>.<callback>".
class Recorder : public Component {
 public:
  // One list serves all recorders, so calls from different objects are interleaved in the order
  // they really happened. It also outlives the components, which lets OnDestroy be recorded.
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  std::string Name = "r";

 protected:
  void Awake() override { Calls().push_back(Name + ".Awake"); }
  void OnEnable() override { Calls().push_back(Name + ".OnEnable"); }
  void Start() override { Calls().push_back(Name + ".Start"); }
  void Update() override { Calls().push_back(Name + ".Update"); }
  void LateUpdate() override { Calls().push_back(Name + ".LateUpdate"); }
  void FixedUpdate() override { Calls().push_back(Name + ".FixedUpdate"); }
  void OnDisable() override { Calls().push_back(Name + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(Name + ".OnDestroy"); }
};

class Lifecycle : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Recorder::Calls().clear();
  }
  Recorder& Add(SceneObject& o, const std::string& name) {
    // The name is set after Awake; record through a subclass-free path by naming first.
    auto& r = o.AddComponent<Recorder>();
    // On an active object Awake and OnEnable have already been recorded under the default name r.
    // On an inactive one nothing has run yet, so its first lines carry the new name.
    r.Name = name;
    return r;
  }
  std::vector<std::string>& Calls() { return Recorder::Calls(); }
};

TEST_F(Lifecycle, ActiveObjectRunsAwakeAtOnceStartBeforeFirstUpdate) {
  SceneObject& o = GetScene().CreateObject("A");
  Add(o, "a");
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Calls().clear();
  // A frame of 0.02 s holds exactly one fixed step, so FixedUpdate appears once, after Start and
  // before Update.
  GetEngine().Step(0.02f);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  Calls().clear();
  GetEngine().Step(0.02f);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWaitsForFirstActivation) {
  SceneObject& o = GetScene().CreateObject("A");
  o.SetActive(false);
  Recorder& r = Add(o, "a");
  GetEngine().Step(0.02f);
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(r.HasAwoken());
  o.SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Calls().clear();
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));  // Awake only once
}

TEST_F(Lifecycle, ChildOfInactiveParentAwakesWithTheParent) {
  SceneObject& parent = GetScene().CreateObject("P");
  parent.SetActive(false);
  // The child keeps its own active flag set; it is the parent that makes it inactive in the
  // hierarchy, so its Awake waits for the parent.
  SceneObject& child = parent.CreateChild("C");
  Add(child, "c");
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(Lifecycle, AwakeBatchDeliversInHierarchyOrderAfterEveryObjectExists) {
  engine::Scene& scene = GetScene();
  scene.BeginAwakeBatch();
  SceneObject& b = scene.CreateObject("B");
  SceneObject& a = scene.CreateObject("A");
  // Components are added to A first although B was created first, so the order expected below can
  // only come from the hierarchy and not from the order of adding.
  Add(a, "a");
  Add(b, "b");
  Add(b.CreateChild("B1"), "b1");
  EXPECT_TRUE(Calls().empty());
  scene.EndAwakeBatch();
  // The batch runs in two passes: each object's Awake, with b1 directly after its parent b, and
  // only then each OnEnable.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"b.Awake", "b1.Awake", "a.Awake", "b.OnEnable",
                                               "b1.OnEnable", "a.OnEnable"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  SceneObject& o = GetScene().CreateObject("A");
  Recorder& r = Add(o, "a");
  Add(o.CreateChild("Child"), "child");
  // Refs notice destruction: they test false and return null afterwards, whereas the plain
  // references r and o must not be used once the frame has ended.
  engine::Ref<Recorder> ref(&r);
  engine::Ref<SceneObject> objectRef(&o);
  GetEngine().Step(0.02f);
  Calls().clear();

  engine::Engine::Destroy(&o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  GetEngine().Step(0.02f);
  // A destroyed object gets no more frame calls; OnDisable for all, then OnDestroy children first.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDisable", "child.OnDisable", "child.OnDestroy",
                                               "a.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(objectRef.Get(), nullptr);
  EXPECT_TRUE(GetScene().Roots().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  SceneObject& o = GetScene().CreateObject("A");
  Recorder& r = Add(o, "a");
  engine::Ref<Recorder> ref(&r);
  engine::Engine::Destroy(&r);
  // The lookup skips the component as soon as it is marked, although it stays in place until the
  // step below removes it.
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr) << "a component pending destruction is not found";
  GetEngine().Step(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(o.Components().empty());
  EXPECT_EQ(GetScene().Roots().size(), 1u);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
  SceneObject& o = GetScene().CreateObject("A");
  Recorder& r = Add(o, "a");
  r.SetEnabled(false);
  // Drops the calls made while adding and disabling. Start is not among them, as no frame has run
  // yet, so it is still owed when the component is enabled again.
  Calls().clear();
  GetEngine().Step(0.02f);
  EXPECT_TRUE(Calls().empty());
  r.SetEnabled(true);
  GetEngine().Step(0.02f);
  EXPECT_EQ(Calls().front(), "a.OnEnable");
  EXPECT_EQ(Calls()[1], "a.Start");
}

TEST_F(Lifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GetScene().CreateObject("T").AddComponent<Thrower>();
  Add(GetScene().CreateObject("A"), "a");
  GetEngine().Step(0.02f);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Update: boom"));
  // The exception must be caught around the one callback that threw; were it to end the whole
  // update pass, other components could miss their Update.
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "a.Update"), Calls().end());
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPose) {
  SceneObject& parent = GetScene().CreateObject("P");
  parent.SetPosition({1, 2, 3});
  parent.SetRotation(engine::Quaternion::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  SceneObject& o = GetScene().CreateObject("O");
  o.SetPosition({4, 0, 0});
  o.SetRotation(engine::Quaternion::Euler(10, 20, 30));
  engine::Quaternion before = o.Rotation();
  // By default the world pose is kept, so the local values must change: under a parent scaled by
  // 2, a world scale of 1 needs a local scale of 0.5.
  o.SetParent(&parent);
  EXPECT_EQ(o.Parent(), &parent);
  EXPECT_NEAR(engine::Vector3::Distance(o.Position(), {4, 0, 0}), 0, 1e-4);
  EXPECT_NEAR(engine::Quaternion::Angle(o.Rotation(), before), 0, 1e-2);
  EXPECT_NEAR(o.LossyScale().x, 1, 1e-5);
  EXPECT_EQ(GetScene().FindObject("P/O"), &o);
  EXPECT_EQ(o.Path(), "P/O");
  o.SetParent(nullptr, false);
  EXPECT_EQ(GetScene().Roots().back().get(), &o);
}

TEST_F(Lifecycle, ChildLookupsSingleFindsInactiveArrayDoesNot) {
  SceneObject& root = GetScene().CreateObject("Root");
  SceneObject& hidden = root.CreateChild("Hidden");
  hidden.SetActive(false);
  Add(hidden, "h");
  EXPECT_NE(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_TRUE(root.GetComponentsInChildren<Recorder>().empty());
  // Passing true includes components on inactive objects, which the array form leaves out by
  // default.
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 1u);
  EXPECT_EQ(GetScene().FindObjectOfType<Recorder>(), nullptr)
      << "scene lookups see active objects only";
}

}  // namespace

namespace {

// Counts fixed steps per frame.
class FixedCounter : public engine::Component {
 public:
  int Fixed = 0;
  std::vector<int> PerFrame;

 protected:
  void FixedUpdate() override { ++Fixed; }
  // Fixed steps run before Update in a frame, so the count stored here belongs to this frame;
  // resetting it starts the next frame from zero.
  void Update() override {
    PerFrame.push_back(Fixed);
    Fixed = 0;
  }
};

// At 1/60 s frames the 0.02 s fixed steps come 5 in 6 frames; a new scene starts that pattern
// afresh, so it plays the same whatever ran before it.
TEST_F(Lifecycle, ANewSceneStartsItsFixedStepsInPhase) {
  std::vector<std::vector<int>> patterns;
  // Each count leaves a different remainder in the old scene: one frame of 1/60 s leaves about
  // 0.0167 s, two leave 0.0133 s after one step, three leave 0.01 s after two. If any of it
  // carried over, the patterns would differ.
  for (int before : {0, 1, 2, 3}) {
    GetEngine().NewScene("Before");
    for (int i = 0; i < before; ++i) {
      GetEngine().Step(1.0f / 60.0f);
    }
    auto& counter = GetEngine().NewScene("Level").CreateObject("C").AddComponent<FixedCounter>();
    for (int i = 0; i < 6; ++i) {
      GetEngine().Step(1.0f / 60.0f);
    }
    // Stores a copy, so the comparison after the loop does not depend on this component surviving
    // the next NewScene.
    patterns.push_back(counter.PerFrame);
  }
  for (const auto& p : patterns) {
    EXPECT_EQ(p, patterns.front());
  }
}

}  // namespace
