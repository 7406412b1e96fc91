// Patients: registering and linking, the lifebuoy point's catch and release, the scene-bound
// muscle and model switches, and the carry to the boat.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tween/tweens.h"
#include "tests/project/support/rescue_fixture.h"

namespace rescue_test {
namespace {

// Samples the carry frame by frame: the ragdoll's weights from "Fly" on, and when the body
// started tweening (the flight).
class CarryWatch : public engine::Component {
 public:
  // The fixture fills this in before the first frame, because LateUpdate follows these pointers
  // without a null check.
  PacientParts P;
  std::vector<float> Pins, Mappings;
  double FlightStart = -1;

 protected:
  void LateUpdate() override {
    const auto& history = P.Animator->TriggerHistory();
    const bool flying = std::find(history.begin(), history.end(), "Fly") != history.end();
    // The release disables the ragdoll, which ends the sampling. Both lists grow together, so one
    // index means the same frame in each.
    if (flying && P.Ragdoll->Enabled()) {
      Pins.push_back(P.Ragdoll->PinWeight());
      Mappings.push_back(P.Ragdoll->MappingWeight());
    }
    if (FlightStart < 0 && engine::Tweens::IsTweening(*P.BodyObject)) {
      FlightStart = GetScene().GetEngine().GetTime().Now();
    }
  }
};

class PacientCarry : public RescueTest {
 protected:
  // The watcher needs its parts before any frame runs, so they are set before the first step. The
  // five frames then let the components start before a test acts.
  void Build(const PacientSetup& setup = {}) {
    BeginLevel();
    AddFloor();
    _boat = AddBoat();
    _p = AddPacient(setup);
    EndLevel();
    _watch = &GetScene().CreateObject("Watch").AddComponent<CarryWatch>();
    _watch->P = _p;
    StepFrames(5);
  }
  // The detach callback a rope would pass: records its calls.
  std::function<void(game::AttachPoint*)> Recorder() {
    // Holds a pointer to the fixture, so it must not be called after the test has ended. A second
    // call would add to the list and overwrite the time.
    return [this](game::AttachPoint* point) {
      _detached.push_back(point);
      _detachTime = Now();
    };
  }
  int Triggers(const std::string& name) const {
    const auto& h = _p.Animator->TriggerHistory();
    return static_cast<int>(std::count(h.begin(), h.end(), name));
  }
  // Reads the body's height once; the result does not follow the body afterwards. A body at height
  // 0.4 and 0.5 above it give {0, 0.9, 0}, and a negative value lies below the body.
  Vector3 BodyHeightHandler(float above) const {
    return {0, _p.BodyObject->Position().y + above, 0};
  }

