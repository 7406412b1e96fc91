#include "platform/scene_io/scene_loader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/core/register_core_types.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Ref;
using engine::SceneLoader;

// A plain struct with no engine base class, used to show that nested values and lists of them load
// by field name. A field left out of the JSON keeps its default, so {"Max": 2} gives Min 0 and Max
// 2.
struct Limits {
  float Min = 0, Max = 0;
  static void Describe(engine::TypeBuilder<Limits>& t) {
    t.Field("Min", &Limits::Min);
    t.Field("Max", &Limits::Max);
  }
};

// An asset type that lives outside the scene and is reached by file path. The default Speed of 1
// differs from the 7.5 in the test file, so a check for 7.5 proves that the file was read.
class Tuning : public engine::Object {
 public:
  float Speed = 1;
  static void Describe(engine::TypeBuilder<Tuning>& t) { t.Field("Speed", &Tuning::Speed); }
};

// The component that the JSON in these tests fills in, with a field for each kind of value they
// cover: numbers, text, vector, enumeration, struct, lists, references to objects, components and
// assets, and an event.
class Gadget : public engine::Component {
 public:
  enum class Mode { Off, On };
  int Count = 0;
  float Speed = 0;
  std::string Label;
  engine::Vector3 Offset;
  Mode TheMode = Mode::Off;
  Limits Range;
  std::vector<float> Steps;
  std::vector<Limits> Stops;
  Ref<engine::SceneObject> Target;
  Ref<engine::Camera> View;
  std::vector<Ref<Gadget>> Others;
  Ref<Tuning> Config;
  engine::Event OnFire;
  // Pings and Awoken are left out of Describe, so they are not among the fields a scene can set;
  // they only record what ran.
  int Pings = 0;
  bool Awoken = false;
  void Ping(int n) { Pings += n; }
  void Awake() override { Awoken = true; }
  static void Describe(engine::TypeBuilder<Gadget>& t) {
    t.Base<engine::Component>();
    t.Field("Count", &Gadget::Count);
    t.Field("Speed", &Gadget::Speed);
    t.Field("Label", &Gadget::Label);
    t.Field("Offset", &Gadget::Offset);
    t.Field("TheMode", &Gadget::TheMode);
    // Lets the JSON write "On" instead of a number. The values here must match the order of the
    // enumerators in Mode.
    t.EnumNames<Mode>("TheMode", {{"Off", 0}, {"On", 1}});
    t.Field("Range", &Gadget::Range);
    t.Field("Steps", &Gadget::Steps);
    t.Field("Stops", &Gadget::Stops);
    t.Field("Target", &Gadget::Target);
    t.Field("View", &Gadget::View);
    t.Field("Others", &Gadget::Others);
    t.Field("Config", &Gadget::Config);
    t.Field("OnFire", &Gadget::OnFire);
    // A Speed given in a file must be above 0, so both 0 and -1 are refused. The default of 0 is
    // not checked: the rope prefab leaves Speed out and still loads.
    t.Positive({"Speed"});
    // Makes Ping callable by name from an event entry in a scene. Its int parameter is what limits
    // the argument to a whole number in range.
    t.Operation("Ping", &Gadget::Ping);
  }
};

class SceneFiles : public testing_support::EngineTest {
 protected:
  // The base set-up runs first, then the types are registered, since the files name them as
  // "Gadget" and "Tuning". This happens before each test, so registering the same name again has
  // to work.
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterCoreTypes();
    engine::TypeRegistry::Global().Register<Gadget>("Gadget");
    engine::TypeRegistry::Global().Register<Tuning>("Tuning");
    // The target "./Head" is relative to the prefab's own root, which lets two instances of the
    // prefab each point at their own child.
    Write("prefabs/rope.json", R"({"object": {"name": "Rope", "layer": "Hook", "components": [
        {"type": "Gadget", "fields": {"Count": 1, "Target": {"object": "./Head"}}}],
      "children": [{"name": "Head", "position": [0, -1, 0]}]}})");
    Write("configs/tuning.json", R"({"Speed": 7.5})");
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = DataDir() / rel;
    // An output stream does not create missing folders, so the parents are made first.
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens the file.
    std::ofstream(p) << text;
  }
  // Every call gives a separate loader with its own assets. Used as a temporary it suits loads
  // that are expected to fail; a test that uses assets afterwards must keep the loader in a
  // variable.
  SceneLoader Loader() { return SceneLoader(DataDir()); }
};

