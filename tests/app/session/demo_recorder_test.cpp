// The recorder as a designer uses it: a level played once (here by a shipped track's input, as
// a finger would give it) is saved with the level's own outcome before the next scene loads,
// a drag as one move, a tap on a UI control by its path, and the saved track replays to the
// same catches, kill or tear and finish in the same frames.
#include "app/session/demo_recorder.h"

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "track_fixture.h"

namespace session_test {
namespace {

using engine::DemoStep;

class Recorder : public TrackTest, public testing::WithParamInterface<const char*> {
 protected:
  // The game's events of the course, with their time stamps (one a frame apart).
  void Follow(std::vector<std::string>& into) {
    Session().OnCourse = [&into](const std::string& line) {
      if (line.find(" s] ") != std::string::npos && line.find("press: ") == std::string::npos) {
        into.push_back(line);
      }
    };
  }
};

TEST_P(Recorder, ARecordedLevelReplaysToTheSameEndInTheSameFrames) {
  const engine::DemoTrack* player = Session().FindTrack(GetParam());
  ASSERT_NE(player, nullptr);
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.Path() / "recorded.json";
  app::DemoRecorder recorder(GetEngine(), file.string());
  std::vector<std::string> played;
  Follow(played);

  // The window's hooks: the recorder reads each frame after the session.
  Session().OpenScene(player->Scene);
  Session().AfterStep();
  recorder.Observe(Session());
  Session().Play(*player);
  for (int i = 0; i < 60 * 60 && Session().Finish() == app::Outcome::None; ++i) {
    Session().BeforeStep();
    GetEngine().Step(kStep);
    Session().AfterStep();
    recorder.Observe(Session());
  }
  ASSERT_NE(Session().Finish(), app::Outcome::None);
  ASSERT_EQ(GetScene().BuildIndex(), player->Scene) << "still in the level";
  ASSERT_TRUE(std::filesystem::exists(file)) << "written in the frame of the finish";
  std::string error;
  std::optional<engine::DemoTrack> recorded = engine::DemoTrack::Load(file.string(), &error);
  ASSERT_TRUE(recorded) << error;
  EXPECT_EQ(recorded->Expect, player->Expect);
  EXPECT_EQ(recorded->Scene, player->Scene);

  int moves = 0, drags = 0;
  bool tappedUi = false;
  for (const DemoStep& step : recorded->Steps) {
    moves += step.StepKind == DemoStep::Kind::MoveTo ? 1 : 0;
    drags += step.StepKind == DemoStep::Kind::Press ? 1 : 0;
    if (step.StepKind == DemoStep::Kind::Tap && !tappedUi) {
      engine::SceneObject* target = Find(step.Target);
      ASSERT_NE(target, nullptr) << step.Target;
      tappedUi = target->GetComponent<engine::RectTransform>() != nullptr;
      EXPECT_TRUE(tappedUi) << "\"Tap to start\" was saved as a tap on " << step.Target;
    }
  }
  EXPECT_TRUE(tappedUi);
  EXPECT_GT(drags, 0);
  EXPECT_EQ(moves, drags) << "each drag is one move\n" << app::DemoRecorder::ToJson(*recorded);

  std::vector<std::string> replayed;
  Follow(replayed);
  EXPECT_EQ(app::OutcomeName(Play(*recorded)), player->Expect);
  EXPECT_EQ(replayed, played) << app::DemoRecorder::ToJson(*recorded);
}

INSTANTIATE_TEST_SUITE_P(Levels, Recorder,
                         testing::Values("reef-lose-shark", "tear-lose-tear", "hook-and-stone-win"),
                         [](const testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           for (char& c : name) {
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace session_test