  BoatParts _boat;
  PacientParts _p;
  CarryWatch* _watch = nullptr;
  std::vector<game::AttachPoint*> _detached;
  double _detachTime = -1;
};

TEST_F(PacientCarry, StartRegistersAndLinksTheLifebuoy) {
  Build();
  EXPECT_EQ(Core().PacientCount(), 1u);
  EXPECT_EQ(_p.Point->Pacient(), _p.Pacient);
  EXPECT_EQ(_p.Point->Type(), game::Data::AttachPointType::Lifebuoy);
  EXPECT_EQ(_p.Pacient->GetAttachPoint(), _p.Point);
  EXPECT_FALSE(_p.Pacient->IsFinished);
  EXPECT_EQ(_p.Ragdoll->MuscleWeight(), 0.0f) << "the helper switches the muscles off at start";
}

TEST_F(PacientCarry, TheCarryFollowsItsStepsAndEndsInTheBoatPose) {
  Build();
  _p.Pacient->ToBoat(Recorder(), BodyHeightHandler(0.5f));
  EXPECT_TRUE(_p.Pacient->IsFinished);
  // Read before any frame is stepped, so ToBoat itself has to set the trigger. The handler is only
  // 0.5 above the body, inside the one-unit limit.
  EXPECT_EQ(Triggers("Fly"), 1) << "high enough already: Fly at once";
  StepFrames(10);
  // The blend: pin rises from 0 as mapping falls from 1, over about 0.1 s.
  ASSERT_GE(_watch->Pins.size(), 1u);
  // At 60 frames a second, 0.1 s is 6 frames; one more sample is allowed at the edge of the blend.
  EXPECT_LE(_watch->Pins.size(), 7u);
  for (std::size_t i = 0; i < _watch->Pins.size(); ++i) {
    EXPECT_NEAR(_watch->Pins[i] + _watch->Mappings[i], 1.0f, 1e-5f);
    // Constant weights would pass the sum test too, so the pin must also rise strictly from each
    // sample to the next; the first has none before it.
    if (i > 0) {
      EXPECT_GT(_watch->Pins[i], _watch->Pins[i - 1]);
    }
  }
  ASSERT_EQ(_detached, std::vector<game::AttachPoint*>{_p.Point})
      << "the rope lets go once, of the lifebuoy";
  EXPECT_FALSE(_p.Ragdoll->Enabled());
  EXPECT_FALSE(_p.RagdollObject->ActiveSelf());
  EXPECT_TRUE(_p.LifebuoyBody->IsKinematic()) << "the lifebuoy point is fixed";
  EXPECT_NEAR(_watch->FlightStart, _detachTime, 1e-6) << "the flight begins in the release's step";

  // Asserted, not just expected: FinishTimes[0] is read below and would be out of range without a
  // finish.
  ASSERT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 200));
  EXPECT_EQ(Triggers("Victory"), 1);
  // The flight may be off by one and a half frames, 0.025 s, so 1.235 to 1.285 s passes.
  EXPECT_NEAR(Signals().FinishTimes[0] - _watch->FlightStart, 1.26, 1.5 / 60.0);
  EXPECT_EQ(Signals().Entries, (std::vector<std::string>{"finish(win,22,shown)", "end-game"}));

  StepFrames(60);
  engine::SceneObject& target = *_boat.PacientPosition;
  EXPECT_LT(Vector3::Distance(_p.BodyObject->Position(), target.Position()), 1e-3f);
  EXPECT_LT(engine::Quaternion::Angle(_p.BodyObject->Rotation(), target.Rotation()), 0.1f);
  EXPECT_LT(Vector3::Distance(_p.BodyObject->LocalScale(), target.LocalScale()), 1e-4f)
      << "the boat point's local scale, not its world scale";
  EXPECT_EQ(Signals().Entries.size(), 2u);
}

TEST_F(RescueTest, EachRescuedPatientTakesAPlaceOfItsOwnOnTheBoat) {
  BeginLevel();
  AddFloor();
  BoatParts boat = AddBoat();
  engine::SceneObject& second = boat.Object->CreateChild("SecondPlace");
  second.SetLocalPosition({-0.5f, 0.25f, 0});
  // The boat's own PacientPosition comes before this list, so one entry makes two places for three
  // patients and forces the third past the end.
  boat.Boat->PacientPlaces.emplace_back(&second);
  std::vector<PacientParts> rescued;
  for (int i = 0; i < 3; ++i) {
    rescued.push_back(AddPacient({"Pacient" + std::to_string(i), {2.0f + i, 0.25f, 0}}));
  }
  EndLevel();
  StepFrames(5);
  for (PacientParts& p : rescued) {
    p.Pacient->ToBoat(nullptr, {0, 0, 0});
    // The next patient sets off while the last is still on its way: blend and flight take about
    // 0.1 + 1.26 = 1.36 s, some 82 frames. A place must therefore be claimed before its patient
    // lands.
    StepFrames(20);
  }
  StepFrames(200);
  const Vector3 a = rescued[0].BodyObject->Position();
  const Vector3 b = rescued[1].BodyObject->Position();
  const Vector3 c = rescued[2].BodyObject->Position();
  EXPECT_LT(Vector3::Distance(a, boat.PacientPosition->Position()), 1e-3f) << "first come, first";
  EXPECT_LT(Vector3::Distance(b, second.Position()), 1e-3f) << "then the listed places";
  // Past them, the next stands a spacing on from the last place, along its right.
  const Vector3 beyond =
      second.Position() + second.Rotation() * Vector3::Right() * boat.Boat->PlaceSpacing;
  EXPECT_LT(Vector3::Distance(c, beyond), 1e-3f);
  EXPECT_EQ(boat.Boat->PlacesTaken(), 3);
}