TEST_F(SceneFiles, BuildsObjectsFieldsReferencesEventsPrefabsAndAssets) {
  // One scene that uses every feature at once. Rope1 overrides the position of a prefab child,
  // Rope2 overrides a field of a prefab component, and Main refers to both of them as well as to
  // itself. Main comes last but also names itself in its event, so references cannot be resolved
  // while an object is still half built.
  const char* scene = R"({"objects": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 2, -10],
     "components": [{"type": "Camera", "fields": {"FieldOfView": 40}}]},
    {"name": "Rope1", "prefab": "prefabs/rope.json", "position": [3, 4, 0],
     "children": [{"name": "Head", "position": [0, -2, 0]}]},
    {"name": "Rope2", "prefab": "prefabs/rope.json", "components": [{"type": "Gadget", "fields": {"Count": 5}}]},
    {"name": "Main", "active": false, "components": [{"type": "Gadget", "enabled": false, "fields": {
       "Count": 3, "Speed": 2.5, "Label": "hi", "Offset": [1, 2, 3], "TheMode": "On",
       "Range": {"Min": -1, "Max": 1}, "Steps": [0.5, 1.5], "Stops": [{"Min": 1}, {"Max": 2}],
       "Target": {"object": "Rope1/Head"}, "View": {"object": "Camera"},
       "Others": [{"object": "Rope1"}, {"object": "Rope2", "component": "Gadget"}],
       "Config": {"asset": "configs/tuning.json", "type": "Tuning"},
       "OnFire": [{"object": "Main", "component": "Gadget", "operation": "Ping", "argument": 4},
                  {"object": "Rope1/Head", "operation": "SetActive", "argument": false}]}}]}]})";
  std::string error;
  SceneLoader loader = Loader();  // owns the asset the scene refers to
  ASSERT_TRUE(loader.LoadFromText(GetScene(), scene, "test.json", &error)) << error;

  engine::SceneObject* main = GetScene().FindObject("Main");
  ASSERT_NE(main, nullptr);
  // The lookup by name found Main although it is inactive; it is switched on only after that state
  // has been checked.
  EXPECT_FALSE(main->ActiveSelf());
  main->SetActive(true);
  auto* g = main->GetComponent<Gadget>();
  // The component's own enabled flag is separate from the object's, so activating the object
  // leaves it off.
  EXPECT_FALSE(g->Enabled());
  EXPECT_EQ(g->Count, 3);
  EXPECT_FLOAT_EQ(g->Speed, 2.5f);
  EXPECT_EQ(g->Label, "hi");
  EXPECT_EQ(g->Offset, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(g->TheMode, Gadget::Mode::On);
  EXPECT_FLOAT_EQ(g->Range.Max, 1);
  EXPECT_EQ(g->Steps, (std::vector<float>{0.5f, 1.5f}));
  ASSERT_EQ(g->Stops.size(), 2u);
  EXPECT_FLOAT_EQ(g->Stops[1].Max, 2);
  EXPECT_EQ(g->Target.Get(), GetScene().FindObject("Rope1/Head"));
  EXPECT_EQ(g->View.Get(), GetScene().FindObject("Camera")->GetComponent<engine::Camera>());
  ASSERT_EQ(g->Others.size(), 2u);
  // Only Count is replaced, from 1 to 5. The Target that the prefab set on the same component
  // survives, as checked further down.
  EXPECT_EQ(g->Others[1]->Count, 5) << "instance override replaces the prefab's field";
  EXPECT_FLOAT_EQ(g->Config->Speed, 7.5f);

  // Prefab parts refer to their own instance; child overrides merge by name.
  engine::SceneObject* rope1 = GetScene().FindObject("Rope1");
  EXPECT_EQ(rope1->Layer(), engine::Layers::Hook);
  // The scene's "Head" was merged into the prefab's "Head"; had it been added beside it, there
  // would be two children.
  EXPECT_EQ(rope1->ChildCount(), 1u);
  // World height: Rope1 stands at y = 4 and the override puts Head at -2 below it, giving 2. The
  // prefab's own -1 would have given 3.
  EXPECT_NEAR(rope1->Find("Head")->Position().y, 2, 1e-5);
  EXPECT_EQ(rope1->GetComponent<Gadget>()->Target.Get(), rope1->Find("Head"));
  EXPECT_EQ(GetScene().FindObject("Rope2")->GetComponent<Gadget>()->Target.Get(),
            GetScene().FindObject("Rope2/Head"));

  // Fires both listeners from the file: Ping with 4, and SetActive with false on the head of
  // Rope1. They work even though the component holding the event is disabled.
  g->OnFire.Invoke();
  EXPECT_EQ(g->Pings, 4);
  EXPECT_FALSE(rope1->Find("Head")->ActiveSelf());
  EXPECT_TRUE(rope1->GetComponent<Gadget>()->Awoken);
}

