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
    EXPECT_EQ(app::LimitsBroken(f, app::MotionLimits{}), "") << app::MotionLine(f);
  }
}

}  // namespace
