/*
 * Checks how AdsSystem hands a show to the installed provider and brings the result back to the
 * caller. The provider is static state that outlives a scene, so the fixture removes it before and
 * after each test. ScriptedAdsSystem installs a ScriptedProvider, which keeps the callbacks in
 * Pending until a test calls them by hand, while Results gathers what the callers were told.
 */
#include "template/ads/ads_system.h"

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "template/ads/fake_ads_provider.h"
#include "tests/support/engine_fixture.h"

namespace {

using framework::AdsSystem;
using framework::IAdsProvider;

// A network under the test's control: availability is a switch, and a show reports only when
// the test says so (as a real network does, frames later).
class ScriptedProvider final : public IAdsProvider {
 public:
  explicit ScriptedProvider(bool available) : _available(available) {}
  void Init() override { ++InitCalls; }
  bool IsAvailable() override { return _available; }
  // Returns without reporting. Callbacks stay in call order, so Pending[0] belongs to the first
  // show.
  void ShowAds(std::function<void(bool)> onFinish) override { Pending.push_back(onFinish); }

  int InitCalls = 0;
  std::vector<std::function<void(bool)>> Pending;

 private:
  bool _available;
};

// An ads system that installs a scripted network instead of the fake one.
class ScriptedAdsSystem : public AdsSystem {
 public:
  // Read when Init runs, so a test sets it before Create.
  static inline bool NextAvailable = true;
  static void Uninstall() { InstallProvider(nullptr); }

 protected:
  void Init() override { InstallProvider(std::make_unique<ScriptedProvider>(NextAvailable)); }
};

// Null when no provider is installed or when it is of another type.
ScriptedProvider* Scripted() { return dynamic_cast<ScriptedProvider*>(AdsSystem::Provider()); }

// Each test starts as the program does: no provider installed.
class AdsSystemTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ScriptedAdsSystem::Uninstall();
    ScriptedAdsSystem::NextAvailable = true;
  }
  void TearDown() override {
    ScriptedAdsSystem::Uninstall();
    EngineTest::TearDown();
  }

  template <class T = AdsSystem>
  T& Create() {
    return GetScene().CreateObject("Ads").AddComponent<T>();
  }

  std::vector<bool> Results;
  // The callback writes into this fixture, so it must not be called after the test has ended.
  std::function<void(bool)> Collect() {
    return [this](bool success) { Results.push_back(success); };
  }
};

TEST_F(AdsSystemTest, TheDefaultProviderShowsAtOnceAndReportsSuccessOncePerCall) {
  EXPECT_EQ(AdsSystem::Provider(), nullptr);
  AdsSystem& ads = Create();
  ASSERT_NE(dynamic_cast<framework::FakeAdsProvider*>(AdsSystem::Provider()), nullptr);
  EXPECT_TRUE(ads.IsAvailable());

  ads.ShowAds(Collect());
  // Checked before a frame is stepped, which proves the report is immediate. The three frames
  // after the second show then prove that no report is repeated.
  EXPECT_EQ(Results, std::vector<bool>{true}) << "reported inside the call";
  ads.ShowAds(Collect());
  StepFrames(3);
  EXPECT_EQ(Results, (std::vector<bool>{true, true}));
  ads.ShowAds(nullptr);  // no callback given: nothing to report to
}

TEST_F(AdsSystemTest, AnUnavailableProviderReportsFalseWithoutShowing) {
  ScriptedAdsSystem::NextAvailable = false;
  AdsSystem& ads = Create<ScriptedAdsSystem>();
  ASSERT_NE(Scripted(), nullptr);
  EXPECT_EQ(Scripted()->InitCalls, 1);
  EXPECT_FALSE(ads.IsAvailable());

  ads.ShowAds(Collect());
  EXPECT_EQ(Results, std::vector<bool>{false});
  EXPECT_TRUE(Scripted()->Pending.empty()) << "the provider was not asked to show";
}

TEST_F(AdsSystemTest, ALaterAdsSystemKeepsTheInstalledProvider) {
  Create<ScriptedAdsSystem>();
  IAdsProvider* installed = AdsSystem::Provider();

  GetEngine().NewScene("Next level");  // a later scene builds its own ads system
  AdsSystem& later = Create();
  EXPECT_EQ(AdsSystem::Provider(), installed);
  // Still 1: the later system neither replaced the provider nor started it again.
  EXPECT_EQ(Scripted()->InitCalls, 1);

  later.ShowAds(Collect());
  ASSERT_EQ(Scripted()->Pending.size(), 1u);
  // The show did take place, so this false is the provider's own result and not the answer for an
  // unavailable one.
  Scripted()->Pending[0](false);
  EXPECT_EQ(Results, std::vector<bool>{false});
}

TEST_F(AdsSystemTest, ALateReportReachesTheCallerOfThatShow) {
  AdsSystem& ads = Create<ScriptedAdsSystem>();
  std::vector<int> firstResults;
  ads.ShowAds([&firstResults](bool success) { firstResults.push_back(success ? 1 : 0); });
  ads.ShowAds(Collect());  // a newer show: the older routine has already ended
  StepFrames(2);
  ASSERT_EQ(Scripted()->Pending.size(), 2u);
  // Answered in reverse order on purpose: true must land in Results and false, stored as 0, in
  // firstResults, with no mixing.
  Scripted()->Pending[1](true);
  Scripted()->Pending[0](false);
  EXPECT_EQ(Results, std::vector<bool>{true});
  EXPECT_EQ(firstResults, std::vector<int>{0});
}

TEST_F(AdsSystemTest, AShowOnAnInactiveObjectReportsFalse) {
  AdsSystem& ads = Create();
  // The show cannot start on an inactive object, yet the caller must still get an answer and not
  // wait forever.
  ads.GetSceneObject().SetActive(false);
  ads.ShowAds(Collect());
  EXPECT_EQ(Results, std::vector<bool>{false});
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "not started"));
}

TEST_F(AdsSystemTest, WithoutAProviderNothingIsAvailable) {
  AdsSystem& ads = Create();
  // Removed after Create, because creating the system installs the default provider.
  ScriptedAdsSystem::Uninstall();
  EXPECT_FALSE(ads.IsAvailable());
  ads.ShowAds(Collect());
  EXPECT_EQ(Results, std::vector<bool>{false});
}

}  // namespace