TEST_F(SceneFiles, MalformedFilesGiveOneErrorNamingThePlaceAndLoadNothing) {
  struct Case {
    const char* Text;
    const char* Expected;
  };
  // Errors in the text itself are placed by line and column, here the second comma at column 28.
  // Errors in the meaning are placed by the object's path, then component, field and list index,
  // as in "A/B: Gadget.Target" or "Gadget.OnFire[0]".
  const Case cases[] = {
      {R"({"objects": [ {"name": "A",, } ]})", "bad.json: line 1, column 28: broken JSON"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "bad.json: A: unknown component type \"Nope\""},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Gadget",
          "fields": {"Target": {"object": "Missing/Thing"}}}]}]}]})",
       "bad.json: A/B: Gadget.Target: no object at \"Missing/Thing\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"Count": "three"}}]}]})",
       "bad.json: A: Gadget.Count: expected a whole number in range, found \"three\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"Speedy": 1}}]}]})",
       "bad.json: A: Gadget.Speedy: no such field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"View": {"object": "A"}}}]}]})",
       "bad.json: A: Gadget.View: \"A\" has no component of the field's type"},
      {R"({"objects": [{"name": "A", "prefab": "../outside.json"}]})",
       "must stay inside the levels folder"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {
          "OnFire": [{"object": "A", "component": "Gadget", "operation": "Explode"}]}}]}]})",
       "bad.json: A: Gadget.OnFire[0]: no operation \"Explode\""},
  };
  for (const Case& c : cases) {
    // Emptied for each case so that the count of one error below belongs to this file alone.
    engine::Log::Clear();
    std::string error;
    // An object that was there before the load. Afterwards it must be the only root, which shows
    // that the failed load removed its own objects and nothing else.
    GetScene().CreateObject("Existing");
    EXPECT_FALSE(Loader().LoadFromText(GetScene(), c.Text, "bad.json", &error));
    EXPECT_NE(error.find(c.Expected), std::string::npos) << "got: " << error;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u)
        << error << " / " << (engine::Log::Entries().empty() ? "" : engine::Log::Entries()[0].Text);
    // This has to be an assertion that stops the test, because the next line takes the first root.
    ASSERT_EQ(GetScene().Roots().size(), 1u) << "nothing of the file stays: " << c.Text;
    GetScene().DestroyImmediate(*GetScene().Roots()[0]);
  }
}

