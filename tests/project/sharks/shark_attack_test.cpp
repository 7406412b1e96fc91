// Shark attack: the catch of its patient's lifebuoy sends the shark at the lifebuoy; reaching it
// first kills the patient and loses the level; a patient rescued meanwhile is spared.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/project/support/rescue_fixture.h"

namespace rescue_test {
namespace {

using State = game::Data::KatushkaState;

class SharkAttack : public RescueTest {
 protected:
  void Build(SharkSetup shark) {
    BeginLevel();
    AddFloor();
    Level().AddSystemInput();
    _rope = AddLifebuoyRope();
    _boat = AddBoat();
    _p = AddPacient();
    _points = &AddWayPoints({6, 0.5f, 0}, {10, 0.5f, 0}, {6, 0.5f, 10});
    _shark = AddShark(shark, _p.Pacient);
    EndLevel();
    Level().StartGame();
    StepFrames(10);
  }
  void Catch() { DragAndRelease(_rope, {2, 0.8f, 0}); }
  float SharkToLifebuoy() const {
    return Vector3::Distance(_shark.Object->Position(), _p.Object->Position());
  }

  level_builder::RopeParts _rope;
  BoatParts _boat;
  PacientParts _p;
  game::SharkWayPoints* _points = nullptr;
  SharkParts _shark;
};

TEST_F(SharkAttack, ReachingTheLifebuoyFirstKillsAndLosesTheLevel) {
  SharkSetup fast;
  fast.Position = {8, 0.5f, 0};
  fast.AttackSpeed = 20;
  Build(fast);
  Catch();
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 120))
      << "the shark gets there first";
  EXPECT_TRUE(_p.Pacient->IsFinished);
  EXPECT_EQ(_p.Ragdoll->State(), engine::RagdollState::Dead);
  EXPECT_EQ(Signals().Entries,
            (std::vector<std::string>{"start-game", "finish(lost,0,shown)", "end-game"}));
  EXPECT_FALSE(Core().IsFinished());
  EXPECT_FLOAT_EQ(_shark.Animator->Speed, 1.0f);

  // The rope let go and winds back; the lifebuoy is the shark's.
  EXPECT_TRUE(_p.Point->IsFree());
  EXPECT_EQ(_p.Point->Joint(), nullptr);
  EXPECT_TRUE(_rope.Handler->State() == State::Reset || _rope.Handler->State() == State::Idle)
      << "no longer reeling";
  EXPECT_TRUE(_p.LifebuoyBody->IsKinematic());
  EXPECT_EQ(_p.Object->Parent(), _shark.Mouth);
  StepFrames(60);
  EXPECT_LT(Vector3::Distance(_p.Object->Position(), _shark.Mouth->Position()), 1e-3f);
  EXPECT_TRUE(StepUntil([&] { return _rope.Handler->State() == State::Idle; }, 300))
      << "wound back";

  // The attack routine has ended: the shark stays, and nothing more is fired.
  const Vector3 at = _shark.Object->Position();
  StepFrames(300);
  EXPECT_EQ(_shark.Object->Position(), at);
  EXPECT_EQ(Signals().Entries.size(), 3u);
  const auto& history = _p.Animator->TriggerHistory();
  EXPECT_EQ(std::count(history.begin(), history.end(), "Fly"), 0)
      << "a killed patient is never carried";
}

TEST_F(SharkAttack, APatientRescuedDuringTheLungeIsSpared) {
  SharkSetup slow;
  slow.Position = {8, 0.5f, 0};
  slow.AttackSpeed = 1;  // the lunge takes far longer than the reel-in
  Build(slow);
  Catch();
  EXPECT_TRUE(StepUntil([&] { return _shark.Animator->Speed == 4.0f; }, 30)) << "attacking";
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 60 * 10));
  EXPECT_EQ(Signals().Finishes.front().IsWin, true);
  StepFrames(60 * 10);
  EXPECT_EQ(Signals().Entries,
            (std::vector<std::string>{"start-game", "finish(win,22,shown)", "end-game"}));
  EXPECT_EQ(_p.Ragdoll->State(), engine::RagdollState::Alive);
  EXPECT_NE(_p.Object->Parent(), _shark.Mouth);
  // Back to its legs between the way points at attack speed, never lunging again.
  const Vector3 before = _shark.Object->Position();
  StepFrames(60);
  EXPECT_NE(_shark.Object->Position(), before);
  const float toWayPoints =
      std::min(Vector3::Distance(_shark.Object->Position(), _points->WayPoint_1->Position()),
               Vector3::Distance(_shark.Object->Position(), _points->WayPoint_2->Position()));
  EXPECT_LE(toWayPoints, 4.1f);
}

