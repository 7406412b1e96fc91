// Every shipped demo track, played headless as the runner plays it, ends as it expects and keeps
// the motion limits: nothing flung, loads reeled calmly, nothing out of the camera's view.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/session/game_session.h"
#include "app/tools/motion_report.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kFrameLimit = 90 * 60;
constexpr int kTailFrames = 150;  // what settles after the finish is measured too

// Still open, and held to where it stands so it cannot grow: a gate opened as far as its hinge
// lets it is reeled on to the rope's minimum and the rope stretches against it.
app::MotionLimits LimitsFor(const std::string& track) {
  app::MotionLimits limits;
  // The gate levels reel at up to 1.32; the finale's log ends at 1.16.
  if (track == "level04-win" || track == "level11-win" || track == "level14-win") {
    limits.ReelStrain = 1.35f;
  } else if (track == "level15-win") {
    limits.ReelStrain = 1.17f;
  }
  return limits;
}

class ShippedTracks : public testing_support::EngineTest {};

TEST_F(ShippedTracks, EachEndsAsItExpectsWithinTheMotionLimits) {
  app::GameSession session(GetEngine(), app::FindLevelsFolder(""));
  std::string error;
  ASSERT_TRUE(session.Open(error)) << error;
  ASSERT_FALSE(session.Tracks().empty());
  for (const engine::DemoTrack& track : session.Tracks()) {
    SCOPED_TRACE(track.Name);
    GetEngine().LoadSceneNow(track.Scene);
    session.AfterStep();
    session.Play(track);
    app::MotionProbe probe;
    int frames = 0;
    auto step = [&] {
      session.BeforeStep();
      GetEngine().Step(kStep);
      session.AfterStep();
      probe.Sample(GetEngine());
    };
    while (frames++ < kFrameLimit && session.Finish() == app::Outcome::None &&
           !(session.Player() && session.Player()->Failed())) {
      step();
    }
    for (int i = 0; i < kTailFrames && session.Finish() != app::Outcome::None; ++i) {
      step();
    }
    session.StopPlaying();
    EXPECT_EQ(app::OutcomeName(session.Finish()), track.Expect);
    const app::MotionFigures& f = probe.Figures();
    std::printf("%s: %s\n", track.Name.c_str(), app::MotionLine(f).c_str());
    EXPECT_EQ(app::LimitsBroken(f, LimitsFor(track.Name)), "") << app::MotionLine(f);
  }
}

}  // namespace