// What careless edits and hostile files look like: each gets one error naming the file and the
// place, and the scene keeps nothing of the file.
TEST_F(SceneFiles, HostileAndCarelessFilesAreRefusedWithTheirPlace) {
  // This prefab contains itself, so expanding it would never end without a limit on nesting.
  Write("prefabs/self.json", R"({"object": {"name": "Loop", "children": [
      {"name": "Again", "prefab": "prefabs/self.json"}]}})");
  Write("prefabs/twins.json", R"({"object": {"name": "T", "children": [{"name": "X"}]}})");
  // Deep enough that a parser calling itself once per bracket could run out of stack, so the limit
  // must act during parsing.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Opens a scene as far as the fields of a Gadget. A case adds the fields object and then }]}]}
  // to close the component, its list, the object, its list and the scene.
  const std::string comp =
      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "fields": )";
  struct Case {
    std::string Text;
    const char* Expected;
  };
  // Numbers are chosen to pass a careless conversion. 4294967299 is 2^32 + 3 and would turn into
  // layer 3 in 32 bits, 18446744073709551615 would turn into -1 as a signed number, and 3000000000
  // is beyond a 32-bit int. For the deep case, the brackets start at column 36 inside three open
  // levels, so the 62nd bracket, at column 97, is level 65.
  const Case cases[] = {
      {R"({"objects":[{"name":"A","tag":1e400}]})",
       "bad.json: line 1, column 31: a number out of range"},
      {R"({"objects":[{"name":"A","components":[5]}]})",
       "bad.json: A: a component needs a \"type\""},
      {R"({"objects":[{"name":"A","children":[{"name":5}]}]})",
       "bad.json: A: an object needs a \"name\""},
      {R"({"objects":[{"name":"A","__file":5}]})",
       "bad.json: line 1, column 25: objects[0]: the key \"__file\" is reserved"},
      {R"({"objects":[{"name":"A","__prefabRoot":5}]})",
       "objects[0]: the key \"__prefabRoot\" is reserved"},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"__x":1}}]}]})",
       "objects[0].components[0].fields: the key \"__x\" is reserved"},
      {R"({"objects":[{"name":"A","children":)" + deep + "}]}",
       "line 1, column 97: nested deeper than 64 levels"},
      {R"({"objects":[{"name":"A"},{"name":"A"}]})",
       "bad.json: (scene): two objects side by side are named \"A\""},
      {R"({"objects":[{"name":"P","children":[{"name":"B"},{"name":"B"}]}]})",
       "bad.json: P: two objects side by side are named \"B\""},
      {R"({"objects":[{"name":"P","prefab":"prefabs/twins.json","children":[{"name":"X"},{"name":"X"}]}]})",
       "bad.json: P: two objects side by side are named \"X\""},
      {R"({"objects":[{"name":"A","name":"B"}]})",
       "bad.json: line 1, column 25: objects[0]: the key \"name\" is given twice"},
      {comp + R"({"Speed": 1, "Speed": 2}}]}]})",
       "objects[0].components[0].fields: the key \"Speed\" is given twice"},
      {comp + R"({"Speed": 1e300}}]}]})",
       "bad.json: A: Gadget.Speed: the number 1e+300 is out of range"},
      {R"({"objects":[{"name":"A","position":[3e38,0,0]}]})",
       "bad.json: A: position: the number 3e+38 is out of range"},
      {comp + R"({"Speed": -1}}]}]})",
       "bad.json: A: Gadget.Speed: must be greater than 0, found -1"},
      {comp + R"({"Speed": 0}}]}]})", "bad.json: A: Gadget.Speed: must be greater than 0, found 0"},
      {R"({"objects":[{"name":"A","position":[NaN,0,0]}]})",
       "bad.json: line 1, column 37: \"NaN\" is not a number JSON can hold"},
      {R"({"objects":[{"name":"A","position":[-Infinity,0,0]}]})",
       "\"-Infinity\" is not a number JSON can hold"},
      {R"({"objects":[{"name":"L","prefab":"prefabs/self.json"}]})", "prefabs nest too deep"},
      {comp +
           R"({"OnFire": [{"object": "A", "component": "Gadget", "operation": "Ping", "argument": 3000000000}]}}]}]})",
       "bad.json: A: Gadget.OnFire[0]: the argument must be a whole number in range"},
      {R"({"objects":[{"name":"A","layer":4294967299}]})",
       "bad.json: A: layer: unknown layer 4294967299"},
      {comp + R"({"Count": 18446744073709551615}}]}]})",
       "Gadget.Count: expected a whole number in range"},
      {comp + R"({"TheMode": 1.5}}]}]})", "Gadget.TheMode: expected an enumeration value"},
      {R"({"objects":[{"name":"a/b"}]})",
       "bad.json: (scene): name: a name is not empty and holds no \"/\""},
      {R"({"objects":[{"name":"A","components":[{"type":"Gadget","field":{}}]}]})",
       "bad.json: A: Gadget.field: unknown key"},
      {comp + R"({"Config": {"asset": 5, "type": "Tuning"}}}]}]})",
       "Gadget.Config: an asset reference names its \"asset\""},
      {comp + R"({"Target": {"object": "A", "component": 7}}}]}]})",
       "Gadget.Target: \"component\" names a component type"},
      {R"({"objects": [)", "bad.json: line 1, column 14: broken JSON"},
      {"", "bad.json: line 1, column 1: broken JSON"},
  };
  for (const Case& c : cases) {
    // The trace is cut to 120 characters because the nested case is over 200000 long.
    SCOPED_TRACE(c.Text.substr(0, 120));
    engine::Log::Clear();
    std::string error;
    GetScene().CreateObject("Existing");
    EXPECT_FALSE(Loader().LoadFromText(GetScene(), c.Text, "bad.json", &error));
    EXPECT_NE(error.find(c.Expected), std::string::npos) << "got: " << error;
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u) << error;
    ASSERT_EQ(GetScene().Roots().size(), 1u) << "nothing of the file stays";
    GetScene().DestroyImmediate(*GetScene().Roots()[0]);
  }
}

