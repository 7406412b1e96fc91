/*
 * Checks what AnalyticsHandler sends to its two providers and when it holds a report back. Tests
 * make a handler in a scene, call its report methods and compare the recorded SDK lines in order.
 * Finish, fail and restart share one sent flag per handler, so the first of them uses it up, while
 * level starts are not held back. The attempt number is kept in the preferences and so can carry
 * over from one scene to the next.
 */
#include "template/analytics/analytics_handler.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "template/analytics/analytics_sdk_provider.h"
#include "template/analytics/zelvan_studio_provider_v3.h"

namespace {

using analytics_test::AnalyticsTest;
using analytics_test::Reports;
using framework::AnalyticsHandler;
using Step = std::function<void(AnalyticsHandler&)>;

using AnalyticsHandlerTest = AnalyticsTest;

TEST_F(AnalyticsHandlerTest, CreationInstallsThePublisherThenTheGameAnalyticsProvider) {
  AnalyticsHandler& handler = NewSceneWithHandler();
  // Stops the test on a wrong size, since the next checks index the array. The order matters
  // because reports go out in it.
  ASSERT_EQ(handler.Providers().size(), 2u);
  EXPECT_NE(dynamic_cast<framework::ZelvanStudioProviderV3*>(handler.Providers()[0].get()),
            nullptr);
  EXPECT_NE(dynamic_cast<framework::AnalyticsSdkProvider*>(handler.Providers()[1].get()), nullptr);
  EXPECT_FALSE(handler.WasSentTransition());
}

TEST_F(AnalyticsHandlerTest, EachReportReachesEveryProviderInArrayOrder) {
  AnalyticsHandler& handler = NewSceneWithHandler();
  handler.LevelStart(3);
  handler.LevelFinish(3);
  // The publisher gets the plain number and game analytics the same number padded to four digits,
  // so 3 becomes 0003. Each report yields the publisher's line first.
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Publisher.LevelStart(level=3, attempt=1, score=none)",
                           "GameAnalytics.AddProgressionEvent(status=start, progression01=0003)",
                           "Publisher.LevelComplete(level=3, attempt=1, score=none, reward=none)",
                           "GameAnalytics.AddProgressionEvent(status=complete, progression01=0003)",
                       }));
}

// Steps run in turn on one handler, and Expected is everything recorded over the whole course.
struct CourseCase {
  const char* Course;
  std::vector<Step> Steps;
  std::vector<std::string> Expected;
};

const std::string kStart = "Publisher.LevelStart(level=2, attempt=1, score=none)";
const std::string kStartGa = "GameAnalytics.AddProgressionEvent(status=start, progression01=0002)";
const std::string kFinish = "Publisher.LevelComplete(level=2, attempt=1, score=none, reward=none)";
const std::string kFinishGa =
    "GameAnalytics.AddProgressionEvent(status=complete, progression01=0002)";
const std::string kFail = "Publisher.LevelFail(level=2, attempt=1, score=none)";
const std::string kFailGa = "GameAnalytics.AddProgressionEvent(status=fail, progression01=0002)";
const std::string kRestart = "Publisher.LevelRestart(level=2, attempt=1, score=none)";
// A restart gives game analytics two lines, this design event and then kFailGa, because the level
// run it breaks off is closed as failed.
const std::string kRestartDesign = "GameAnalytics.AddDesignEvent(eventId=Restart_0002)";

void Start(AnalyticsHandler& h) { h.LevelStart(2); }
void Finish(AnalyticsHandler& h) { h.LevelFinish(2); }
void Fail(AnalyticsHandler& h) { h.LevelFail(2); }
void Replay(AnalyticsHandler& h) { h.Restart(2); }

