// The shipped build as a player meets it: the first levels are quick to win, and no level is won
// by starting it and doing nothing.
#include <string>

#include <gtest/gtest.h>

#include "app/session/game_session.h"
#include "levels_copy.h"

namespace {

class ShippedLevels : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    session = std::make_unique<app::GameSession>(GetEngine(), app_testing::ShippedLevels());
    std::string error;
    ASSERT_TRUE(session->Open(error)) << error;
  }

  // Plays `track` in its scene until the level finishes or `seconds` of game time have passed.
  void Play(const engine::DemoTrack& track, float seconds) {
    ASSERT_TRUE(GetEngine().LoadSceneNow(track.Scene));
    session->AfterStep();
    session->Play(track);
    for (int frame = 0;
         frame < static_cast<int>(seconds * 60) && session->Finish() == app::Outcome::None;
         ++frame) {
      session->BeforeStep();
      GetEngine().Step(1.0f / 60.0f);
      session->AfterStep();
    }
  }

  std::unique_ptr<app::GameSession> session;
};

TEST_F(ShippedLevels, TheBuildHoldsFifteenLevelsAfterTheLoader) {
  EXPECT_GE(session->Build().size(), 16u);
  for (std::size_t i = 1; i < session->Build().size(); ++i) {
    EXPECT_NE(session->WinningTrack(static_cast<int>(i)), nullptr)
        << "scene " << i << " has no winning track";
  }
}

TEST_F(ShippedLevels, TheFirstThreeAreWonInUnderThirtySeconds) {
  for (int scene = 1; scene <= 3; ++scene) {
    const engine::DemoTrack* track = session->WinningTrack(scene);
    ASSERT_NE(track, nullptr) << "scene " << scene;
    Play(*track, 30.0f);
    EXPECT_EQ(session->Finish(), app::Outcome::Win) << track->Name;
    EXPECT_LT(session->SceneTime(), 30.0f) << track->Name;
  }
}

TEST_F(ShippedLevels, NoLevelIsWonByStartingItAndWaiting) {
  for (int scene = 1; scene < static_cast<int>(session->Build().size()); ++scene) {
    engine::DemoTrack idle;
    idle.Name = "idle";
    idle.Scene = scene;
    idle.Steps.resize(3);
    idle.Steps[0].Seconds = 0.5f;                          // wait
    idle.Steps[1].StepKind = engine::DemoStep::Kind::Tap;  // start the level
    idle.Steps[2].Seconds = 30.0f;                         // and wait
    Play(idle, 31.0f);
    EXPECT_NE(session->Finish(), app::Outcome::Win) << "scene " << scene;
  }
}

}  // namespace
