// A whole level: the start menu's tap opens input, the lifebuoy rope catches the patient and
// reels it in, the patient flies to the boat and the level is won.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/tweens.h"
#include "tests/project/support/rescue_fixture.h"

namespace rescue_test {
namespace {

using State = game::Data::KatushkaState;

// The course of one patient's rescue, frame by frame.
class RescueWatch : public engine::Component {
 public:
  PacientParts P;
  engine::Ref<game::RopeHandler> Rope;
  // Engine times in seconds, with -1 for "not yet"; each is set once, in the first frame that
  // shows the event.
  double CaughtAt = -1, FlyAt = -1, ReleasedAt = -1, FlightAt = -1;
  float BodyHeightAtFly = 0;
  // Filled in pairs, so entry i of both lists comes from the same frame.
  std::vector<float> Pins, Mappings;

 protected:
  // Runs after the frame's updates, so it records the state in which the frame left the patient.
  void LateUpdate() override {
    const double now = GetScene().GetEngine().GetTime().Now();
    if (CaughtAt < 0 && P.Point->Joint()) {
      CaughtAt = now;
    }
    const auto& history = P.Animator->TriggerHistory();
    if (FlyAt < 0 && std::find(history.begin(), history.end(), "Fly") != history.end()) {
      FlyAt = now;
      BodyHeightAtFly = P.BodyObject->Position().y;
    }
    // Samples only from the Fly trigger on and while the ragdoll is enabled, which is the stretch
    // where the weights are blended.
    if (FlyAt >= 0 && P.Ragdoll->Enabled()) {
      Pins.push_back(P.Ragdoll->PinWeight());
      Mappings.push_back(P.Ragdoll->MappingWeight());
    }
    // The point is also free before the catch, so without the CaughtAt condition the release would
    // be recorded in the very first frame.
    if (ReleasedAt < 0 && CaughtAt >= 0 && P.Point->IsFree()) {
      ReleasedAt = now;
    }
    // A tween running on the body is taken as the start of the flight to the boat.
    if (FlightAt < 0 && engine::Tweens::IsTweening(*P.BodyObject)) {
      FlightAt = now;
    }
  }
};

class WholeLevel : public RescueTest {
 protected:
  void Build(bool withMenu = true) {
    BeginLevel();
    AddFloor();
    Level().AddSystemInput();
    if (withMenu) {
      engine::SceneObject& menu = GetScene().CreateObject("StartMenu");
      _view = &menu.CreateChild("Panel");
      auto& startMenu = menu.AddComponent<framework::StartMenu>();
      level_builder::LevelBuilder::SetReferenceField(startMenu, "_view", _view);
    }
    _rope = AddLifebuoyRope();
    _boat = AddBoat();
    _p = AddPacient();
    EndLevel();
    // Created after EndLevel, and its parts are assigned before any frame runs, so LateUpdate
    // never sees an empty P.
    _watch = &GetScene().CreateObject("Watch").AddComponent<RescueWatch>();
    _watch->P = _p;
    _watch->Rope = _rope.Handler;
    StepFrames(10);
  }
  // Press at `from`, then hold the pointer moving to `to` for `frames` frames (no release).
  void Hold(Vector3 from, Vector3 to, int frames) {
    // The press gets a frame of its own before the pointer moves, so that it lands on the starting
    // position.
    Level().PressAt(from);
    StepFrames(1);
    for (int i = 0; i < frames; ++i) {
      Level().MoveTo(to);
      StepFrames(1);
    }
  }
  void Tap() {
    // A screen position, unlike the world positions given to Level().PressAt. The release goes
    // into a later frame and is what starts the level.
    GetEngine().GetInput().QueuePointerDown({540, 200});
    StepFrames(1);
    GetEngine().GetInput().QueuePointerUp({540, 200});
    StepFrames(1);
  }

