/*
 * Checks which scene a next-level or replay request loads, what it stores and what it reports.
 * Each test sets the build list, stores starting values where it needs them, enters a scene and
 * then sends requests. A next-level request goes for the larger of the stored scene and the active
 * index plus one; once that reaches the scene count, a random draw or the last scene takes over. A
 * replay follows the stored scene, held between level 1 and the last index, and leaves the level
 * number alone.
 */
#include "template/levels/scene_progression.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/sdk/sdk_recorder.h"
#include "progression_fixture.h"
#include "template/levels/random_range.h"

namespace {

using levels_test::ProgressionTest;

using SceneProgressionTest = ProgressionTest;

// The attempt is fixed at 1, so this line fits levels that are finished without a replay.
std::string Finish(int level) {
  return "Publisher.LevelComplete(level=" + std::to_string(level) +
         ", attempt=1, score=none, reward=none)";
}

// The example course of a build of five scenes (loader 0, levels 1 to 4) from a fresh install.
TEST_F(SceneProgressionTest, TheWorkedExampleOfFiveScenesFromAFreshInstall) {
  UseBuild(5);
  RunLoader();
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(Progression().TotalFinishedScenes(), 1);
  EXPECT_EQ(Stored("CurrentScene"), -999) << "a fresh install stores nothing yet";
  EXPECT_EQ(Progression().CurrentScene(), 1);

  // Levels 1 to 3: each next-level request reports the level, counts on and loads the next.
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    // With the recording emptied in each round, front() is the completion of the level just left;
    // the start of the next level is reported after it.
    engine::SdkRecorder::Clear();
    EXPECT_EQ(RequestNext(), level + 1);
    EXPECT_EQ(Reports().front(), Finish(level));
    EXPECT_EQ(Stored("TotalFinishedScenes"), level + 1);
    EXPECT_EQ(Stored("CurrentScene"), level + 1);
  }

  // The last scene: level 4 is reported, the level number becomes 5 and so does the stored
  // scene, and a scene among 2, 3 and 4 is drawn.
  engine::SdkRecorder::Clear();
  Draws = {3};
  EXPECT_EQ(RequestNext(), 3);
  EXPECT_EQ(Reports().front(), Finish(4));
  EXPECT_EQ(Stored("TotalFinishedScenes"), 5);
  EXPECT_EQ(Stored("CurrentScene"), 5);
  // The range is half-open: 2 leaves out the loader and level 1, and 5 is the scene count, so 2, 3
  // and 4 can come up.
  EXPECT_EQ(DrawRanges, (std::vector<std::pair<int, int>>{{2, 5}}));

  // A next-level request on 3 keeps the stored scene at 5 and draws again (3 may come again).
  Draws = {3};
  EXPECT_EQ(RequestNext(), 3);
  EXPECT_EQ(Stored("CurrentScene"), 5);
  EXPECT_EQ(Stored("TotalFinishedScenes"), 6);
  EXPECT_EQ(DrawRanges.size(), 2u);

  // A replay on 3 brings the stored scene back to 4 and loads 4, not the scene just played.
  EXPECT_EQ(RequestReplay(), 4);
  EXPECT_EQ(Stored("CurrentScene"), 4);
  EXPECT_EQ(Stored("TotalFinishedScenes"), 6) << "a replay leaves the level number";

  // A next-level request on 4 writes 5 again and draws.
  Draws = {2};
  EXPECT_EQ(RequestNext(), 2);
  EXPECT_EQ(Stored("CurrentScene"), 5);
  EXPECT_EQ(Stored("TotalFinishedScenes"), 7);
  EXPECT_EQ(DrawRanges, (std::vector<std::pair<int, int>>{{2, 5}, {2, 5}, {2, 5}}));
  // The whole course in order: loader, levels 1 to 4, the draws 3 and 3, the replay on 4 and the
  // draw 2. A scene that is loaded again is also built again.
  EXPECT_EQ(Built, (std::vector<int>{0, 1, 2, 3, 4, 3, 3, 4, 2}));
}

TEST_F(SceneProgressionTest, TheRandomPhaseNeverLoadsTheLoaderOrTheFirstLevel) {
  // This replaces the scripted source from SetUp, so Draws is not used here, and the seed makes
  // the sequence repeatable.
  framework::RandomRange::SetSource({});  // the default source, with a fixed seed
  framework::RandomRange::Seed(20240611u);
  UseBuild(5);
  // With 4 both stored and active, the first request already reaches 5, the scene count, so all
  // forty requests draw.
  Store("CurrentScene", 4);
  Enter(4);
  std::set<int> seen;
  for (int request = 0; request < 40; ++request) {
    const int loaded = RequestNext();
    ASSERT_GE(loaded, 2) << "request " << request;
    ASSERT_LE(loaded, 4) << "request " << request;
    seen.insert(loaded);
    ASSERT_EQ(Stored("CurrentScene"), 5);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}))
      << "every candidate comes up, the one just played included";
  // The level number starts at 1 and each of the 40 requests adds one.
  EXPECT_EQ(Stored("TotalFinishedScenes"), 41);
}

TEST_F(SceneProgressionTest, PastTheEndWithoutTheRandomPhaseTheLastSceneLoadsEveryTime) {
  UseBuild(5);
  Store("CurrentScene", 4);
  Enter(4);
  for (int request = 0; request < 3; ++request) {
    // The stored scene still moves to 5, one past the end, but the load falls back to index 4
    // without asking for a random number.
    EXPECT_EQ(RequestNext(/*isFinalRandom=*/false), 4);
    EXPECT_EQ(Stored("CurrentScene"), 5);
  }
  EXPECT_TRUE(DrawRanges.empty());
}