struct HeightCase {
  const char* Name;
  float HandlerAboveBody;
  bool FliesAtOnce;
};

class PacientFlight : public PacientCarry, public testing::WithParamInterface<HeightCase> {};

// The limit is on how far the body lies below the handler: -0.5 and 0.99 fly at once, 1.2 waits.
// Lifting the patient by 0.5 leaves 1.2 - 0.5 = 0.7, and the waiting carry must then go on without
// another ToBoat.
TEST_P(PacientFlight, WaitsForTheBodyToRiseWithinOneUnitOfTheHandler) {
  const HeightCase& c = GetParam();
  Build();
  _p.Pacient->ToBoat(Recorder(), BodyHeightHandler(c.HandlerAboveBody));
  StepFrames(3);
  EXPECT_EQ(Triggers("Fly"), c.FliesAtOnce ? 1 : 0);
  if (!c.FliesAtOnce) {
    EXPECT_TRUE(_detached.empty());
    // Kinematic first, so that gravity cannot pull the lifted patient down again before its height
    // is tested.
    _p.LifebuoyBody->SetIsKinematic(true);
    _p.Object->SetPosition(_p.Object->Position() + Vector3{0, 0.5f, 0});
    StepFrames(2);
    EXPECT_EQ(Triggers("Fly"), 1) << "the next test after the rise";
  }
}

INSTANTIATE_TEST_SUITE_P(Height, PacientFlight,
                         testing::Values(HeightCase{"HandlerBelowTheBody", -0.5f, true},
                                         HeightCase{"BodyJustWithinOneUnit", 0.99f, true},
                                         HeightCase{"BodyMoreThanOneUnitBelow", 1.2f, false}),
                         [](const testing::TestParamInfo<HeightCase>& row) {
                           return std::string(row.param.Name);
                         });

// Both calls come before any frame is stepped, so the first must leave its mark at once for the
// second to be refused. The 150 frames are 2.5 s, enough for a whole carry of about 1.36 s.
TEST_F(PacientCarry, ASecondToBoatStartsNoSecondCarry) {
  Build();
  _p.Pacient->ToBoat(Recorder(), BodyHeightHandler(0));
  _p.Pacient->ToBoat(Recorder(), BodyHeightHandler(0));
  StepFrames(150);
  EXPECT_EQ(Triggers("Fly"), 1);
  EXPECT_EQ(Triggers("Victory"), 1);
  EXPECT_EQ(_detached.size(), 1u);
  EXPECT_EQ(Core().FinishedPacientCount(), 1u);
}

TEST_F(PacientCarry, AKilledPatientIsNeverCarried) {
  Build();
  _p.Pacient->Kill();
  EXPECT_TRUE(_p.Pacient->IsFinished);
  EXPECT_EQ(_p.Ragdoll->State(), engine::RagdollState::Dead);
  _p.Pacient->ToBoat(Recorder(), BodyHeightHandler(0));
  StepFrames(150);
  EXPECT_EQ(Triggers("Fly"), 0);
  EXPECT_TRUE(_detached.empty());
  // Killing the patient directly signals nothing to the level; the loss is not reported from here.
  EXPECT_TRUE(Signals().Entries.empty());
}

TEST_F(PacientCarry, WithoutADetachCallbackTheCarryStillEnds) {
  Build();
  _p.Pacient->ToBoat(nullptr, BodyHeightHandler(0));
  EXPECT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 200));
  EXPECT_EQ(Triggers("Victory"), 1);
}

TEST_F(PacientCarry, ARagdollOnThePatientsOwnObjectDoesNotEndTheCarry) {
  BeginLevel();
  AddFloor();
  AddBoat();
  PacientSetup setup;
  // With the ragdoll on the patient's own object, deactivating the ragdoll's object, as the
  // release does elsewhere, would switch off the patient in mid-carry. Only the component may go
  // off here.
  setup.RagdollOnOwnObject = true;
  PacientParts p = AddPacient(setup);
  engine::RagdollController& ragdoll = *p.Ragdoll;
  EndLevel();
  StepFrames(2);
  p.Pacient->ToBoat(nullptr, {0, 0, 0});
  EXPECT_TRUE(StepUntil([&] { return !Signals().Finishes.empty(); }, 200))
      << "the carry reaches the boat";
  EXPECT_FALSE(ragdoll.Enabled());
  EXPECT_TRUE(p.Object->ActiveSelf());
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "must sit on a child object"));
}

