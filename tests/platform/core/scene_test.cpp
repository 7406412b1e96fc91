#include <string>
#include <thread>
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

// What a scene's components saw of the pointer: presses, held frames and releases.
class PointerProbe : public engine::Component {
 public:
  int Downs = 0, Held = 0, Ups = 0;
  bool LoadOnPress = false;

 protected:
  void Update() override {
    const engine::Input& input = GetScene().GetEngine().GetInput();
    Downs += input.GetPointerDown() ? 1 : 0;
    Held += input.GetPointer() ? 1 : 0;
    Ups += input.GetPointerUp() ? 1 : 0;
    if (LoadOnPress && input.GetPointerDown()) {
      GetScene().GetEngine().LoadScene(1);
    }
  }
};

TEST_F(Scenes, APressThatBeganInOneSceneNeverReachesTheNext) {
  GetEngine().SetSceneBuilder([](engine::Scene& scene, const engine::BuildEntry&) {
    scene.CreateObject("probe").AddComponent<PointerProbe>();
    return true;
  });
  ASSERT_TRUE(GetEngine().LoadSceneNow(0));
  GetScene().Roots()[0]->GetComponent<PointerProbe>()->LoadOnPress = true;
  engine::Input& input = GetEngine().GetInput();
  input.QueuePointerDown({540, 960});
  GetEngine().Step(1.0f / 60);
  ASSERT_EQ(GetScene().BuildIndex(), 1);
  auto* next = GetScene().Roots()[0]->GetComponent<PointerProbe>();
  GetEngine().Step(1.0f / 60);  // the finger still down
  input.QueuePointerUp({540, 960});
  GetEngine().Step(1.0f / 60);
  EXPECT_EQ(next->Downs, 0);
  EXPECT_EQ(next->Held, 0) << "the old scene's finger is not held in the new one";
  EXPECT_EQ(next->Ups, 0) << "its release is no tap on the new scene";

  input.QueuePointerDown({540, 960});  // a press of the new scene's own goes through whole
  GetEngine().Step(1.0f / 60);
  input.QueuePointerUp({540, 960});
  GetEngine().Step(1.0f / 60);
  EXPECT_EQ(next->Downs, 1);
  EXPECT_EQ(next->Held, 1);
  EXPECT_EQ(next->Ups, 1);
}

TEST_F(Scenes, PointerEventsQueuedBeforeALoadAreDropped) {
  ASSERT_TRUE(GetEngine().LoadSceneNow(0));
  GetEngine().GetInput().QueuePointerDown({1, 1});
  GetEngine().GetInput().QueuePointerUp({1, 1});
  ASSERT_TRUE(GetEngine().LoadSceneNow(1));
  GetEngine().Step(1.0f / 60);
  EXPECT_FALSE(GetEngine().GetInput().GetPointerDown());
  EXPECT_FALSE(GetEngine().GetInput().GetPointerUp());
}

TEST(EngineConcurrency, EachThreadHasItsOwnCurrentEngine) {
  testing_support::TempDir dir;
  engine::EngineOptions here;
  here.PreferencesFile = dir.Path() / "here.txt";
  engine::Engine mine(here);
  bool noneAtFirst = false, ownThere = false, noneAfter = false;
  std::thread worker([&] {
    noneAtFirst = !engine::Engine::HasCurrent();
    {
      engine::EngineOptions there;
      there.PreferencesFile = dir.Path() / "there.txt";
      engine::Engine theirs(there);
      ownThere = &engine::Engine::Current() == &theirs;
    }
    noneAfter = !engine::Engine::HasCurrent();
  });
  worker.join();
  EXPECT_TRUE(noneAtFirst) << "another thread's engine is not current here";
  EXPECT_TRUE(ownThere);
  EXPECT_TRUE(noneAfter);
  EXPECT_EQ(&engine::Engine::Current(), &mine) << "a worker's engine left this thread's alone";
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