TEST_F(SceneProgressionTest, ARequestFromASceneAheadOfTheStoredValueGoesOnFromTheActiveScene) {
  UseBuild(6);
  Store("CurrentScene", 1);
  Enter(3);
  // The active index plus one is 4, which beats the stored 1.
  EXPECT_EQ(RequestNext(), 4);
  EXPECT_EQ(Stored("CurrentScene"), 4);
}

TEST_F(SceneProgressionTest, AStoredValueAheadOfTheActiveSceneStays) {
  UseBuild(6);
  Store("CurrentScene", 4);
  Enter(1);
  // The active index plus one is 2, so the stored 4 wins and the levels between are skipped.
  EXPECT_EQ(RequestNext(), 4);
  EXPECT_EQ(Stored("CurrentScene"), 4);
}

// Builds of fewer than three scenes have no candidate for the draw: the last scene loads.
TEST_F(SceneProgressionTest, ABuildTooSmallToDrawFromLoadsItsLastScene) {
  const struct {
    int SceneCount;
    int From;
    int Expected;
  } cases[] = {{2, 1, 1}, {1, 0, 0}, {3, 2, 2}};
  // With two scenes, a request from scene 1 reaches 2, the scene count, and index 1 loads again.
  // Three scenes are the smallest build with a candidate, index 2, so that case alone draws.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.SceneCount);
    // Preferences outlive a change of build list, so a scene stored by one case would steer the
    // next one.
    GetEngine().GetPreferences().DeleteAll();
    Draws = {2, 2};
    DrawRanges.clear();
    UseBuild(c.SceneCount);
    Enter(c.From);
    EXPECT_EQ(RequestNext(), c.Expected);
    EXPECT_EQ(RequestNext(), c.Expected) << "and again in the random phase";
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(DrawRanges.empty(), c.SceneCount < 3);
  }
}

TEST_F(SceneProgressionTest, TheLevelNumberGrowsWithEveryRequestAndNotWithAReplay) {
  UseBuild(4);
  Enter(1);
  const std::vector<std::pair<bool, int>> course = {{true, 2},  {false, 2}, {true, 3}, {true, 4},
                                                    {false, 4}, {true, 5},  {true, 6}};
  for (const auto& [next, expected] : course) {
    if (next) {
      // The first two next-level requests load 2 and 3 without a draw; later ones start at the end
      // of the build and use the value. Assigning the script anew keeps unused values from piling
      // up.
      Draws = {2};
      RequestNext();
    } else {
      RequestReplay();
    }
    EXPECT_EQ(Progression().TotalFinishedScenes(), expected);
  }
}

TEST_F(SceneProgressionTest, EveryLevelSceneReportsItsStartWithTheLevelNumber) {
  UseBuild(4);
  Enter(1);
  RequestNext();
  RequestReplay();
  // The replay sends a restart, a design event and a fail before the scene starts again, and that
  // start counts as attempt 2 of the same level number.
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Publisher.LevelStart(level=1, attempt=1, score=none)",
                           "GameAnalytics.AddProgressionEvent(status=start, progression01=0001)",
                           Finish(1),
                           "GameAnalytics.AddProgressionEvent(status=complete, progression01=0001)",
                           "Publisher.LevelStart(level=2, attempt=1, score=none)",
                           "GameAnalytics.AddProgressionEvent(status=start, progression01=0002)",
                           "Publisher.LevelRestart(level=2, attempt=1, score=none)",
                           "GameAnalytics.AddDesignEvent(eventId=Restart_0002)",
                           "GameAnalytics.AddProgressionEvent(status=fail, progression01=0002)",
                           "Publisher.LevelStart(level=2, attempt=2, score=none)",
                           "GameAnalytics.AddProgressionEvent(status=start, progression01=0002)",
                       }));
}

TEST_F(SceneProgressionTest, AReplayAfterALossReportsNothingButStillLoads) {
  UseBuild(4);
  Enter(2);
  Analytics().LevelFail(1);
  engine::SdkRecorder::Clear();
  // Called directly instead of through RequestReplay, so that the reports can be checked before
  // the reloaded scene adds its own start.
  Progression().ReloadScene();
  EXPECT_TRUE(Reports().empty()) << "the fail was the scene's one transition";
  StepFrames(2);
  EXPECT_EQ(Built.back(), 1) << "the stored level, not the active scene";
}

TEST_F(SceneProgressionTest, AReplayBringsAStoredValueBelowTheFirstLevelUpToIt) {
  UseBuild(4);
  for (const int stored : {0, -5}) {
    SCOPED_TRACE(stored);
    // The previous round ends on scene 1, so each round enters scene 2 again. The value is stored
    // after that, so it is what the replay reads.
    Enter(2);
    Store("CurrentScene", stored);
    EXPECT_EQ(RequestReplay(), 1);
    EXPECT_EQ(Stored("CurrentScene"), 1);
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(SceneProgressionTest, ALevelNumberAtTheTopOfTheRangeDoesNotOverflow) {
  UseBuild(4);
  // This is the largest 32-bit signed value; one more would wrap to a negative level number, so
  // the count has to stay where it is.
  Store("TotalFinishedScenes", 2147483647);
  Enter(1);
  RequestNext();
  EXPECT_EQ(Stored("TotalFinishedScenes"), 2147483647);
}

TEST_F(SceneProgressionTest, WithoutAnAnalyticsHandlerTheRequestsStillLoadAndTheGapIsLogged) {
  WithAnalytics = false;
  UseBuild(4);
  Enter(1);
  // The error is already there after the first frame, before any request is made.
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no AnalyticsHandler"));
  EXPECT_EQ(RequestNext(), 2);
  EXPECT_EQ(RequestReplay(), 2);
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
