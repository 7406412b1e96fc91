/*
 * Checks when scenes are swapped and which web addresses the application agrees to open. A builder
 * installed by the fixture fills each scene with one marker component, and the markers append
 * their awakening and destruction to a shared list. Comparing that list shows the order of events
 * across a load, including loads that are refused or fail halfway.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

// Kept outside the markers because they die with their scene, while the record has to span both
// scenes. It therefore has to be cleared for each test.
std::vector<std::string> events;

class Marker : public engine::Component {
 public:
  std::string Tag;
  void Awake() override { events.push_back("awake " + GetSceneObject().Name()); }
  void OnDestroy() override { events.push_back("destroy " + GetSceneObject().Name()); }
  void Update() override {
    if (RequestLoad >= 0) {
      engine::Engine::Current().LoadScene(RequestLoad);
      // Written after the LoadScene call, so its place before "destroy" in the list proves that
      // the call only queues the load.
      events.push_back("requested");
      RequestLoad = -1;
    }
  }
  int RequestLoad = -1;
};

class Scenes : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events.clear();
    GetEngine().SetBuildList({{"Loader", ""}, {"Level1", ""}});
    GetEngine().SetSceneBuilder([](engine::Scene& scene, const engine::BuildEntry& entry) {
      scene.CreateObject(entry.Name + "-root").AddComponent<Marker>();
      return true;
    });
  }
};

TEST_F(Scenes, LoadHappensAtTheEndOfTheFrameAndDestroysTheOldScene) {
  ASSERT_TRUE(GetEngine().LoadSceneNow(0));
  EXPECT_EQ(GetScene().BuildIndex(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"awake Loader-root"}));
  GetScene().Roots()[0]->GetComponent<Marker>()->RequestLoad = 1;
  GetEngine().Step(1.0f / 60);
  EXPECT_EQ(events, (std::vector<std::string>{"awake Loader-root", "requested",
                                              "destroy Loader-root", "awake Level1-root"}));
  EXPECT_EQ(GetScene().BuildIndex(), 1);
  EXPECT_EQ(GetScene().Name(), "Level1");
}

TEST_F(Scenes, IndexOutsideTheBuildIsRefused) {
  // The build list has two entries, so 0 and 1 are valid and 2 is the first index past the end.
  GetEngine().LoadScene(2);
  GetEngine().LoadScene(-1);
  EXPECT_FALSE(GetEngine().PendingSceneLoad().has_value());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2u);
}

TEST_F(Scenes, FailingBuilderLeavesNothingHalfLoaded) {
  GetEngine().SetSceneBuilder([](engine::Scene& scene, const engine::BuildEntry&) {
    scene.CreateObject("partial").AddComponent<Marker>();
    return false;
  });
  GetEngine().LoadSceneNow(1);
  EXPECT_TRUE(GetScene().Roots().empty());
  EXPECT_TRUE(events.empty()) << "nothing of the failed scene woke up";
}

TEST(Application, OpensOnlyWebAddressesAsOneArgument) {
  engine::Log::SetEcho(false);
  engine::Application app;
  std::vector<std::string> opened;
  app.SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  EXPECT_TRUE(app.OpenURL("https://example.org/privacy"));
  // The scheme is matched without regard to case, and the address reaches the opener unchanged.
  EXPECT_TRUE(app.OpenURL("HTTP://example.org"));
  // Refused in turn: two schemes that are not web addresses, a space, a line break, and an address
  // without a host.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b",
                          "https://x\n; rm -rf /", "http://"}) {
    EXPECT_FALSE(app.OpenURL(bad)) << bad;
  }
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org"}));
}

}  // namespace