TEST_F(PacientCarry, WithoutABoatTheCarryIsASceneErrorNotACrash) {
  BeginLevel();
  AddFloor();
  PacientParts p = AddPacient();
  EndLevel();
  p.Pacient->ToBoat(nullptr, {0, 0, 0});
  StepFrames(150);
  // The patient counts as finished from the ToBoat call on, even though no carry follows and the
  // level gets no win.
  EXPECT_TRUE(p.Pacient->IsFinished);
  EXPECT_TRUE(Signals().Entries.empty()) << "no finish without the carry";
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "without an active Boat"));
}

// The lifebuoy point's catch and release, with the scene-bound switches.
class LifebuoyPoint : public RescueTest {
 protected:
  void Build() {
    BeginLevel();
    AddFloor();
    _p = AddPacient();
    engine::SceneObject& head = GetScene().CreateObject("Head");
    head.SetPosition(_p.Object->Position() + Vector3{0, 0.6f, 0});
    _head = &head.AddComponent<engine::Rigidbody>();
    _head->SetIsKinematic(true);
    EndLevel();
    StepFrames(2);
  }
  // Each call makes a new listener, registers it in place of the earlier one and points _listener
  // at it. A test that still needs the earlier one must save its pointer first.
  void Listen() {
    _listener = &GetScene().CreateObject("Listener").AddComponent<Listener>();
    _p.Pacient->SetOnAttach(game::Pacient::AttachCallback(*_listener, &Listener::Heard));
  }
  struct Listener : engine::Component {
    void Heard(game::AttachPoint& point) { Points.push_back(&point); }
    std::vector<game::AttachPoint*> Points;
  };
  PacientParts _p;
  engine::Rigidbody* _head = nullptr;
  Listener* _listener = nullptr;
};

TEST_F(LifebuoyPoint, ACatchTellsTheListenerJoinsAndSwitchesOnTheModelAndMuscles) {
  Build();
  Listen();
  // No frame is stepped before the checks, so the listener call, the joint, the model and the
  // muscles all have to be done inside Attach.
  _p.Point->Attach(*_head);
  EXPECT_FALSE(_p.Point->IsFree());
  EXPECT_EQ(_listener->Points, std::vector<game::AttachPoint*>{_p.Point});
  ASSERT_NE(_p.Point->Joint(), nullptr);
  EXPECT_EQ(_p.Point->Joint()->ConnectedBody(), _head);
  EXPECT_TRUE(_p.Mesh->ActiveSelf());
  EXPECT_EQ(_p.Ragdoll->MuscleWeight(), 1.0f);
  EXPECT_FALSE(_p.Pacient->IsFinished) << "a catch does not finish the patient";

  _p.Point->Detach();
  StepFrames(1);
  EXPECT_TRUE(_p.Point->IsFree());
  EXPECT_EQ(_p.Point->Joint(), nullptr);
  EXPECT_FALSE(_p.Mesh->ActiveSelf());
  EXPECT_EQ(_p.Ragdoll->MuscleWeight(), 0.0f);
  EXPECT_FALSE(_p.LifebuoyBody->IsKinematic()) << "pullable (no spot taken): dynamic again";
}

TEST_F(LifebuoyPoint, ALaterListenerReplacesTheEarlierAndAGoneOneIsSkipped) {
  Build();
  Listen();
  Listener* first = _listener;
  Listen();
  _p.Point->Attach(*_head);
  EXPECT_TRUE(first->Points.empty());
  EXPECT_EQ(_listener->Points.size(), 1u);
  _p.Point->Detach();
  // After the next step the object is gone and _listener dangles, so it must not be read below.
  engine::Engine::Destroy(&_listener->GetSceneObject());
  StepFrames(1);
  _p.Point->Attach(*_head);  // no crash, nobody told
  EXPECT_NE(_p.Point->Joint(), nullptr);
}