// Build lists and assets report errors in the same form as scenes, though they return them
// differently: ReadBuildList gives false and LoadAsset gives null.
TEST_F(SceneFiles, BrokenBuildListsAndAssetsNameTheirPlace) {
  struct Case {
    const char* File;
    const char* Text;
    const char* Expected;
  };
  // A text that stops early is placed just past its end: the first one has 44 characters and is
  // reported at column 45.
  const Case cases[] = {
      {"build.json", R"({"scenes": [{"name": "A", "path": "a.json"},)",
       "build.json: line 1, column 45: broken JSON"},
      {"build.json", R"({"scenes": [{"name": "A", "name": "B", "path": "a.json"}]})",
       "scenes[0]: the key \"name\" is given twice"},
      {"build.json", R"({"scenes": [{"name": "A", "path": "a.json"}, {"name": 5}]})",
       "build.json: scenes[1]: needs a \"name\" and a \"path\""},
      {"configs/t.json", R"({"Speed": 1e300})",
       "configs/t.json: (asset): Tuning.Speed: the number 1e+300 is out of range"},
      {"configs/t.json", R"({"Speed": NaN})",
       "configs/t.json: line 1, column 11: \"NaN\" is not a number"},
      {"configs/t.json", R"({"Speed": 1, "Speed": 2})",
       "configs/t.json: line 1, column 14: (top level): the key \"Speed\" is given twice"},
      {"configs/t.json", R"({"__file": 1})", "the key \"__file\" is reserved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    Write(c.File, c.Text);
    // A new loader for each case, because configs/t.json is rewritten under the same path and a
    // loader reads an asset only once per path.
    SceneLoader loader = Loader();
    std::string error;
    if (std::string(c.File) == "build.json") {
      std::vector<engine::BuildEntry> entries;
      EXPECT_FALSE(loader.ReadBuildList(c.File, entries, &error));
    } else {
      EXPECT_EQ(loader.LoadAsset(c.File, "Tuning", &error), nullptr);
    }
    EXPECT_NE(error.find(c.Expected), std::string::npos) << "got: " << error;
  }
}

TEST_F(SceneFiles, APlainDeepHierarchyLoads) {
  // 18 objects inside each other, as a hand-made level may hold; prefab nesting is counted apart.
  std::string text = R"({"objects": [)";
  // Each pass opens an object and its children list, two levels of JSON. With the outer object and
  // list that makes 38 levels, and the leaf is the 39th, still under the limit of 64.
  for (int i = 0; i < 18; ++i) {
    text += R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
  }
  text += R"({"name": "Leaf", "prefab": "prefabs/rope.json"})";
  for (int i = 0; i < 18; ++i) {
    text += "]}";
  }
  text += "]}";
  std::string error;
  SceneLoader loader = Loader();
  ASSERT_TRUE(loader.LoadFromText(GetScene(), text, "deep.json", &error)) << error;
  // Builds N0/N1/.../N17, the path from the root down to the innermost plain object.
  std::string path = "N0";
  for (int i = 1; i < 18; ++i) {
    path += "/N" + std::to_string(i);
  }
  EXPECT_NE(GetScene().FindObject(path + "/Leaf/Head"), nullptr);
}

TEST_F(SceneFiles, AssetsAreSharedWithinOneLoaderAndGoWithIt) {
  // Stays valid only as long as the loader in the block below, so it is not used after that block.
  engine::Object* first = nullptr;
  {
    SceneLoader loader = Loader();
    first = loader.LoadAsset("configs/tuning.json", "Tuning");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loader.LoadAsset("configs/tuning.json", "Tuning"), first) << "loaded once per path";
    static_cast<Tuning*>(first)->Speed = 99;  // a scene may change its copy
  }
  SceneLoader fresh = Loader();
  auto* second = dynamic_cast<Tuning*>(fresh.LoadAsset("configs/tuning.json", "Tuning"));
  ASSERT_NE(second, nullptr);
  EXPECT_FLOAT_EQ(second->Speed, 7.5f) << "a new loader reads the file again";
}

