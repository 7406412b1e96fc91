#include "tests/project/support/rescue_fixture.h"

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "template/signal/signal_bus.h"
#include "template/ui/register_ui_screen_types.h"
#include "tests/project/support/course_text.h"

namespace rescue_test {

void Journal::Subscribe(framework::SignalBus& bus) {
  bus.Sub(framework::Callback<framework::StartMenu::OnStartLevel>(*this, &Journal::StartLevel));
  bus.Sub(framework::Callback<game::Data::OnStartGame>(*this, &Journal::StartGame));
  bus.Sub(framework::Callback<game::Data::OnEndGame>(*this, &Journal::EndGame));
  bus.Sub(framework::Callback<Finish>(*this, &Journal::Finished));
  bus.Sub<game::OnPacientRescued>(
      framework::Callback<game::OnPacientRescued>::Closure([this](game::OnPacientRescued s) {
        Course.push_back("rescued(" + std::to_string(s.Rescued) + ")");
      }));
  bus.Sub<game::OnPacientKilled>(framework::Callback<game::OnPacientKilled>::Closure(
      [this](game::OnPacientKilled) { Course.push_back("killed"); }));
  bus.Sub<game::OnLevelFinished>(framework::Callback<game::OnLevelFinished>::Closure(
      [this](game::OnLevelFinished s) { Course.push_back(course_text::Finished(s)); }));
}

// Matches whole entries only: "finish" counts nothing, while "finish(win,22,shown)" counts wins
// with exactly 22 shown points.
int Journal::Count(const std::string& entry) const {
  int n = 0;
  for (const std::string& e : Entries) {
    n += e == entry ? 1 : 0;
  }
  return n;
}

void Journal::StartLevel(framework::StartMenu::OnStartLevel /*signal*/) {
  Entries.push_back("start-level");
  // Gets one value per start-level signal; without a View it records false, the same as for an
  // inactive panel.
  ViewActiveAtStart.push_back(View && View->ActiveSelf());
}

void Journal::StartGame(game::Data::OnStartGame /*signal*/) { Entries.push_back("start-game"); }

void Journal::EndGame(game::Data::OnEndGame /*signal*/) { Entries.push_back("end-game"); }

void Journal::Finished(Finish signal) {
  Entries.push_back(std::string("finish(") + (signal.IsWin ? "win," : "lost,") +
                    std::to_string(signal.AmountOfPoints) +
                    (signal.ShowPoints ? ",shown)" : ",hidden)"));
  Finishes.push_back(signal);
  Course.push_back("finish");
  FinishTimes.push_back(GetScene().GetEngine().GetTime().Now());
  CoreFinishedAtFinish.push_back(Core && Core->IsFinished());
}

void RescueTest::SetUp() {
  EngineTest::SetUp();
  engine::Physics::ResetSettings();
  framework::RegisterUiScreenTypes();
  _level = std::make_unique<level_builder::LevelBuilder>(GetScene());
}

void RescueTest::TearDown() {
  EngineTest::TearDown();
  // Released last because the level's SystemConfigs points at the tuning object the builder owns.
  _level.reset();
}

void RescueTest::BeginLevel() {
  Level().Begin();
  Level().AddSystemRoot();
  Level().AddCamera();
}

// Does not fire OnStartGame; a test that needs the game running has to start it itself.
void RescueTest::EndLevel() {
  Level().End();
  _journal = &GetScene().CreateObject("Journal").AddComponent<Journal>();
  _journal->Core = Level().System().Core;
  _journal->Subscribe(Level().System().Root->Signal());
  StepFrames(1);
}

engine::SceneObject& RescueTest::AddFloor() {
  // Not on the obstacle layer: sharks' rays must not see it.
  return Level().AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, engine::Layers::Default);
}

