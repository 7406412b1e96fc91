/*
 * Plays scripted gestures through the engine's pointer input and checks what components see of
 * them. A track is parsed from JSON and handed to a player, which queues input for the coming
 * frame before each engine step. A probe component notes the frames in which the pointer went down
 * or up, and a real canvas with buttons shows whether clicks arrive by way of the raycast. Parsing
 * is tested separately with malformed tracks, whose messages must name the place of the error.
 */
#include "platform/demo/demo_player.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

// Records what the pointer did each frame.
class PointerProbe : public engine::Component {
 public:
  std::vector<std::string> Events;
  engine::Vector3 LastPosition;
  // Reads the input as any game component would, during Update, so the events carry the frame in
  // which game code notices them.
  void Update() override {
    const engine::Input& in = engine::Engine::Current().GetInput();
    int frame = engine::Engine::Current().GetTime().FrameCount();
    if (in.GetPointerDown()) Events.push_back("down@" + std::to_string(frame));
    if (in.GetPointerUp()) Events.push_back("up@" + std::to_string(frame));
    LastPosition = in.PointerPosition();
  }
};

class DemoPlayerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The camera looks at the plane z = 0 from 10 units away, and both named objects lie in that
    // plane, so they have distinct screen positions to aim at.
    engine::SceneObject& cam = GetScene().CreateObject("Camera");
    cam.SetPosition({0, 0, -10});
    cam.SetTag("MainCamera");
    _camera = &cam.AddComponent<engine::Camera>();
    GetScene().CreateObject("Head").SetPosition({-2, 0, 0});
    GetScene().CreateObject("Target").SetPosition({2, 1, 0});
    _probe = &GetScene().CreateObject("Probe").AddComponent<PointerProbe>();
  }
  engine::DemoTrack Track(const char* json) {
    std::string error;
    auto t = engine::DemoTrack::Parse(json, "t.json", &error);
    EXPECT_TRUE(t.has_value()) << error;
    // A parse failure is reported above, and the empty track lets the rest of the test run without
    // reading a missing value.
    return t.value_or(engine::DemoTrack{});
  }
  // Input must be queued before the step that consumes it, hence the call in the loop condition.
  // The limit keeps a track that never ends from hanging the test. The result counts the frames
  // for which the player still had work.
  int Play(engine::DemoPlayer& player, int maxFrames = 600) {
    int frames = 0;
    while (frames < maxFrames && player.QueueFrame()) {
      GetEngine().Step(1.0f / 60.0f);
      ++frames;
    }
    // One more frame runs after the player has ended. It is not part of the returned count.
    GetEngine().Step(1.0f / 60.0f);
    return frames;
  }
  engine::Camera* _camera = nullptr;
  PointerProbe* _probe = nullptr;
};

TEST_F(DemoPlayerTest, GesturesBecomePointerInputAtTheNamedObjects) {
  engine::DemoPlayer player(GetEngine(), Track(R"({"name": "t", "steps": [
      {"tap": null}, {"wait": 0.1}, {"press": "Head"}, {"moveTo": "Target", "seconds": 0.5},
      {"hold": 0.1}, {"release": true}]})"),
                            nullptr);
  Play(player);
  EXPECT_FALSE(player.Failed()) << player.Failure();
  // At 60 frames per second the tap takes frames 1 and 2, the wait of 0.1 s frames 3 to 8, and the
  // press falls on 9. The move of 0.5 s fills frames 10 to 39, the hold 40 to 45, and the release
  // comes in 46.
  EXPECT_EQ(_probe->Events, (std::vector<std::string>{"down@1", "up@2", "down@9", "up@46"}));
  engine::Vector3 target = _camera->WorldToScreenPoint({2, 1, 0});
  EXPECT_NEAR(_probe->LastPosition.x, target.x, 0.5);
  EXPECT_NEAR(_probe->LastPosition.y, target.y, 0.5);
}

