#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "project/pacient/lifebuoy_attach.h"
#include "tests/project/support/reel_fixture.h"
#include "tests/project/support/test_points.h"

namespace reel_test {
namespace {

// A hook rope hanging from (0, 5, 0) to (0, 2, 0) and a loose stone on the floor to its right.
class RopeStates : public ReelTest {
 protected:
  // With `stoneBlocked` a detector is put on the stone's first collision point, which makes the
  // stone not pullable, so the reel strains against it instead of bringing it home.
  void Build(bool stoneBlocked = false) {
    BeginLevel();
    _rope = Level().AddRope({});
    _stone = Level().AddLooseObject({"Stone", kStone});
    if (stoneBlocked) {
      Level().AddDetectorAt(_stone.CollisionPoints.front()->GetSceneObject().Position());
    }
    EndLevel();
    Watch(*_rope.Handler);
    StepFrames(30);
  }
  game::RopeHandler& Rope() { return *_rope.Handler; }
  State Now() { return _rope.Handler->State(); }
  // Gives up after `frames` and returns false, so callers that depend on the state wrap it in an
  // assertion.
  bool StepUntilState(State s, int frames = 600) {
    return StepUntil([&] { return Now() == s; }, frames);
  }

  static constexpr Vector3 kStone{3, 0.25f, 0};
  // Right above the stone and 0.55 from its centre, so a release here catches it. kNowhere is
  // about 6 away on the other side, far out of reach.
  static constexpr Vector3 kNearStone{3, 0.8f, 0};
  static constexpr Vector3 kNowhere{-3, 1.5f, 0};
  level_builder::RopeParts _rope;
  level_builder::PointParts<game::ObjectAttach> _stone;
};

struct FaceRow {
  State From;
  bool Movable, Detachable, Pullable;
};

class RopeFaces : public RopeStates, public testing::WithParamInterface<FaceRow> {
 protected:
  // Brings the rope into `state` through the faces a player would use.
  void Reach(State state) {
    // A failed ASSERT in here leaves only this helper and not the test, so the caller checks the
    // state again before going on.
    switch (state) {
      case State::Idle:
        break;
      case State::Reset:
        DragAndRelease(_rope, kNowhere);
        break;
      case State::Move:
        Press(_rope.HeadObject->Position());
        Hold(_rope.HeadObject->Position());
        break;
      case State::Attached:
        DragAndRelease(_rope, kNearStone);
        ASSERT_TRUE(StepUntilState(State::Attached));
        break;
      // Waits for the catch's own reel-in to finish and then starts a second pull by StartPull.
      // That matters for EndPull, which is ignored while the reel-in still runs.
      case State::Pull:
        DragAndRelease(_rope, kNearStone);
        ASSERT_TRUE(StepUntilState(State::Attached));
        Rope().StartPull();
        break;
      case State::Drag:  // declared only: no face leads there
        break;
    }
  }
};

TEST_P(RopeFaces, AreMovableOnlyWhenIdleResetOrAttached) {
  const FaceRow& row = GetParam();
  Build();
  Reach(row.From);
  ASSERT_EQ(Now(), row.From);
  EXPECT_EQ(Rope().IsMovable(), row.Movable);
  EXPECT_EQ(Rope().IsDetachable(), row.Detachable);
  EXPECT_EQ(Rope().IsPullable(), row.Pullable);
  // No reel-in is running here, only the pull begun in Reach, so EndPull takes effect at once.
  if (row.From == State::Pull) {
    Rope().EndPull();
    EXPECT_EQ(Now(), State::Attached) << "EndPull always leaves Attached";
  }
}

// GoogleTest needs a distinct name for each case in a suite, which holds as long as the table has
// one row per state.
std::string FaceName(const testing::TestParamInfo<FaceRow>& row) {
  switch (row.param.From) {
    case State::Idle:
      return "Idle";
    case State::Reset:
      return "Reset";
    case State::Move:
      return "Move";
    case State::Attached:
      return "Attached";
    case State::Drag:
      return "Drag";
    case State::Pull:
      return "Pull";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(State, RopeFaces,
                         testing::Values(FaceRow{State::Idle, true, false, false},
                                         FaceRow{State::Reset, true, false, false},
                                         FaceRow{State::Move, false, false, false},
                                         FaceRow{State::Attached, true, true, true},
                                         FaceRow{State::Pull, false, false, false}),
                         FaceName);

TEST_F(RopeStates, ReleaseOutOfReachWindsBackToTheStartLengthThenIdle) {
  Build();
  const float start = _rope.Controller->StartRope();
  DragAndRelease(_rope, kNowhere);
  ASSERT_EQ(Now(), State::Reset);
  EXPECT_GT(_rope.Rope->RestLength(), start) << "the drag paid out rope";
  // The release hands the head back to the physics: the drag controller is off and the body is no
  // longer kinematic, the reverse of what a press sets up.
  EXPECT_FALSE(_rope.HeadController->Enabled());
  EXPECT_FALSE(_rope.HeadBody->IsKinematic());
  ASSERT_TRUE(StepUntilState(State::Idle));
  EXPECT_LE(_rope.Rope->RestLength(), start);
  EXPECT_GT(_rope.Rope->RestLength(), start - 10.0f * 2.0f / 60.0f) << "at most one step below";
  EXPECT_TRUE(Journal()->Attaches.empty());
}

TEST_F(RopeStates, APressDuringTheResetCancelsItsCompletion) {
  Build();
  // At strain 1 this winds in 0.2 / 60 = 0.0033 a frame, so the rope is still well above its start
  // length when the press comes.
  Level().Tuning().ResetRopeSpeed = 0.2f;  // a long reset, so the released head can settle first
  DragAndRelease(_rope, kNowhere);
  ASSERT_EQ(Now(), State::Reset);
  StepFrames(60);
  // A best-effort wait for a slow head. The test goes on after 200 frames either way, and needs
  // only that the reset is still running.
  StepUntil([&] { return _rope.HeadBody->Velocity().Magnitude() < 0.5f; }, 200);
  ASSERT_EQ(Now(), State::Reset);
  Press(_rope.HeadObject->Position());
  EXPECT_EQ(Now(), State::Move);
  // Hold at the head: the rope stays slack and the stopped reset never reports.
  for (int i = 0; i < 240; ++i) {
    // Pressing at the head's own position leaves no gap to close, so the drag itself changes
    // little. A completion left over from the reset would turn the state to Idle, which is why it
    // is checked on each frame.
    Hold(_rope.HeadObject->Position());
    ASSERT_EQ(Now(), State::Move) << "frame " << i;
  }
  EXPECT_GE(_rope.Rope->RestLength(), _rope.Controller->StartRope())
      << "a drag never goes below the start length";
}

TEST_F(RopeStates, ACatchFiresOnAttachRopeBeforeThePullAndTheJointComesAfterTheMove) {
  Build();
  // The starting values are the opposite of what is expected, so a signal that never fires fails
  // the checks below.
  float restAtSignal = -1;
  bool jointAtSignal = true;
  State stateAtSignal = State::Idle;
  // The values are taken inside the signal, because one frame later the rope is already in Pull
  // and the moment between catch and reel can no longer be seen.
  Journal()->OnAttach = [&] {
    restAtSignal = _rope.Rope->RestLength();
    jointAtSignal = _stone.Attach->Joint() != nullptr;
    stateAtSignal = Now();
  };
  Press(_rope.HeadObject->Position());
  Hold(kNearStone, 90);
  const float restBeforeRelease = _rope.Rope->RestLength();
  Level().ReleaseAt(kNearStone);
  StepFrames(1);
  ASSERT_EQ(Journal()->Attaches.size(), 1u);
  EXPECT_EQ(Journal()->Attaches.front().Type, Data::AttachPointType::Hook);
  EXPECT_EQ(stateAtSignal, State::Attached);
  EXPECT_FALSE(jointAtSignal);
  EXPECT_NEAR(restAtSignal, restBeforeRelease, 0.2f)
      << "no pull step yet (only the last drag frame's change)";
  EXPECT_GE(_rope.Rope->RestLength(), restAtSignal)
      << "a point the rope drags is not taken in while the head still moves onto it";
  EXPECT_EQ(Now(), State::Pull) << "the reel-in's first step ran inside the release";
  EXPECT_EQ(Rope().ActiveAttach(), _stone.Attach);
  // Rules out one combination only, a point that is free and already has a joint. Without a joint
  // the check passes either way.
  EXPECT_FALSE(_stone.Attach->IsFree() && _stone.Attach->Joint()) << "free until the joint";
  EXPECT_EQ(_stone.Attach->Joint(), nullptr);
  // Counted from the release, this makes 4 frames, or 0.067 s, and the catch move of 0.1 s is not
  // over. The 4 frames after that bring it to 0.133 s, so the joint must exist by then.
  StepFrames(3);
  EXPECT_EQ(_stone.Attach->Joint(), nullptr) << "the 0.1 s catch move is still running";
  StepFrames(4);
  ASSERT_NE(_stone.Attach->Joint(), nullptr);
  EXPECT_EQ(_stone.Attach->Joint()->ConnectedBody(), _rope.HeadBody);
  // Shortening is measured from the joint on: until the head holds the point, the rope is in Pull
  // but takes nothing in.
  const float restAtJoint = _rope.Rope->RestLength();
  StepFrames(2);
  EXPECT_LT(_rope.Rope->RestLength(), restAtJoint) << "held, the point is reeled in";
  EXPECT_FALSE(_stone.Attach->IsFree());
}

TEST_F(RopeStates, AHookReelsAPullableObjectHomeAndHoldsIt) {
  Build();
  DragAndRelease(_rope, kNearStone);
  ASSERT_EQ(Now(), State::Pull);
  EXPECT_FALSE(_stone.Body->IsKinematic()) << "a pullable object is dragged by the physics";
  ASSERT_TRUE(StepUntilState(State::Attached));
  // The reel ends at the minimum length, 1 for a rope built with the default setup.
  EXPECT_LE(_rope.Rope->RestLength(), 1.0f);
  StepFrames(120);
  EXPECT_EQ(Now(), State::Attached) << "a hook keeps holding at the short rope";
  EXPECT_NE(_stone.Attach->Joint(), nullptr);
  EXPECT_LT(engine::Vector3::Distance(_stone.Object->Position(), _rope.RootObject->Position()),
            2.0f);
  EXPECT_TRUE(Journal()->Finishes.empty());
}

// A hook grips a stone by the middle of its top face, so once reeled in the stone hangs below
// the hook with rope between the hook and the root, whatever its shape; before, the hook held
// the stone's middle and a long stone rode up beside it against the root.
class HeldStone : public RopeStates, public testing::WithParamInterface<Vector3> {};

TEST_P(HeldStone, HangsBelowItsHookWithRopeShowing) {
  const Vector3 size = GetParam();
  BeginLevel();
  _rope = Level().AddRope({});
  level_builder::PointSetup stone{"Stone", {3, size.y * 0.5f, 0}, size};
  _stone = Level().AddLooseObject(stone);
  // As the levels' ropes are tuned: the reel eases the load in.
  _rope.Rope->LoadDamping = 3.0f;
  _rope.Rope->MaxReelSpeed = 4.5f;
  EndLevel();
  StepFrames(30);
  DragAndRelease(_rope, {3, size.y + 0.3f, 0});
  ASSERT_EQ(Now(), State::Pull);
  StepFrames(10);  // the catch move has ended in the hinge
  ASSERT_NE(_stone.Attach->Joint(), nullptr);
  EXPECT_LT(Vector3::Distance(_stone.Attach->Joint()->Anchor(), {0, size.y * 0.5f, 0}), 0.03f)
      << "the hook grips the middle of the top face";
  ASSERT_TRUE(StepUntilState(State::Attached));
  StepFrames(120);  // a swing from the diagonal pull has died down
  const float hook = _rope.HeadObject->Position().y;
  EXPECT_GT(hook - _stone.Object->Position().y, size.y * 0.4f) << "the stone hangs below";
  for (const float side : {-1.0f, 1.0f}) {
    const Vector3 corner = _stone.Object->TransformPoint({side * size.x * 0.5f, size.y * 0.5f, 0});
    EXPECT_LT(corner.y, hook + 0.15f) << "no corner rides up beside the hook";
  }
  EXPECT_GT(_rope.RootObject->Position().y - hook, 0.7f) << "rope shows above the hook";
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeldStone,
                         testing::Values(Vector3{0.5f, 0.5f, 0.5f}, Vector3{1.6f, 0.5f, 0.6f},
                                         Vector3{0.4f, 0.8f, 0.4f}));

TEST_F(RopeStates, APressOnAnAttachedRopeLetsGoAndDrags) {
  Build();
  DragAndRelease(_rope, kNearStone);
  ASSERT_TRUE(StepUntilState(State::Attached));
  Press(_rope.HeadObject->Position());
  EXPECT_EQ(Now(), State::Move);
  // Letting go is immediate for the point, while the joint is looked for one frame later, after
  // its destruction has had time to run.
  EXPECT_TRUE(_stone.Attach->IsFree());
  StepFrames(1);
  EXPECT_EQ(_stone.Attach->Joint(), nullptr) << "the joint is destroyed";
  EXPECT_TRUE(_rope.HeadBody->IsKinematic());
  EXPECT_TRUE(_rope.HeadController->Enabled());
}

TEST_F(RopeStates, ReelingAgainstAnOccupiedObjectGoesAtHalfSpeedAndTears) {
  Build(true);
  ASSERT_FALSE(_stone.Attach->IsPullable()) << "the detector lies on the collision point";
  DragAndRelease(_rope, kNearStone);
  ASSERT_EQ(Now(), State::Pull);
  EXPECT_TRUE(_stone.Body->IsKinematic()) << "a blocked object is held in place";
  // Half speed: PullRopeSpeed 3 x 0.5 x clamp(strain).
  const float strain = _rope.Controller->RopeStrain();
  const float rest = _rope.Controller->RopeLenght();
  StepFrames(1);
  ASSERT_EQ(Now(), State::Pull) << "one step in, the reel goes on";
  const float factor = std::clamp(strain, 0.5f, 2.0f);
  EXPECT_NEAR(rest - _rope.Controller->RopeLenght(), 1.5f * factor / 60.0f, 0.01f);
  // The tear comes when the strain passes 1.7, not before and not much after (a frame's reel
  // and step move it by a few hundredths).
  std::vector<float> strains;
  for (int frame = 0; frame < 900 && Journal()->Finishes.empty(); ++frame) {
    strains.push_back(_rope.Controller->RopeStrain());
    StepFrames(1);
  }
  ASSERT_FALSE(Journal()->Finishes.empty()) << "the blocked reel tears";
  ASSERT_FALSE(strains.empty());
  EXPECT_LT(*std::max_element(strains.begin(), strains.end()), 1.78f) << "torn too late";
  EXPECT_GT(strains.back(), 1.55f) << "torn too early";
  EXPECT_EQ(Now(), State::Attached);
  EXPECT_GT(_rope.Controller->RopeStrain(), 1.0f);
  const auto& lost = Journal()->Finishes.front();
  EXPECT_FALSE(lost.IsWin);
  EXPECT_EQ(lost.AmountOfPoints, 0);
  EXPECT_FALSE(lost.ShowPoints);
  EXPECT_EQ(Journal()->Course, (std::vector<std::string>{"torn", "finished(tear,0)", "finish"}))
      << "the game tells the tear and its cause before the finish it leads to";
  EXPECT_EQ(Journal()->EndGames, 0) << "a tear does not close input";
  EXPECT_TRUE(_rope.Rope->Tearable);
  EXPECT_FLOAT_EQ(_rope.Rope->TearResistanceMultiplier, 1000.0f);
  EXPECT_TRUE(_stone.Attach->IsFree()) << "the head let go";
  StepFrames(5);
  EXPECT_EQ(_rope.Rope->PieceCount(), 2u) << "the cut rope tears";
  EXPECT_EQ(Journal()->Finishes.size(), 1u);
  EXPECT_TRUE(Rope().IsMovable()) << "a press on the torn rope's head still starts a drag";
}

TEST_F(RopeStates, DetachRopeStopsTheReelInLetsGoAndWindsBack) {
  Build();
  DragAndRelease(_rope, kNearStone);
  StepFrames(10);
  ASSERT_EQ(Now(), State::Pull);
  // The rope fills this slot on the caught point so that others can make it let go. It is set only
  // while the rope holds the point, so it is checked before the call.
  ASSERT_TRUE(_stone.Attach->DetachRope);
  _stone.Attach->DetachRope();
  EXPECT_EQ(Now(), State::Reset);
  EXPECT_TRUE(_stone.Attach->IsFree());
  const float rest = _rope.Rope->RestLength();
  StepFrames(1);
  EXPECT_LT(_rope.Rope->RestLength(), rest);
  ASSERT_TRUE(StepUntilState(State::Idle));
  EXPECT_EQ(Journal()->Attaches.size(), 1u) << "no second OnAttachRope";
  EXPECT_FALSE(_stone.Attach->DetachRope) << "the let-go clears the point's slot";
}

// Found in review: the mends below each failed before.
class RopeReelMinimum : public RopeStates, public ::testing::WithParamInterface<float> {};

// The reel cannot rely on the length reaching the minimum alone: with a minimum of 0 or 0.04 the
// rope stops shortening before it gets there. It must also end when pulling no longer makes the
// rope shorter, and end as a normal catch with the stone still held.
TEST_P(RopeReelMinimum, BelowWhatTheRopeCanReachEndsTheReelWhereItStops) {
  // Builds its own level instead of calling Build, because the minimum has to be in the setup when
  // the rope is added.
  BeginLevel();
  level_builder::RopeSetup setup;
  setup.MinLenght = GetParam();
  _rope = Level().AddRope(setup);
  _stone = Level().AddLooseObject({"Stone", kStone});
  EndLevel();
  StepFrames(30);
  DragAndRelease(_rope, kNearStone);
  ASSERT_EQ(Now(), State::Pull);
  ASSERT_TRUE(StepUntilState(State::Attached, 900)) << "the reel never ended";
  EXPECT_FALSE(_stone.Attach->IsFree()) << "and the hook holds the stone at the short rope";
  EXPECT_TRUE(Rope().IsMovable());
}

INSTANTIATE_TEST_SUITE_P(Minimums, RopeReelMinimum, ::testing::Values(0.04f, 0.0f),
                         [](const auto& param) { return param.index == 0 ? "Cm4" : "Zero"; });

// A browser's frames: a long one, then short ones without a fixed step between them. A pull in a
// frame that gave the rope no step could not shorten it (the reel speed limit counts steps), and
// must not read as a rope that is as far in as it goes.
TEST_F(RopeStates, IrregularFramesReelToTheMinimum) {
  Build();
  _rope.Rope->MaxReelSpeed = 4.5f;
  DragAndRelease(_rope, kNearStone);
  ASSERT_EQ(Now(), State::Pull);
  const float frames[] = {0.1f, 0.004f, 0.004f, 0.1f, 0.004f, 0.06f};
  // The six lengths repeat, 0.272 s a round, so 600 frames allow about 27 s. The loop also stops
  // if the reel ends early, and the length check afterwards tells that from a full reel.
  for (int i = 0; i < 600 && Now() == State::Pull; ++i) {
    StepFrames(1, frames[i % std::size(frames)]);
  }
  ASSERT_EQ(Now(), State::Attached);
  EXPECT_LE(_rope.Rope->RestLength(), 1.0f) << "reeled all the way in to the minimum";
}

TEST_F(RopeStates, ATornRopeLetsGoOnceAndNeverDropsAPointSomeoneElseHolds) {
  Build(true);
  DragAndRelease(_rope, kNearStone);
  ASSERT_TRUE(StepUntil([&] { return !Journal()->Finishes.empty(); }, 900));
  EXPECT_FALSE(Rope().HoldsPoint());
  EXPECT_FALSE(_stone.Attach->DetachRope) << "nobody may make this rope drop the stone now";
  // The torn rope is still in Attached, from where a press normally lets go of the caught point.
  // It must skip that when it holds nothing, or it would free a stone that now belongs to another
  // rope.
  _stone.Attach->SetIsFree(false);  // caught meanwhile by another rope
  Press(_rope.HeadObject->Position());
  EXPECT_EQ(Now(), State::Move);
  EXPECT_FALSE(_stone.Attach->IsFree()) << "the press let go of nothing";
}

TEST_F(RopeStates, AnOutsideEndPullKeepsTheReelAndStartMoveStopsIt) {
  Build();
  DragAndRelease(_rope, kNearStone);
  StepFrames(10);
  ASSERT_EQ(Now(), State::Pull);
  // EndPull ends only a pull that was begun by StartPull. If it moved a reeling rope to Attached,
  // the rope would become movable while its length is still being taken in.
  Rope().EndPull();  // from outside (the pull button's release), while the reel-in runs
  EXPECT_EQ(Now(), State::Pull) << "never attached while the rope still reels";
  EXPECT_TRUE(Rope().IsReeling());
  Press(_rope.HeadObject->Position());
  EXPECT_EQ(Now(), State::Pull) << "a reeling rope is not taken by a press";
  // A drag started from outside all the same ends the reel-in: it never reels under the drag.
  Rope().StartMove();
  ASSERT_EQ(Now(), State::Move);
  EXPECT_FALSE(Rope().IsReeling());
  // Held up beside the root, the rope hangs slack: only a reel-in would take it in.
  const Vector3 nearRoot = _rope.RootObject->Position() + Vector3{0.5f, -1.0f, 0};
  Level().PressAt(_rope.HeadObject->Position());
  for (int i = 0; i < 240; ++i) {
    Hold(nearRoot);
    ASSERT_EQ(Now(), State::Move) << "frame " << i;
  }
  EXPECT_GE(_rope.Rope->RestLength(), _rope.Controller->StartRope()) << "nothing reels the drag in";
}

TEST_F(RopeStates, ALetGoWithinTheCatchMoveMakesNoJoint) {
  Build();
  DragAndRelease(_rope, kNearStone);
  _stone.Attach->DetachRope();
  // Twenty frames, 0.33 s, go well past the 0.1 s catch move. The let-go has to cancel the joint
  // that was still to come, or a free point would end up tied to the head.
  StepFrames(20);
  EXPECT_EQ(_stone.Attach->Joint(), nullptr);
  EXPECT_TRUE(_stone.Attach->IsFree());
}

TEST_F(RopeStates, AReleaseNearATakenPointResets) {
  Build();
  _stone.Attach->SetIsFree(false);
  DragAndRelease(_rope, kNearStone);
  EXPECT_EQ(Now(), State::Reset);
  EXPECT_TRUE(Journal()->Attaches.empty());
}

// Lifebuoy ropes and their patients.
class LifebuoyRope : public ReelTest {
 protected:
  // The point class is a parameter so that a test can put a point on the rope that is not a
  // LifebuoyAttach. A `minLenght` above the rope's length makes the reel end at its first step.
  template <class Point>
  level_builder::PointParts<Point> BuildWith(float minLenght) {
    BeginLevel();
    level_builder::RopeSetup setup;
    setup.Kind = Data::AttachPointType::Lifebuoy;
    setup.MinLenght = minLenght;
    setup.WithVisual = true;
    _rope = Level().AddRope(setup);
    auto point = Level().AddPoint<Point>({"Buoy", {2, 0.25f, 0}});
    _pacient = &GetScene().CreateObject("Pacient").AddComponent<RecordingPacient>();
    EndLevel();
    Watch(*_rope.Handler);
    StepFrames(10);
    return point;
  }
  level_builder::RopeParts _rope;
  // Points to a component that belongs to the scene, so the fixture does not delete it.
  RecordingPacient* _pacient = nullptr;
};

TEST_F(LifebuoyRope, AShortRopeHandsItsPatientOverInsideTheRelease) {
  auto buoy = BuildWith<game::LifebuoyAttach>(100.0f);
  // The patient has to be set before the catch, as the handover happens within the release.
  buoy.Attach->SetPacient(_pacient);
  Press(_rope.HeadObject->Position());
  Hold({2, 0.8f, 0}, 90);
  Level().ReleaseAt({2, 0.8f, 0});
  StepFrames(1);
  // The minimum of 100 is far more than the rope's length, so there is nothing to reel: one frame
  // is enough to go through Pull, hand the patient over and be Attached.
  EXPECT_EQ(_rope.Handler->State(), State::Attached) << "Pull and back within the release";
  ASSERT_EQ(_pacient->Calls, 1);
  EXPECT_EQ(_pacient->HandlerPos, _rope.Object->Position());
  EXPECT_TRUE(_pacient->IsFinished);
  ASSERT_EQ(Journal()->Attaches.size(), 1u);
  EXPECT_EQ(Journal()->Attaches.front().Type, Data::AttachPointType::Lifebuoy);
  StepFrames(10);
  ASSERT_NE(buoy.Attach->Joint(), nullptr);
  // The patient works on the point and not on the rope: the head lets go, but the handler's state
  // stays Attached. Code that reads the state must allow for an Attached rope with a free point.
  _pacient->Detach(buoy.Attach);
  EXPECT_TRUE(buoy.Attach->IsFree()) << "the patient's detach makes the head let go";
  EXPECT_EQ(_rope.Handler->State(), State::Attached) << "the rope is not told";
}

TEST_F(LifebuoyRope, APointOfTheWrongClassIsLoggedNotFollowed) {
  // The point is caught like a lifebuoy but has another class, so the handover must check the
  // class before using it. The catch still ends in Attached; only the patient is left out.
  BuildWith<StrangeLifebuoyPoint>(100.0f);
  Press(_rope.HeadObject->Position());
  Hold({2, 0.8f, 0}, 90);
  Level().ReleaseAt({2, 0.8f, 0});
  StepFrames(1);
  EXPECT_EQ(_rope.Handler->State(), State::Attached);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "not a LifebuoyAttach"));
  EXPECT_EQ(_pacient->Calls, 0);
}

TEST_F(LifebuoyRope, TheModelHidesAfterACatchAndShowsAfterALetGo) {
  auto buoy = BuildWith<game::LifebuoyAttach>(100.0f);
  buoy.Attach->SetPacient(_pacient);
  engine::SceneObject& model = _rope.Visual->GetSceneObject();
  Press(_rope.HeadObject->Position());
  Hold({2, 0.8f, 0}, 90);
  Release({2, 0.8f, 0});
  EXPECT_TRUE(model.ActiveSelf());
  // Let go within 0.3 s: two requests pending, run in order, so the model ends visible.
  StepFrames(6);
  // Each request waits its own 0.3 s. The hide is due about 18 frames after the catch and the
  // show, asked for 6 frames later, at about 24. The two checks fall near frames 18 and 30, one
  // after each.
  buoy.Attach->DetachRope();
  StepFrames(12);
  EXPECT_FALSE(model.ActiveSelf()) << "the hide request came first";
  StepFrames(12);
  EXPECT_TRUE(model.ActiveSelf());
}

}  // namespace
}  // namespace reel_test

namespace reel_test {
namespace {

class IncompleteRope : public ReelTest {};

TEST_F(IncompleteRope, ARopeWithoutItsPartsLogsAnErrorAndNeverMoves) {
  BeginLevel();
  // The handler is added alone, with no head or rope object. It must log the error at start and
  // then refuse each face, though a complete rope that was never touched is movable.
  auto& handler = Level().Scene().CreateObject("BareRope").AddComponent<game::RopeHandler>();
  EndLevel();
  StepFrames(2);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "the rope needs a HeadHandler"));
  EXPECT_FALSE(handler.IsMovable()) << "input must never drive a rope with no head";
  EXPECT_FALSE(handler.IsPullable());
}

}  // namespace
}  // namespace reel_test
