#include "platform/demo/demo_player.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "support/engine_fixture.h"

namespace {

// Records what the pointer did each frame.
class PointerProbe : public engine::Component {
 public:
  std::vector<std::string> Events;
  engine::Vector3 LastPosition;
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
    return t.value_or(engine::DemoTrack{});
  }
  int Play(engine::DemoPlayer& player, int maxFrames = 600) {
    int frames = 0;
    while (frames < maxFrames && player.QueueFrame()) {
      GetEngine().Step(1.0f / 60.0f);
      ++frames;
    }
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
  for (int i = 0; i < 10; ++i) {
    ok.QueueFrame();
    GetEngine().Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(_probe->Events.empty());
  flag = true;
  Play(ok);
  EXPECT_FALSE(ok.Failed());
  EXPECT_EQ(_probe->Events.size(), 1u);

  engine::DemoPlayer late(
      GetEngine(), Track(R"({"name": "late", "steps": [{"waitFor": "never", "timeout": 0.5}]})"),
      [](const std::string&) { return false; });
  EXPECT_LE(Play(late), 31);
  EXPECT_TRUE(late.Failed());
  EXPECT_NE(late.Failure().find("\"never\" did not happen"), std::string::npos);

  engine::DemoPlayer missing(GetEngine(), Track(R"({"name": "m", "steps": [{"press": "Nope"}]})"),
                             nullptr);
  Play(missing);
  EXPECT_NE(missing.Failure().find("no object \"Nope\""), std::string::npos);
}

TEST(DemoTrack, MalformedTracksNameTheStep) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"steps": [{"wait": -1}]})", "steps[0]: \"wait\" must be a number"},
      {R"({"steps": [{"wait": 1}, {"jump": "x"}]})", "steps[1]: unknown step"},
      {R"({"steps": [{"press": 3}]})", "steps[0]: \"press\" must name an object"},
      {R"({"nosteps": 1})", "holds its \"steps\""},
      {R"({"steps": [)", "broken JSON"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(engine::DemoTrack::Parse(text, "bad.json", &error).has_value()) << text;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

}  // namespace