TEST_F(LifebuoyPoint, WithoutAPatientTheCatchMakesNoJoint) {
  Build();
  // Undoes the link made at the start. The catch takes the point before it looks for the patient,
  // which is why IsFree is false below although nothing is joined.
  _p.Point->SetPacient(nullptr);
  _p.Point->Attach(*_head);
  EXPECT_FALSE(_p.Point->IsFree());
  EXPECT_EQ(_p.Point->Joint(), nullptr);
  EXPECT_FALSE(_p.Mesh->ActiveSelf()) << "the catch stopped before OnAttach";
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no patient is linked"));
}

TEST_F(LifebuoyPoint, AListenerThatReleasesThePointPreventsTheJoint) {
  Build();
  struct Releaser : engine::Component {
    void Heard(game::AttachPoint& point) { point.Detach(); }
  };
  auto& releaser = GetScene().CreateObject("Releaser").AddComponent<Releaser>();
  _p.Pacient->SetOnAttach(game::Pacient::AttachCallback(releaser, &Releaser::Heard));
  // The listener is told before the joint is made, so Detach runs in the middle of Attach. Attach
  // has to see afterwards that the point is free again, or the joint and the model would come on
  // after the release.
  _p.Point->Attach(*_head);
  EXPECT_TRUE(_p.Point->IsFree());
  EXPECT_EQ(_p.Point->Joint(), nullptr) << "no joint to a head that has already let go";
  EXPECT_FALSE(_p.Mesh->ActiveSelf());
}

// A patient whose attach point is not a lifebuoy point: registered, logged, not linked.
class PacientWithoutLifebuoy : public RescueTest, public testing::WithParamInterface<bool> {};

TEST_P(PacientWithoutLifebuoy, RegistersAndLogs) {
  // True gives an attach point of the wrong kind, false gives none; both must end in the same
  // error.
  const bool withObjectPoint = GetParam();
  BeginLevel();
  engine::SceneObject& o = GetScene().CreateObject("Pacient");
  if (withObjectPoint) {
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<game::ObjectAttach>();
  }
  auto& pacient = o.AddComponent<game::Pacient>();
  EndLevel();
  StepFrames(2);
  EXPECT_EQ(Core().PacientCount(), 1u) << "registered before the failing step";
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "must be a LifebuoyAttach"));
  pacient.OnAttachPull();  // nothing linked, nothing to tell: no crash
  EXPECT_FALSE(pacient.IsFinished);
}

INSTANTIATE_TEST_SUITE_P(Point, PacientWithoutLifebuoy, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& row) {
                           return std::string(row.param ? "AHooksPoint" : "NoPointAtAll");
                         });

// A swimmer is reeled and carried upright whatever turns the head that holds it: a flick, a scrape
// along a wall. Here the head is spun hard every frame of the reel.
TEST_F(RescueTest, AReeledSwimmerStaysUprightWhileItsHeadSpins) {
  BeginLevel();
  AddFloor();
  Level().AddSystemInput();
  level_builder::RopeParts rope = AddLifebuoyRope();
  AddBoat();
  PacientParts p = AddPacient();
  EndLevel();
  Level().StartGame();
  StepFrames(5);
  DragAndRelease(rope, {2, 0.8f, 0});
  float worst = 0;
  int reeled = 0;
  StepUntil(
      [&] {
        if (!p.Point->IsFree() && !p.Pacient->IsFinished) {
          rope.HeadBody->SetAngularVelocity({0, 0, 25});
          ++reeled;
        }
        const float up = std::clamp(Vector3::Dot(p.BodyObject->Up(), Vector3::Up()), -1.0f, 1.0f);
        worst = std::max(worst, std::acos(up) * 57.29578f);
        return !Signals().Finishes.empty();
      },
      60 * 10);
  EXPECT_GT(reeled, 10) << "it was reeled";
  EXPECT_FALSE(Signals().Finishes.empty()) << "and reached the boat";
  EXPECT_LE(worst, 60.0f) << "degrees from upright";
}

}  // namespace
}  // namespace rescue_test
