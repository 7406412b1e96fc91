// Shark patrol: the first leg to the nearest way point, shuttling between WayPoint_1 and
// WayPoint_2 with rests, obstacles that hold it, and obstacle-tagged touches that scare it off.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/project/support/rescue_fixture.h"

namespace rescue_test {
namespace {

class SharkPatrol : public RescueTest {
 protected:
  // AddShark takes a patient, so one is parked at z = 40, held kinematic, well away from the way
  // points used here. sharkAt replaces any position given in setup.
  void Build(Vector3 sharkAt, Vector3 p1, Vector3 p2, Vector3 p3, SharkSetup setup = {}) {
    BeginLevel();
    PacientSetup far;
    far.Position = {0, 1, 40};
    _pacient = AddPacient(far);
    _pacient.LifebuoyBody->SetIsKinematic(true);
    _points = &AddWayPoints(p1, p2, p3);
    setup.Position = sharkAt;
    _shark = AddShark(setup, _pacient.Pacient);
    EndLevel();
    _watch = &GetScene().CreateObject("Watch").AddComponent<VisitWatch>();
    _watch->Shark = _shark.Object;
    // The order matters: Visits records way points by number, counted from 1 in this list.
    _watch->Points = {_points->WayPoint_1.Get(), _points->WayPoint_2.Get(),
                      _points->WayPoint_3.Get()};
  }
  float SharkX() const { return _shark.Object->Position().x; }