PacientParts RescueTest::AddPacient(const PacientSetup& setup) {
  level_builder::PointSetup point;
  point.Name = setup.Name;
  point.Position = setup.Position;
  point.CollisionPoints = 0;  // a manager with no spots: the lifebuoy is pullable
  auto lifebuoy = Level().AddPoint<game::LifebuoyAttach>(point);

  PacientParts p;
  p.Object = lifebuoy.Object;
  p.Point = lifebuoy.Attach;
  p.LifebuoyBody = lifebuoy.Body;
  p.Pacient = &p.Object->AddComponent<game::Pacient>();
  p.BodyObject = &p.Object->CreateChild("Body");
  // Local to the lifebuoy: with the default setup the body sits at (2, 0.25, 0) + (0, 0.3, 0) =
  // (2, 0.55, 0) in the world.
  p.BodyObject->SetLocalPosition(setup.BodyOffset);
  p.Animator = &p.BodyObject->AddComponent<engine::Animator>();
  p.Animator->Triggers = {"Fly", "Victory"};
  // Normally the ragdoll is a child of the body; the helper below is added to whichever object
  // carries the controller.
  p.RagdollObject = setup.RagdollOnOwnObject ? p.Object : &p.BodyObject->CreateChild("Ragdoll");
  p.Ragdoll = &p.RagdollObject->AddComponent<engine::RagdollController>();
  p.Helper = &p.RagdollObject->AddComponent<game::RagdollHelper>();
  p.Mesh = &p.Object->CreateChild("LifebuoyMesh");
  p.Mesh->SetActive(false);
  p.Lifebuoy = &p.Object->AddComponent<game::PacientLifebuoy>();
  level_builder::LevelBuilder::SetReferenceField(*p.Lifebuoy, "_mesh", p.Mesh);
  // Attaching and detaching each notify two components, the ragdoll helper and the lifebuoy;
  // without these bindings the point's events would not reach them.
  Bind(*p.Point, "OnAttach", *p.Helper, "OnAttach");
  Bind(*p.Point, "OnDetach", *p.Helper, "OnDetach");
  Bind(*p.Point, "OnAttach", *p.Lifebuoy, "OnAttach");
  Bind(*p.Point, "OnDetach", *p.Lifebuoy, "OnDetach");
  return p;
}

BoatParts RescueTest::AddBoat(Vector3 position) {
  BoatParts b;
  b.Object = &GetScene().CreateObject("Boat");
  b.Object->SetPosition(position);
  b.Object->SetLocalScale({2, 2, 2});  // so that the deck point's local and world scale differ
  b.Boat = &b.Object->AddComponent<game::Boat>();
  b.PacientPosition = &b.Object->CreateChild("PacientPosition");
  // The boat's scale doubles this offset to (1, 0.5, 0), so with the default boat position the
  // deck point is at (-3, 1.5, 0), and its world scale is (0.8, 1, 1.2).
  b.PacientPosition->SetLocalPosition({0.5f, 0.25f, 0});
  b.PacientPosition->SetLocalEulerAngles({0, 90, 0});
  b.PacientPosition->SetLocalScale({0.4f, 0.5f, 0.6f});
  b.Boat->PacientPosition = b.PacientPosition;
  return b;
}

game::SharkWayPoints& RescueTest::AddWayPoints(Vector3 p1, Vector3 p2, Vector3 p3) {
  engine::SceneObject& o = GetScene().CreateObject("WayPoints");
  auto& points = o.AddComponent<game::SharkWayPoints>();
  const Vector3 at[3] = {p1, p2, p3};
  // Pointers to the component's own fields, so the loop can fill them by index: slot 0 receives
  // the child named WayPoint_1, placed at p1.
  engine::Ref<engine::Transform>* slots[3] = {&points.WayPoint_1, &points.WayPoint_2,
                                              &points.WayPoint_3};
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& child = o.CreateChild("WayPoint_" + std::to_string(i + 1));
    child.SetPosition(at[i]);
    *slots[i] = &child;
  }
  return points;
}

