// The flow judges a track by all of its steps: those after the finish run and can fail it, a
// track may press a control as often as it says, and a track that goes on through a finish
// screen's control itself hands the flow its next scene.
#include "app/session/level_flow.h"

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "template/ui/level_text.h"
#include "track_fixture.h"

namespace session_test {
namespace {

using engine::DemoStep;

DemoStep WaitFor(const std::string& condition, float seconds) {
  DemoStep s;
  s.StepKind = DemoStep::Kind::WaitFor;
  s.Condition = condition;
  s.Seconds = seconds;
  return s;
}

DemoStep Click(const std::string& path) {
  DemoStep s;
  s.StepKind = DemoStep::Kind::Click;
  s.Target = path;
  s.Seconds = 1;
  return s;
}

class Flow : public TrackTest {
 protected:
  // A shipped track under another name, for changing.
  engine::DemoTrack Copy(const std::string& name) {
    const engine::DemoTrack* shipped = Session().FindTrack(name);
    EXPECT_NE(shipped, nullptr) << name;
    engine::DemoTrack copy = shipped ? *shipped : engine::DemoTrack{};
    copy.Name = name + "-changed";
    return copy;
  }

  // Plays `plan` from its first track's level, as the runner does, until the flow is over;
  // each track's result.
  std::vector<std::string> Play(const std::vector<const engine::DemoTrack*>& plan) {
    app::LevelFlow flow(Session(), plan, 60 * 60);
    Session().OpenScene(plan.front()->Scene);
    Session().AfterStep();
    flow.AfterStep();
    for (int frame = 0; frame < 60 * 120 && !flow.Done(); ++frame) {
      Session().BeforeStep();
      GetEngine().Step(kStep);
      Session().AfterStep();
      flow.AfterStep();
    }
    EXPECT_TRUE(flow.Done());
    std::vector<std::string> results;
    for (const app::TrackResult& r : flow.Results()) {
      results.push_back(r.Name + ": " + (r.Why.empty() ? "ok" : r.Why));
    }
    return results;
  }
};

TEST_F(Flow, AStepAfterTheFinishThatNeverHappensFailsTheTrack) {
  engine::DemoTrack track = Copy("first-catch-win");
  track.Steps.push_back(WaitFor("shown:No/Such/Object", 1));
  const std::vector<std::string> results = Play({&track});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_NE(results[0].find("No/Such/Object"), std::string::npos) << results[0];
}

TEST_F(Flow, StepsAfterTheFinishThatHappenPassAndATrackMayPressOnItself) {
  engine::DemoTrack first = Copy("first-catch-win");
  first.Steps.push_back(WaitFor("screen:win", 5));
  first.Steps.push_back(Click("FinishScreens/Win/Panel/Card/Next"));
  const engine::DemoTrack* second = Session().WinningTrack(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Play({&first, second}),
            (std::vector<std::string>{"first-catch-win-changed: ok", second->Name + ": ok"}));
}

// Open, close, open again: every click of the track reaches the control.
TEST_F(Flow, ATrackPressesAControlAsOftenAsItSays) {
  engine::DemoTrack track = Copy("two-ropes-win_settings");
  std::size_t open = 0;
  while (open < track.Steps.size() && track.Steps[open].Target != "Settings/Open") {
    ++open;
  }
  ASSERT_LT(open, track.Steps.size());
  track.Steps.insert(track.Steps.begin() + static_cast<std::ptrdiff_t>(open) + 1,
                     {WaitFor("shown:Settings/Panel", 0.1f), Click("Settings/Open"),
                      WaitFor("hidden:Settings/Panel", 0.1f), Click("Settings/Open")});
  EXPECT_EQ(Play({&track}), (std::vector<std::string>{"two-ropes-win_settings-changed: ok"}));
}

// A level opened by number (--level N, ?level=N, --track) plays as the stored level: its HUD
// number, the course's level, and the replay after a loss all name it, not the first level.
TEST_F(Flow, ALevelOpenedByNumberPlaysAsTheStoredLevel) {
  const engine::DemoTrack* lose = Session().FindTrack("tear-lose-tear");
  ASSERT_NE(lose, nullptr);
  const engine::DemoTrack* win = Session().WinningTrack(lose->Scene);
  ASSERT_NE(win, nullptr);
  auto hud = [&] {
    GetEngine().Step(kStep);  // the HUD fills in on the scene's first frame
    auto* level = GetScene().FindObjectOfType<framework::LevelText>();
    auto* text = level ? level->GetSceneObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "no HUD";
  };
  ASSERT_TRUE(Session().OpenScene(lose->Scene));
  EXPECT_EQ(hud(), "LEVEL " + std::to_string(lose->Scene));

  std::vector<std::string> starts;
  Session().OnCourse = [&](const std::string& line) {
    if (line.rfind("scene ", 0) == 0 && line.find(" starts") != std::string::npos) {
      starts.push_back(line);
    }
  };
  EXPECT_EQ(Play({lose, win}), (std::vector<std::string>{lose->Name + ": ok", win->Name + ": ok"}))
      << "the replay after the loss reloads the level";
  ASSERT_EQ(starts.size(), 3u) << "the level, its replay, the next level";
  for (int i = 0; i < 3; ++i) {
    const int number = lose->Scene + (i == 2 ? 1 : 0);
    EXPECT_NE(starts[i].find("level " + std::to_string(number) + " starts"), std::string::npos)
        << starts[i];
  }
  EXPECT_EQ(GetScene().BuildIndex(), lose->Scene + 1);
  EXPECT_EQ(hud(), "LEVEL " + std::to_string(lose->Scene + 1));
}

}  // namespace
}  // namespace session_test
