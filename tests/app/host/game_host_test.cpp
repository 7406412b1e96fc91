// The game host as every front end drives it: a demo plays the build's tracks through the
// finish screens at the fixed step whatever time the shell measured between frames (a browser's
// frames come late or early), and plain play takes the shell's time.
#include "app/host/game_host.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace {

class Host : public ::testing::Test {
 protected:
  engine::EngineOptions Scratch() {
    engine::EngineOptions o;
    o.PreferencesFile = _dir.Path() / "preferences.txt";
    return o;
  }
  testing_support::TempDir _dir;
};

TEST_F(Host, ADemoPlaysTheLevelsTracksThroughItsScreensAtTheFixedStep) {
  app::GameHost host(Scratch());
  std::vector<std::string> course;
  host.OnCourse = [&](const std::string& line) { course.push_back(line); };
  app::HostOptions options;
  options.Levels = app::FindLevelsFolder("");
  std::string error;
  std::optional<engine::DemoTrack> shipped =
      engine::DemoTrack::Load((options.Levels / "demos" / "tear-lose-tear.json").string(), &error);
  ASSERT_TRUE(shipped) << error;
  options.Demo = true;
  options.Level = shipped->Scene;
  ASSERT_TRUE(host.Init(options, error)) << error;
  const engine::DemoTrack* lose = host.Session().FindTrack(shipped->Name);
  ASSERT_NE(lose, nullptr);
  ASSERT_TRUE(host.Start());
  ASSERT_NE(host.Flow(), nullptr);
  const double start = host.Engine().GetTime().Now();
  int frames = 0;
  while (host.Flow()->Results().size() < 2 && !host.Flow()->Done() && frames < 60 * 120) {
    host.Frame(0.25f);  // a slow shell
    ++frames;
  }
  EXPECT_NEAR(host.Engine().GetTime().Now() - start, frames * app::kFixedStep, 1e-3);
  ASSERT_EQ(host.Flow()->Results().size(), 2u);
  EXPECT_EQ(host.Flow()->Results()[0].Name, lose->Name);
  EXPECT_EQ(host.Flow()->Results()[1].Name, host.Session().WinningTrack(lose->Scene)->Name);
  for (const app::TrackResult& r : host.Flow()->Results()) {
    EXPECT_TRUE(r.Why.empty()) << r.Name << ": " << r.Why;
  }
  std::string ok;
  EXPECT_TRUE(host.Shutdown(ok)) << ok;
}

TEST_F(Host, PlainPlayTakesTheShellsTime) {
  app::GameHost host(Scratch());
  app::HostOptions options;
  options.Levels = app::FindLevelsFolder("");
  std::string error;
  ASSERT_TRUE(host.Init(options, error)) << error;
  ASSERT_TRUE(host.Start());
  EXPECT_EQ(host.Flow(), nullptr);
  host.Frame(0.05f);
  EXPECT_NEAR(host.Engine().GetTime().DeltaTime(), 0.05f, 1e-6);
  EXPECT_FALSE(host.StepsFixed());
}

}  // namespace