TEST_F(DemoPlayerTest, ConditionsWaitAndTimeOutAsFailures) {
  bool flag = false;
  engine::DemoPlayer ok(
      GetEngine(), Track(R"({"steps": [{"waitFor": "flag", "timeout": 1}, {"press": "Head"}]})"),
      [&](const std::string& name) { return name == "flag" && flag; });
  // Ten frames are about 0.17 s, well inside the timeout of 1 s, so the player must still be
  // waiting and must not have pressed yet.
  for (int i = 0; i < 10; ++i) {
    ok.QueueFrame();
    GetEngine().Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(_probe->Events.empty());
  flag = true;
  Play(ok);
  EXPECT_FALSE(ok.Failed());
  // The track presses and never releases, so a single event is expected.
  EXPECT_EQ(_probe->Events.size(), 1u);

  engine::DemoPlayer late(
      GetEngine(), Track(R"({"name": "late", "steps": [{"waitFor": "never", "timeout": 0.5}]})"),
      [](const std::string&) { return false; });
  // 0.5 s at 60 frames per second are 30 frames, and one more is allowed for noticing the timeout.
  EXPECT_LE(Play(late), 31);
  EXPECT_TRUE(late.Failed());
  EXPECT_NE(late.Failure().find("\"never\" did not happen"), std::string::npos);

  engine::DemoPlayer missing(GetEngine(), Track(R"({"name": "m", "steps": [{"press": "Nope"}]})"),
                             nullptr);
  Play(missing);
  EXPECT_NE(missing.Failure().find("no object \"Nope\""), std::string::npos);
}

// A screen with a Next button that shows up later, a cover that may lie over it, and a world
// object that is no UI control.
class DemoClickTest : public DemoPlayerTest {
 protected:
  void SetUp() override {
    DemoPlayerTest::SetUp();
    engine::SceneObject& canvas = GetScene().CreateObject("Screens");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    // Placed from the canvas corner, the panel's centre is at (540, 960). Next lies 200 lower,
    // which puts its centre at (540, 760), the point the click tests expect.
    _panel = &Rect(canvas, "Panel", {540, 960}, {800, 600});
    _panel->SetActive(false);
    engine::SceneObject& next = Rect(*_panel, "Next", {0, -200}, {300, 120});
    next.AddComponent<engine::Image>();
    next.AddComponent<engine::Button>().OnClick.AddListener([this] { ++_clicks; });
    // The label has its own image and lies over the button, so a press at its centre hits the
    // label and has to be passed up to Next to count as a click.
    Rect(next, "Label", {0, 0}, {200, 80}).AddComponent<engine::Image>();
    // Created after the panel, the cover is the later sibling and is hit first when active. Its
    // button has no listener, so clicks it takes do not change _clicks.
    _cover = &Rect(canvas, "Cover", {540, 960}, {1080, 1920});
    _cover->AddComponent<engine::Image>();
    _cover->AddComponent<engine::Button>();
    _cover->SetActive(false);
  }
  static engine::SceneObject& Rect(engine::SceneObject& parent, const char* name,
                                   engine::Vector2 at, engine::Vector2 size) {
    engine::SceneObject& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    // The canvas object had no RectTransform of its own when its children are made, so they are
    // anchored to the corner and positioned in absolute pixels. Deeper children keep the default
    // anchors and are placed relative to their parent.
    if (!parent.GetComponent<engine::RectTransform>()) {
      rect.SetAnchorMin({0, 0});
      rect.SetAnchorMax({0, 0});
    }
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return o;
  }
  engine::SceneObject* _panel = nullptr;
  engine::SceneObject* _cover = nullptr;
  int _clicks = 0;
};

TEST_F(DemoClickTest, ClickWaitsForTheControlAndGoesThroughTheRaycast) {
  engine::DemoPlayer player(
      GetEngine(), Track(R"({"name": "c", "steps": [{"click": "Screens/Panel/Next/Label"}]})"),
      nullptr);
  for (int i = 0; i < 30; ++i) {
    // For 30 frames the target exists but is inactive. The player has to keep running and wait,
    // neither failing nor pressing.
    ASSERT_TRUE(player.QueueFrame());
    GetEngine().Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(_probe->Events.empty());  // nothing pressed while the panel is hidden
  _panel->SetActive(true);
  Play(player);
  EXPECT_FALSE(player.Failed()) << player.Failure();
  EXPECT_EQ(_clicks, 1);
  // One press and one release, both at the centre of the label, which is also the centre of Next.
  ASSERT_EQ(_probe->Events.size(), 2u);
  EXPECT_NEAR(_probe->LastPosition.x, 540, 0.5);
  EXPECT_NEAR(_probe->LastPosition.y, 760, 0.5);
}

TEST_F(DemoClickTest, ClickFailsWhenItCannotReachTheControl) {
  // Expected is only a part of the failure text, so the wording around it may change.
  struct Case {
    const char* Track;
    bool ShowPanel, ShowCover;
    const char* Expected;
  };
  const Case cases[] = {
      {R"({"steps": [{"click": "Screens/Panel/Next", "timeout": 0.2}]})", false, false,
       "no active UI control \"Screens/Panel/Next\" within"},
      {R"({"steps": [{"click": "Screens/Panel/Next"}]})", true, true, "reached \"Screens/Cover\""},
      {R"({"steps": [{"click": "Head"}]})", true, false, "\"Head\" is not a UI object"},
  };
  for (const Case& c : cases) {
    // All cases share one scene, so both switches are set every time and nothing carries over from
    // the case before.
    _panel->SetActive(c.ShowPanel);
    _cover->SetActive(c.ShowCover);
    engine::DemoPlayer player(GetEngine(), Track(c.Track), nullptr);
    // 60 frames are 1 s, enough for the 0.2 s timeout of the first case to run out.
    Play(player, 60);
    EXPECT_TRUE(player.Failed()) << c.Track;
    EXPECT_NE(player.Failure().find(c.Expected), std::string::npos) << player.Failure();
    EXPECT_EQ(_clicks, 0) << c.Track;
  }
}

TEST(DemoTrack, MalformedTracksNameTheStep) {
  // Columns count from 1: in the unfinished track the bracket is character 11, so the error is at
  // 12. The build index 4294967297 is 2^32 + 1, which would turn into the valid-looking 1 if it
  // were cut to 32 bits. The 5000 brackets check that depth is limited before recursion can
  // exhaust the stack.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"steps": [{"wait": -1}]})", "steps[0]: \"wait\" must be a number"},
      {R"({"steps": [{"wait": 1}, {"jump": "x"}]})", "steps[1]: unknown step"},
      {R"({"steps": [{"press": 3}]})", "steps[0]: \"press\" must name an object"},
      {R"({"steps": [{"click": ["a"]}]})", "steps[0]: \"click\" must name an object"},
      {R"({"steps": [{"click": "a", "timeout": "x"}]})", "steps[0]: \"timeout\" must be"},
      {R"({"nosteps": 1})", "holds its \"steps\""},
      {R"({"steps": [)", "bad.json: line 1, column 12: broken JSON"},
      // What fuzzing and careless edits produce: each refused with its place, never an abort.
      {R"({"name": 5, "steps": []})", "bad.json: \"name\" must be a text"},
      {R"({"scene": 1e400, "steps": []})", "bad.json: line 1, column 11: a number out of range"},
      {R"({"scene": 4294967297, "steps": []})", "\"scene\" is a build index, found 4294967297"},
      {R"({"steps": [{"wait": 1e300}]})", "steps[0]: \"wait\" must be a number of seconds, 0 to"},
      {R"({"steps": [{"wait": NaN}]})", "line 1, column 21: \"NaN\" is not a number"},
      {R"({"steps": [{"press": "A", "offset": [1e300, 0, 0]}]})", "\"offset\" must be [x, y, z]"},
      {R"({"steps": [{"wait": 1, "tap": "A"}]})", "not both \"wait\" and \"tap\""},
      {R"({"steps": [{"hold": 1, "seconds": 2}]})", "\"seconds\" has no meaning in a \"hold\""},
      {R"({"steps": [{"wait": 1, "wait": 2}]})", "steps[0]: the key \"wait\" is given twice"},
      {R"({"steps": [{"release": 0}]})", "\"release\" is written true"},
      {R"({"steps": [], "step": []})", "unknown key \"step\""},
      {std::string(R"({"steps": )") + std::string(5000, '['), "nested deeper than 64 levels"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    // The printed text is cut to 80 characters because the nested track is over 5000 long.
    EXPECT_FALSE(engine::DemoTrack::Parse(text, "bad.json", &error).has_value())
        << text.substr(0, 80);
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

}  // namespace

// A held on-screen control: "press" on a UI object aims at its rect's centre (an offset in
// pixels), "hold" keeps it down, "release" lets go where it is.
TEST_F(DemoClickTest, PressHoldAndReleaseOnAUiObjectHoldTheControl) {
  _panel->SetActive(true);
  engine::DemoPlayer player(GetEngine(), Track(R"({"name": "h", "steps": [
      {"press": "Screens/Panel/Next", "offset": [20, -10, 0]}, {"hold": 0.5},
      {"release": true}]})"),
                            nullptr);
  Play(player);
  EXPECT_FALSE(player.Failed()) << player.Failure();
  // The press comes in frame 1, the hold of 0.5 s fills frames 2 to 31, and the release follows in
  // 32.
  EXPECT_EQ(_probe->Events, (std::vector<std::string>{"down@1", "up@32"}));
  // The centre of Next is (540, 760), and the offset of (20, -10) moves the aim to (560, 750).
  EXPECT_NEAR(_probe->LastPosition.x, 560, 0.5);
  EXPECT_NEAR(_probe->LastPosition.y, 750, 0.5);
  EXPECT_EQ(_clicks, 1) << "the release on the control clicks it, as a finger would";
}