// In the last case Start gives two lines and Replay three; Finish and Fail then add nothing, so
// five remain.
TEST_F(AnalyticsHandlerTest, OnlyTheFirstFinishFailOrRestartOfASceneGoesOut) {
  const std::vector<CourseCase> cases = {
      {"win, next level", {Start, Finish}, {kStart, kStartGa, kFinish, kFinishGa}},
      {"loss, replay", {Start, Fail, Replay}, {kStart, kStartGa, kFail, kFailGa}},
      {"replay before the end",
       {Start, Replay},
       {kStart, kStartGa, kRestart, kRestartDesign, kFailGa}},
      {"win, next level pressed twice",
       {Start, Finish, Finish},
       {kStart, kStartGa, kFinish, kFinishGa}},
      {"finish after a restart",
       {Start, Replay, Finish, Fail},
       {kStart, kStartGa, kRestart, kRestartDesign, kFailGa}},
  };
  for (const CourseCase& c : cases) {
    SCOPED_TRACE(c.Course);
    // An attempt count left by the case before could change the attempt=1 in the expected lines.
    GetEngine().GetPreferences().DeleteAll();
    engine::SdkRecorder::Clear();
    AnalyticsHandler& handler = NewSceneWithHandler();
    for (const Step& step : c.Steps) {
      step(handler);
    }
    // The recording was cleared before the handler was made, so it may hold the game-analytics
    // start call, which Reports leaves out.
    EXPECT_EQ(Reports(), c.Expected);
    EXPECT_TRUE(handler.WasSentTransition());
  }
}

TEST_F(AnalyticsHandlerTest, LevelStartsGoOutEvenAfterATransition) {
  AnalyticsHandler& handler = NewSceneWithHandler();
  // Uses up the scene's one transition without a start before it; clearing the recorder then
  // leaves the start as the sole report to compare.
  handler.LevelFail(4);
  engine::SdkRecorder::Clear();
  handler.LevelStart(4);
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Publisher.LevelStart(level=4, attempt=1, score=none)",
                           "GameAnalytics.AddProgressionEvent(status=start, progression01=0004)",
                       }));
}

TEST_F(AnalyticsHandlerTest, EveryNewSceneMayReportOneTransitionAgain) {
  // The first handler is not kept, because making the next scene replaces the one it lives in.
  NewSceneWithHandler().LevelFail(2);
  AnalyticsHandler& next = NewSceneWithHandler();
  EXPECT_FALSE(next.WasSentTransition());
  engine::SdkRecorder::Clear();
  next.Restart(2);
  // The attempt is 0 because no level start was reported in either scene, so nothing has been
  // counted yet.
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "Publisher.LevelRestart(level=2, attempt=0, score=none)",
                           "GameAnalytics.AddDesignEvent(eventId=Restart_0002)",
                           "GameAnalytics.AddProgressionEvent(status=fail, progression01=0002)",
                       }));
}

TEST_F(AnalyticsHandlerTest, ACustomEventReachesNoProvider) {
  AnalyticsHandler& handler = NewSceneWithHandler();
  // Cleared after creation, because the check below reads all the lines, the game-analytics start
  // call included.
  engine::SdkRecorder::Clear();
  handler.CustomEvent("shop_opened");
  EXPECT_TRUE(engine::SdkRecorder::Lines().empty());
  EXPECT_FALSE(handler.WasSentTransition()) << "a custom event is no transition";
}

TEST_F(AnalyticsHandlerTest, AHandlerNotYetCreatedByItsSceneReportsNothingAndDoesNotFail) {
  engine::SceneObject& sleeping = GetScene().CreateObject("System");
  // Must come before AddComponent: on an active object the creation callback would run at once and
  // build the providers.
  sleeping.SetActive(false);
  AnalyticsHandler& handler = sleeping.AddComponent<AnalyticsHandler>();
  // With no providers to pass them to, these calls do nothing visible, and they are not sent later
  // when the object wakes.
  handler.LevelStart(1);
  handler.LevelFinish(1);
  EXPECT_TRUE(handler.Providers().empty());
  EXPECT_TRUE(engine::SdkRecorder::Lines().empty());

  sleeping.SetActive(true);  // its creation callback builds the providers now
  EXPECT_EQ(handler.Providers().size(), 2u);
  EXPECT_FALSE(handler.WasSentTransition()) << "creation starts the scene's count afresh";
}

}  // namespace