  PacientParts _pacient;
  game::SharkWayPoints* _points = nullptr;
  SharkParts _shark;
  VisitWatch* _watch = nullptr;
};

struct LegCase {
  const char* Name;
  Vector3 Start;
  std::vector<int> Visits;
};

class SharkFirstLeg : public SharkPatrol, public testing::WithParamInterface<LegCase> {};

TEST_P(SharkFirstLeg, GoesToTheNearestWayPointThenItShuttlesBetweenTheFirstTwo) {
  const LegCase& c = GetParam();
  const Vector3 p1{-3, 1, 0}, p2{3, 1, 0}, p3{0, 1, 4};
  Build(c.Start, p1, p2, p3);
  // CheckPointIndex counts from 0 and Visits from 1, hence the 1 taken off.
  EXPECT_EQ(_shark.Shark->CheckPointIndex(c.Start), c.Visits[0] - 1);
  ASSERT_TRUE(StepUntil([&] { return _watch->Visits.size() >= c.Visits.size(); }, 2400));
  EXPECT_EQ(_watch->Visits, c.Visits);
}

std::string LegName(const testing::TestParamInfo<LegCase>& row) { return row.param.Name; }

// Distance decides the first leg. From {0, 1, 0} the way points are 3, 3 and 4 away, and the tie
// goes to the first; from {2, 1, 0} they are 5, 1 and about 4.5 away; from {0, 1, 3} about 4.2,
// 4.2 and 1. The third serves only as an opening leg, so 3 does not come up again.
INSTANTIATE_TEST_SUITE_P(Start, SharkFirstLeg,
                         testing::Values(LegCase{"EquallyNearTheFirstTwo", {0, 1, 0}, {1, 2, 1, 2}},
                                         LegCase{"NearestTheSecond", {2, 1, 0}, {2, 1, 2, 1}},
                                         LegCase{"NearestTheThird", {0, 1, 3}, {3, 1, 2, 1}}),
                         LegName);

TEST_F(SharkPatrol, ItRestsTwoSecondsAtEachWayPointAndSwimsAtPatrolSpeed) {
  // The first leg is 2 units long, so the 31 frames up to the second reading cover only about half
  // of it and no rest falls into the measurement.
  Build({-1, 1, 0}, {-3, 1, 0}, {3, 1, 0}, {0, 1, 10});
  StepFrames(1);
  EXPECT_FLOAT_EQ(_shark.Animator->Speed, 1.5f);
  const float before = SharkX();
  StepFrames(30);
  EXPECT_NEAR(before - SharkX(), 2.0f * 30 / 60, 0.02f) << "2 units per second";
  ASSERT_TRUE(StepUntil([&] { return _watch->LeaveTimes.size() >= 1; }, 600));
  const double rest = _watch->LeaveTimes[0] - _watch->ArrivalTimes[0];
  EXPECT_GE(rest, 2.0);
  // Beside the 2 s: the frame that ends the leg, the turn-back frame and the first frame away.
  EXPECT_LE(rest, 2.0 + 6.0 / 60);
}

TEST_F(SharkPatrol, AnObstacleFartherThanTwoFromTheWayPointHoldsItUntilMoved) {
  // Starts on WayPoint_1, which counts as the first visit. The rock at x = 0 is 6 from WayPoint_2,
  // well beyond the limit of 2.
  Build({-6, 1, 0}, {-6, 1, 0}, {6, 1, 0}, {-6, 1, 20});
  engine::SceneObject& rock =
      Level().AddBox("Rock", {0, 1, 0}, {0.2f, 3, 3});  // layer "Obstacle", untagged
  StepFrames(60 * 8);
  const float held = SharkX();
  EXPECT_LT(held, -0.5f);
  EXPECT_GT(held, -2.5f) << "it swam up to the rock";
  // Five seconds outlast the 2 s rest more than once, so a shark that turned back or slipped
  // through would have moved.
  StepFrames(60 * 5);
  EXPECT_NEAR(SharkX(), held, 0.05f) << "resting and retrying in front of it";
  EXPECT_EQ(_watch->Visits, std::vector<int>{1});
  rock.SetActive(false);
  ASSERT_TRUE(StepUntil([&] { return _watch->Visits.size() >= 2; }, 60 * 8));
  EXPECT_EQ(_watch->Visits, (std::vector<int>{1, 2}));
}

TEST_F(SharkPatrol, AnObstacleRightAheadWithinTwoOfTheWayPointCountsAsArrivalAndTurnsItBack) {
  Build({-6, 1, 0}, {-6, 1, 0}, {6, 1, 0}, {-6, 1, 20});
  // From 4.5 the way point at 6 is 1.5 away, inside the limit of 2.
  ASSERT_TRUE(StepUntil([&] { return SharkX() > 4.5f; }, 60 * 10));
  // A rock drops in just ahead of the mouth, 1.5 before WayPoint_2: the short ray sees it.
  Level().AddBox("Rock", {SharkX() + 0.7f, 1, 0}, {0.2f, 3, 3});
  EXPECT_TRUE(StepUntil([&] { return SharkX() < 0; }, 60 * 8))
      << "after its rest it swims back to WayPoint_1 instead of waiting at the rock";
}

struct SideCase {
  const char* Name;
  float Side;  // where the touching collider lies, in x from the shark
  int Escape;  // the way point it sprints to
  int Col;
};

class SharkTouched : public SharkPatrol, public testing::WithParamInterface<SideCase> {};

TEST_P(SharkTouched, AnObstacleTaggedTouchSendsItAtSprintSpeedAwayFromTheSide) {
  const SideCase& c = GetParam();
  // At x = 0.5 the second way point is nearer (2.5 against 3.5), so the shark is heading for
  // larger x when touched. A touch from the larger side must turn it round; one from the smaller
  // side speeds it on.
  Build({0.5f, 1, 0}, {-3, 1, 0}, {3, 1, 0}, {0, 1, 20});
  StepFrames(10);
  ASSERT_TRUE(_watch->Visits.empty());
  // A floating log on the default layer: rays do not see it, the shark's trigger does.
  engine::SceneObject& log =
      Level().AddBox("Log", _shark.Object->Position() + Vector3{c.Side, 0, 0}, {0.4f, 0.4f, 0.4f},
                     engine::Layers::Default);
  log.SetTag("Obstacle");
  StepFrames(2);
  // Taken away again so that it cannot cause a second touch or get in the way of the sprint.
  log.SetActive(false);
  EXPECT_EQ(_shark.Shark->ObstacleCol(), c.Col);
  EXPECT_FLOAT_EQ(_shark.Animator->Speed, 3.0f);
  const Vector3 from = _shark.Object->Position();
  StepFrames(6);
  EXPECT_NEAR(Vector3::Distance(from, _shark.Object->Position()), 10.0f * 6 / 60, 0.02f)
      << "sprint speed";
  ASSERT_TRUE(StepUntil([&] { return !_watch->Visits.empty(); }, 120));
  EXPECT_EQ(_watch->Visits.front(), c.Escape);
  StepFrames(1);  // the escape's arrival test runs in the next resume
  EXPECT_EQ(_shark.Shark->ObstacleCol(), 0) << "cleared on arrival";
}

std::string SideName(const testing::TestParamInfo<SideCase>& row) { return row.param.Name; }

INSTANTIATE_TEST_SUITE_P(Side, SharkTouched,
                         testing::Values(SideCase{"FromTheSmallerXSide", -0.45f, 2, -1},
                                         SideCase{"FromTheLargerXSide", 0.45f, 1, 1}),
                         SideName);

TEST_F(SharkPatrol, AnUntaggedTouchIsIgnored) {
  Build({0.5f, 1, 0}, {-3, 1, 0}, {3, 1, 0}, {0, 1, 20});
  StepFrames(10);
  // Same size, offset and layer as the log that touches from the smaller x side; only the tag is
  // missing.
  Level().AddBox("Weed", _shark.Object->Position() + Vector3{-0.45f, 0, 0}, {0.4f, 0.4f, 0.4f},
                 engine::Layers::Default);
  StepFrames(2);
  EXPECT_EQ(_shark.Shark->ObstacleCol(), 0);
  EXPECT_FLOAT_EQ(_shark.Animator->Speed, 1.5f);
}

TEST_F(SharkPatrol, AMissingWayPointIsLoggedAndTheSharkStaysStill) {
  BeginLevel();
  PacientParts p = AddPacient();
  game::SharkWayPoints& points = AddWayPoints({-3, 1, 0}, {3, 1, 0}, {0, 1, 5});
  // Cleared before EndLevel, so it is already missing when the shark starts. The patrol needs the
  // third point too, though it shuttles between the other two.
  points.WayPoint_3 = nullptr;
  SharkParts s = AddShark({}, p.Pacient);
  EndLevel();
  const Vector3 at = s.Object->Position();
  StepFrames(30);
  EXPECT_EQ(s.Object->Position(), at);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "all three way points"));
}

TEST_F(SharkPatrol, AWayPointDestroyedDuringThePatrolEndsItWithoutACrash) {
  Build({0, 1, 0}, {-3, 1, 0}, {3, 1, 0}, {0, 1, 10});
  StepFrames(10);
  // The tie at x = 0 sends the shark to WayPoint_1 first, so the point destroyed is not the one it
  // is heading for; the patrol ends all the same.
  engine::Engine::Destroy(_points->WayPoint_2.Get());
  StepFrames(2);
  const Vector3 stopped = _shark.Object->Position();
  // Ten seconds, far longer than a 2 s rest, so a pause at a way point cannot pass for the end.
  StepFrames(600);
  EXPECT_EQ(_shark.Object->Position(), stopped) << "the patrol routine ended";
}

}  // namespace
}  // namespace rescue_test