TEST_F(SceneFiles, BuildListDrivesEngineSceneLoads) {
  Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
  Write("scenes/b.json", R"({"objects": [{"name": "B"}, {"name": "C"}]})");
  Write(
      "build.json",
      R"({"scenes": [{"name": "Loader", "path": "scenes/a.json"}, {"name": "L1", "path": "scenes/b.json"}]})");
  SceneLoader loader = Loader();
  std::vector<engine::BuildEntry> entries;
  ASSERT_TRUE(loader.ReadBuildList("build.json", entries));
  GetEngine().SetBuildList(entries);
  GetEngine().SetSceneBuilder(loader.MakeBuilder());
  // The index counts from 0, so 1 picks the entry "L1" and its file b.json with two roots; a.json
  // would give one. The list and the builder must both be set before this call.
  ASSERT_TRUE(GetEngine().LoadSceneNow(1));
  EXPECT_EQ(GetScene().Roots().size(), 2u);
  // The name comes from the build list, as the scene file holds none.
  EXPECT_EQ(GetScene().Name(), "L1");
}

}  // namespace

namespace {

TEST_F(SceneFiles, APrefabEditedBetweenLoadsIsReadAgain) {
  // Prefabs are parsed once and shared between loads; an edit, even one that keeps the file's
  // size and lands within the same clock tick, must still reach the next load (hot reload).
  const char* scene = R"({"objects": [{"name": "Rope1", "prefab": "prefabs/rope.json"},
                                      {"name": "Rope2", "prefab": "prefabs/rope.json"}]})";
  for (int count : {1, 2, 7}) {
    Write("prefabs/rope.json", R"({"object": {"name": "Rope", "components": [
        {"type": "Gadget", "fields": {"Count": )" +
                                   std::to_string(count) + "}}]}}");
    engine::Scene& edited = GetEngine().NewScene("Edited");
    std::string error;
    SceneLoader loader = Loader();
    ASSERT_TRUE(loader.LoadFromText(edited, scene, "test.json", &error)) << error;
    for (const char* name : {"Rope1", "Rope2"}) {
      engine::SceneObject* rope = edited.FindObject(name);
      ASSERT_NE(rope, nullptr);
      EXPECT_EQ(rope->GetComponent<Gadget>()->Count, count) << name;
    }
  }
}

TEST_F(SceneFiles, ABrokenPrefabFailsEveryLoadNotOnlyTheFirst) {
  Write("prefabs/broken.json", R"({"object": {"name": "B", "components": [}})");
  const char* scene = R"({"objects": [{"name": "A", "prefab": "prefabs/broken.json"}]})";
  for (int load = 0; load < 2; ++load) {
    std::string error;
    SceneLoader loader = Loader();
    EXPECT_FALSE(loader.LoadFromText(GetScene(), scene, "test.json", &error)) << load;
    EXPECT_NE(error.find("prefabs/broken.json"), std::string::npos) << error;
  }
}

}  // namespace