  level_builder::RopeParts _rope;
  BoatParts _boat;
  PacientParts _p;
  engine::SceneObject* _view = nullptr;
  RescueWatch* _watch = nullptr;
};

TEST_F(WholeLevel, BeforeTheTapTheHeadCannotBeDraggedAndTheReleaseStartsTheLevel) {
  Build();
  const Vector3 head = _rope.HeadObject->Position();
  Hold(head, {2, 0.8f, 0}, 30);
  EXPECT_EQ(_rope.Handler->State(), State::Idle) << "input is closed until the level starts";
  // Compared with a tolerance because the head is a simulated body that may move a little by
  // itself.
  EXPECT_LT(Vector3::Distance(_rope.HeadObject->Position(), head), 0.2f);
  EXPECT_TRUE(Signals().Entries.empty());
  // The pointer has been down since Hold, so this release completes the tap that the menu is
  // waiting for.
  Level().ReleaseAt({2, 0.8f, 0});
  StepFrames(1);
  EXPECT_EQ(Signals().Entries, (std::vector<std::string>{"start-level", "start-game"}));
  EXPECT_EQ(_rope.Handler->State(), State::Idle) << "the tap that starts the level drags nothing";
}

TEST_F(WholeLevel, ATapThenACatchRescuesThePatientAndWinsTheLevel) {
  Build();
  Tap();
  EXPECT_EQ(Signals().Entries, (std::vector<std::string>{"start-level", "start-game"}));
  EXPECT_FALSE(_view->ActiveSelf());

  DragAndRelease(_rope, {2, 0.8f, 0});
  ASSERT_TRUE(StepUntil([&] { return _watch->CaughtAt >= 0; }, 20))
      << "the lifebuoy head catches the patient";
  EXPECT_EQ(_p.Ragdoll->MuscleWeight(), 1.0f) << "scene-bound: muscles on while caught";
  EXPECT_TRUE(_p.Mesh->ActiveSelf());

  // Allows up to 600 frames, ten seconds at 60 per second, for reeling in, blending and the
  // flight.
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 60 * 10))
      << "reeled in and carried";
  EXPECT_GE(_watch->BodyHeightAtFly, _rope.Object->Position().y - 1)
      << "Fly once the body is high enough";
  // Without any samples the loop below would pass without checking anything.
  ASSERT_FALSE(_watch->Pins.empty());
  for (std::size_t i = 0; i < _watch->Pins.size(); ++i) {
    // The two weights cross-fade, so they add up to one in each sampled frame: a pin weight of
    // 0.25 goes with a mapping weight of 0.75.
    EXPECT_NEAR(_watch->Pins[i] + _watch->Mappings[i], 1.0f, 1e-5f);
  }
  EXPECT_GT(_watch->ReleasedAt, _watch->FlyAt) << "the rope lets go after the blend";
  // The release and the start of the flight must fall into the same frame, for which the watch
  // stores the same time twice.
  EXPECT_NEAR(_watch->ReleasedAt, _watch->FlightAt, 1e-6);
  EXPECT_EQ(_p.Point->Joint(), nullptr);
  // The finish signal comes 1.26 s after the flight starts, give or take one and a half frames, or
  // 0.025 s.
  EXPECT_NEAR(Signals().FinishTimes[0] - _watch->FlightAt, 1.26, 1.5 / 60.0);

  // Another 1.5 s, so that the landing and the Victory trigger are over before the final pose is
  // compared.
  StepFrames(90);
  const auto& history = _p.Animator->TriggerHistory();
  EXPECT_EQ(std::count(history.begin(), history.end(), "Victory"), 1);
  engine::SceneObject& deck = *_boat.PacientPosition;
  // The patient must end up with the position, rotation and scale of the boat's marker object.
  EXPECT_LT(Vector3::Distance(_p.BodyObject->Position(), deck.Position()), 1e-3f);
  EXPECT_LT(engine::Quaternion::Angle(_p.BodyObject->Rotation(), deck.Rotation()), 0.1f);
  EXPECT_LT(Vector3::Distance(_p.BodyObject->LocalScale(), deck.LocalScale()), 1e-4f);
  EXPECT_EQ(Signals().Entries, (std::vector<std::string>{"start-level", "start-game",
                                                         "finish(win,22,shown)", "end-game"}));
  // The point let go by itself, so the handler stays in Attached even though the joint is gone.
  EXPECT_EQ(_rope.Handler->State(), State::Attached) << "the rope is not told of the hand-over";
}

TEST_F(WholeLevel, AfterTheWinInputIsClosed) {
  Build();
  Tap();
  DragAndRelease(_rope, {2, 0.8f, 0});
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 60 * 10));
  StepFrames(120);
  // The press is aimed at the head itself, so the unchanged state cannot be put down to a miss.
  Hold(_rope.HeadObject->Position(), {-2, 1, 0}, 30);
  EXPECT_EQ(_rope.Handler->State(), State::Attached)
      << "a press after Data.OnEndGame starts no drag";
}

}  // namespace
}  // namespace rescue_test