TEST_F(SharkAttack, AnObstacleBetweenHoldsTheLungeUntilTheLineIsClear) {
  BeginLevel();
  AddFloor();
  _p = AddPacient();
  _points = &AddWayPoints({6, 0.5f, 0}, {10, 0.5f, 0}, {6, 0.5f, 10});
  SharkSetup shark;
  shark.Position = {8, 0.5f, 0};
  shark.AttackSpeed = 20;
  _shark = AddShark(shark, _p.Pacient);
  // Across the line from the way points to the lifebuoy, out of the way of the legs' rays.
  engine::SceneObject& wall = Level().AddBox("Wall", {4, 1, 0}, {0.3f, 3, 4});
  EndLevel();
  StepFrames(10);
  _shark.Shark->OnPacientAttach(*_p.Point);  // as a catch of the lifebuoy would
  StepFrames(60 * 4);
  EXPECT_TRUE(Signals().Finishes.empty()) << "no line to the lifebuoy: no lunge";
  EXPECT_GT(_shark.Object->Position().x, 5.8f) << "it keeps to its legs";
  EXPECT_FALSE(_p.Pacient->IsFinished);
  wall.SetActive(false);
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 60 * 3));
  EXPECT_EQ(Signals().Entries, (std::vector<std::string>{"finish(lost,0,shown)", "end-game"}));
  EXPECT_TRUE(_p.Pacient->IsFinished);
  StepFrames(60);
  EXPECT_LT(Vector3::Distance(_p.Object->Position(), _shark.Mouth->Position()), 1e-3f);
}

TEST_F(SharkAttack, ASecondCatchRestartsTheAttackFromTheNearestWayPoint) {
  BeginLevel();
  AddFloor();
  _p = AddPacient();
  _points = &AddWayPoints({6, 0.5f, 0}, {10, 0.5f, 0}, {6, 0.5f, 10});
  SharkSetup shark;
  shark.Position = {9, 0.5f, 0};
  _shark = AddShark(shark, _p.Pacient);
  Level().AddBox("Wall", {4, 1, 0}, {0.3f, 3, 4});
  EndLevel();
  StepFrames(2);
  _shark.Shark->OnPacientAttach(*_p.Point);
  // Its legs: to WayPoint_1 (nearest the lifebuoy), then on to WayPoint_2.
  ASSERT_TRUE(StepUntil(
      [&] {
        return Vector3::Distance(_shark.Object->Position(), {10, 0.5f, 0}) < 0.5f;
      },
      60 * 4));
  _p.Object->SetPosition({6, 0.25f, 10});  // the lifebuoy now lies by WayPoint_3
  _p.LifebuoyBody->SetIsKinematic(true);
  _shark.Shark->OnPacientAttach(*_p.Point);
  EXPECT_FLOAT_EQ(_shark.Animator->Speed, 4.0f);
  const Vector3 from = _shark.Object->Position();
  StepFrames(3);
  const Vector3 heading = (_shark.Object->Position() - from).Normalized();
  const Vector3 toLifebuoyWayPoint = (Vector3{6, 0.5f, 10} - from).Normalized();
  EXPECT_GT(Vector3::Dot(heading, toLifebuoyWayPoint), 0.7f)
      << "a new first leg towards the lifebuoy's way point";
}

TEST_F(SharkAttack, AKillInsideTheCatchMakesNoJointToTheLeavingHead) {
  SharkSetup beside;
  beside.Position = {2.0f, 0.3f, 0.15f};  // within reach of the lifebuoy already
  beside.Speed = 0;                       // and it does not patrol away
  Build(beside);
  Catch();
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 20));
  StepFrames(2);
  EXPECT_EQ(_p.Point->Joint(), nullptr) << "the lifebuoy is not welded to the head that let go";
  EXPECT_TRUE(_p.Point->IsFree());
  EXPECT_EQ(_p.Object->Parent(), _shark.Mouth);
  EXPECT_EQ(_rope.Handler->State(), State::Reset);
  EXPECT_EQ(Signals().Count("finish(lost,0,shown)"), 1);
  StepFrames(60);
  EXPECT_LT(Vector3::Distance(_p.Object->Position(), _shark.Mouth->Position()), 1e-3f);
}

TEST_F(SharkAttack, ADestroyedLifebuoyEndsTheAttackQuietly) {
  SharkSetup slow;
  slow.Position = {8, 0.5f, 0};
  slow.AttackSpeed = 1;
  Build(slow);
  Catch();
  ASSERT_TRUE(StepUntil([&] { return _shark.Animator->Speed == 4.0f; }, 60))
      << "the attack is under way";
  const Vector3 attacking = _shark.Object->Position();
  StepFrames(2);
  ASSERT_GT(Vector3::Distance(attacking, _shark.Object->Position()), 0.0f) << "and moving";
  engine::Engine::Destroy(_p.Object);
  StepFrames(2);
  const Vector3 stopped = _shark.Object->Position();
  StepFrames(120);
  EXPECT_EQ(_shark.Object->Position(), stopped) << "the routine ended";
  EXPECT_TRUE(Signals().Finishes.empty());
}

// The kill reach, pinned at its edge: a shark that cannot move kills only from within 0.4.
class SharkKillReach : public SharkAttack, public testing::WithParamInterface<float> {};