SharkParts RescueTest::AddShark(const SharkSetup& setup, game::Pacient* pacient) {
  SharkParts s;
  s.Object = &GetScene().CreateObject("Shark");
  s.Object->SetPosition(setup.Position);
  auto& body = s.Object->AddComponent<engine::Rigidbody>();
  body.SetIsKinematic(true);  // moved by its transform; meets static colliders with its trigger
  auto& trigger = s.Object->AddComponent<engine::SphereCollider>();
  trigger.SetRadius(0.3f);
  trigger.SetIsTrigger(true);
  s.Animator = &s.Object->AddComponent<engine::Animator>();
  s.Mouth = &s.Object->CreateChild("Mouth");
  // With the default offset the mouth lies 0.3 ahead on z, exactly on the surface of the trigger
  // sphere.
  s.Mouth->SetLocalPosition(setup.MouthOffset);
  s.Shark = &s.Object->AddComponent<game::Shark>();
  using level_builder::LevelBuilder;
  LevelBuilder::SetReferenceField(*s.Shark, "_rayCastPoint", s.Mouth);
  LevelBuilder::SetReferenceField(*s.Shark, "_pacient", pacient);
  LevelBuilder::SetFloatField(*s.Shark, "_speed", setup.Speed);
  LevelBuilder::SetFloatField(*s.Shark, "_sprintSpeed", setup.SprintSpeed);
  LevelBuilder::SetFloatField(*s.Shark, "_attackSpeed", setup.AttackSpeed);
  return s;
}

level_builder::RopeParts RescueTest::AddLifebuoyRope(float minLenght) {
  // Root and head keep their defaults, so the rope starts 3 units long, well above the default
  // minimum of 0.5.
  level_builder::RopeSetup setup;
  setup.Name = "LifebuoyRope";
  setup.Kind = game::Data::AttachPointType::Lifebuoy;
  setup.MinLenght = minLenght;
  return Level().AddRope(setup);
}

void RescueTest::DragAndRelease(const level_builder::RopeParts& rope, Vector3 target, int frames) {
  // Aims at where the head is now, not where it was built. With 90 held frames the whole gesture
  // takes 92 frames.
  Level().PressAt(rope.HeadObject->Position());
  StepFrames(1);
  for (int i = 0; i < frames; ++i) {
    Level().MoveTo(target);
    StepFrames(1);
  }
  Level().ReleaseAt(target);
  StepFrames(1);
}

void RescueTest::Bind(game::AttachPoint& point, const std::string& event, engine::Object& target,
                      const std::string& operation) {
  const engine::FieldInfo* field = engine::DescriptorOf<game::AttachPoint>().FindField(event);
  // Address yields an untyped pointer, so the name must belong to an Event field of AttachPoint;
  // the cast does not check it.
  auto* e = static_cast<engine::Event*>(field->Address(point));
  // Appends, so bindings made earlier on the same event stay in place.
  e->Bindings.push_back({engine::Ref<engine::Object>(&target), operation, {}});
}

// Detects changes of way point between frames, where 0 means at none. If the sampled points run 0,
// 1, 1, 0, 2, Visits becomes 1, 2 and LeaveTimes gets one entry, at the second 0. Going straight
// from 1 to 2 adds a visit but no leave time, so the two time lists need not line up.
void VisitWatch::LateUpdate() {
  if (!Shark) {
    return;
  }
  const double now = GetScene().GetEngine().GetTime().Now();
  int at = 0;
  for (std::size_t i = 0; i < Points.size(); ++i) {
    // The limit is slightly above 0.1 so that a shark stopping at exactly that distance still
    // counts despite float rounding. If several points are in reach, the last one wins.
    if (Points[i] && Vector3::Distance(Shark->Position(), Points[i]->Position()) <= 0.1001f) {
      at = static_cast<int>(i) + 1;
    }
  }
  if (at != 0 && at != _at) {
    Visits.push_back(at);
    ArrivalTimes.push_back(now);
  }
  if (at == 0 && _at != 0) {
    LeaveTimes.push_back(now);
  }
  _at = at;
}

}  // namespace rescue_test