TEST_P(SharkKillReach, KillsOnlyWithinReachOfTheLifebuoy) {
  const float gap = GetParam();
  SharkSetup still;
  still.Speed = 0;
  still.AttackSpeed = 0;
  still.Position = {8, 0.5f, 0};
  Build(still);
  _p.LifebuoyBody->SetIsKinematic(true);
  const Vector3 lifebuoy = _p.Point->GetTransform().Position();
  _shark.Object->SetPosition(lifebuoy + Vector3{gap, 0, 0});
  _shark.Shark->OnPacientAttach(*_p.Point);
  StepFrames(30);
  const bool killed = !Signals().Finishes.empty();
  EXPECT_EQ(killed, gap <= 0.4f) << "gap " << gap;
  EXPECT_EQ(_p.Pacient->IsFinished, killed);
}

INSTANTIATE_TEST_SUITE_P(Edge, SharkKillReach, testing::Values(0.2f, 0.38f, 0.42f, 0.6f, 1.2f));

// A lifebuoy lifted out of the water by its rope: the shark that takes it falls back to the depth
// it swims at within a second, the lifebuoy (and the swimmer on it) in its mouth.
TEST_F(SharkAttack, AfterAKillAboveTheWaterTheSharkIsBackAtItsDepthWithinASecond) {
  SharkSetup shark;
  shark.Position = {2.0f, 0.5f, 0};  // under the lifebuoy, at its swimming depth
  shark.Speed = 0;
  shark.AttackSpeed = 10;
  Build(shark);
  _p.LifebuoyBody->SetIsKinematic(true);
  _p.Object->SetPosition({2.0f, 4.0f, 0});  // as high as a rope lifts a swimmer
  _shark.Shark->OnPacientAttach(*_p.Point);
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 120)) << "it lunges up";
  EXPECT_GT(_shark.Object->Position().y, 3.0f) << "the kill is made in the air";
  Vector3 last = _shark.Object->Position();
  float fastest = 0;
  StepUntil(
      [&] {
        fastest = std::max(fastest, Vector3::Distance(_shark.Object->Position(), last) * 60);
        last = _shark.Object->Position();
        return _shark.Object->Position().y <= 0.5f + 1e-4f;
      },
      60);
  EXPECT_LE(_shark.Object->Position().y, 0.5f + 1e-4f) << "back within a second";
  EXPECT_LE(fastest, game::Shark::kMaxSwimSpeed + 1e-3f);
  EXPECT_LT(_p.Object->Position().y, 1.0f) << "the lifebuoy went down with it";
  EXPECT_LT(std::abs(_shark.Object->Up().y - 1.0f), 0.02f) << "level again";
  StepFrames(120);
  EXPECT_NEAR(_shark.Object->Position().y, 0.5f, 1e-4f) << "and it stays there";
  EXPECT_EQ(Signals().Count("finish(lost,0,shown)"), 1);
}

// A lunge up at a lifebuoy lifted out of the water, cut short by the rescue: the shark does not
// hang in the air, it falls back to its depth within a second.
TEST_F(SharkAttack, ALungeCutShortByARescueEndsBackInTheWaterWithinASecond) {
  SharkSetup shark;
  shark.Position = {2.0f, 0.5f, 0};
  shark.Speed = 0;
  shark.AttackSpeed = 1;
  Build(shark);
  _p.LifebuoyBody->SetIsKinematic(true);
  _p.Object->SetPosition({2.0f, 4.0f, 0});
  _shark.Shark->OnPacientAttach(*_p.Point);
  ASSERT_TRUE(StepUntil([&] { return _shark.Object->Position().y > 1.5f; }, 600)) << "it lunges";
  _p.Pacient->IsFinished = true;  // carried off meanwhile
  StepUntil([&] { return _shark.Object->Position().y <= 0.5f + 1e-4f; }, 60);
  EXPECT_LE(_shark.Object->Position().y, 0.5f + 1e-4f) << "back within a second";
}

// However far the lunge starts and however fast the level tunes the attack, no frame moves the
// shark faster than the eye follows, nor faster than any other body of the game moves (10 m/s).
class SharkTopSpeed : public SharkAttack, public testing::WithParamInterface<float> {};

TEST_P(SharkTopSpeed, NeverSwimsFasterThanTheLimit) {
  SharkSetup shark;
  shark.Position = {10, 0.5f, 0};
  shark.AttackSpeed = GetParam();
  Build(shark);
  Catch();
  Vector3 last = _shark.Object->Position();
  float fastest = 0;
  StepUntil(
      [&] {
        fastest = std::max(fastest, Vector3::Distance(_shark.Object->Position(), last) * 60);
        last = _shark.Object->Position();
        return !Signals().Finishes.empty();
      },
      60 * 10);
  EXPECT_FALSE(Signals().Finishes.empty());
  EXPECT_LE(fastest, game::Shark::kMaxSwimSpeed + 1e-3f) << "attack speed " << GetParam();
  EXPECT_LE(fastest, 10.0f + 1e-3f) << "attack speed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Attack, SharkTopSpeed, testing::Values(5.0f, 12.0f, 40.0f, 200.0f));

}  // namespace
}  // namespace rescue_test
