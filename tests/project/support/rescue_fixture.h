#pragma once
// Levels of the rescue gameplay built in code: patients with their lifebuoy, body and ragdoll,
// a boat, way points and sharks, a start menu, and a journal of the level's signals in order.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/ragdoll_controller.h"
#include "project/pacient/boat.h"
#include "project/pacient/lifebuoy_attach.h"
#include "project/pacient/pacient.h"
#include "project/pacient/pacient_lifebuoy.h"
#include "project/pacient/ragdoll_helper.h"
#include "project/sharks/shark.h"
#include "project/sharks/shark_way_points.h"
#include "template/ui/finish_level_handler.h"
#include "template/ui/start_menu.h"
#include "tests/project/support/level_builder.h"
#include "tests/support/engine_fixture.h"

namespace rescue_test {

using engine::Vector3;
using Finish = framework::FinishLevelHandler::FinishSignal;

// Every signal of the level flow, in firing order, as short texts: "start-level", "start-game",
// "end-game", "finish(win,22,shown)" / "finish(lost,0,shown)".
class Journal : public engine::Component {
 public:
  void Subscribe(framework::SignalBus& bus);
  int Count(const std::string& entry) const;

  std::vector<std::string> Entries;
  // The game's course signals with the finish signal, in firing order: "rescued(1)",
  // "killed", "finished(win,22)" / "finished(shark,0)", "finish".
  std::vector<std::string> Course;
  std::vector<Finish> Finishes;
  std::vector<double> FinishTimes;         // scaled time of each finish signal
  std::vector<bool> CoreFinishedAtFinish;  // GameCore::IsFinished while the signal was delivered
  game::GameCore* Core = nullptr;
  // When the start-level signal arrived: whether the menu's panel was still active then.
  std::vector<bool> ViewActiveAtStart;
  engine::SceneObject* View = nullptr;

 private:
  void StartLevel(framework::StartMenu::OnStartLevel signal);
  void StartGame(game::Data::OnStartGame signal);
  void EndGame(game::Data::OnEndGame signal);
  void Finished(Finish signal);
};

struct PacientParts {
  engine::SceneObject* Object = nullptr;  // the lifebuoy body, carrying Pacient and LifebuoyAttach
  game::Pacient* Pacient = nullptr;
  game::LifebuoyAttach* Point = nullptr;
  engine::Rigidbody* LifebuoyBody = nullptr;
  engine::SceneObject* BodyObject = nullptr;  // the carried body, with the animator
  engine::Animator* Animator = nullptr;
  engine::SceneObject* RagdollObject = nullptr;
  engine::RagdollController* Ragdoll = nullptr;
  game::RagdollHelper* Helper = nullptr;
  engine::SceneObject* Mesh = nullptr;
  game::PacientLifebuoy* Lifebuoy = nullptr;
};

struct PacientSetup {
  std::string Name = "Pacient";
  Vector3 Position{2, 0.25f, 0};
  Vector3 BodyOffset{0, 0.3f, 0};   // the carried body, local to the lifebuoy
  bool RagdollOnOwnObject = false;  // a scene mistake: the controller beside the Pacient
};

struct BoatParts {
  engine::SceneObject* Object = nullptr;
  game::Boat* Boat = nullptr;
  engine::SceneObject* PacientPosition = nullptr;
};

struct SharkParts {
  engine::SceneObject* Object = nullptr;
  game::Shark* Shark = nullptr;
  engine::Animator* Animator = nullptr;
  engine::SceneObject* Mouth = nullptr;  // _rayCastPoint
};

struct SharkSetup {
  Vector3 Position{0, 0.25f, 0};
  float Speed = 2.0f;
  float SprintSpeed = 10.0f;
  float AttackSpeed = 5.0f;
  Vector3 MouthOffset{0, 0, 0.3f};
};

class RescueTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  level_builder::LevelBuilder& Level() { return *_level; }
  game::GameCore& Core() { return *Level().System().Core; }
  Journal& Signals() { return *_journal; }

  // Opens the batch with a system root and a camera (no floor: each test adds what it needs).
  void BeginLevel();
  // Closes the batch, adds the journal and runs the start frame.
  void EndLevel();

  PacientParts AddPacient(const PacientSetup& setup = {});
  BoatParts AddBoat(Vector3 position = {-4, 1, 0});
  game::SharkWayPoints& AddWayPoints(Vector3 p1, Vector3 p2, Vector3 p3);
  SharkParts AddShark(const SharkSetup& setup, game::Pacient* pacient);
  engine::SceneObject& AddFloor();

  // Binds a scene event of the patient's lifebuoy point ("OnAttach"/"OnDetach") to an operation.
  static void Bind(game::AttachPoint& point, const std::string& event, engine::Object& target,
                   const std::string& operation);

  double Now() { return GetEngine().GetTime().Now(); }

  // A lifebuoy rope hanging from (0, 5, 0) with its head at (0, 2, 0).
  level_builder::RopeParts AddLifebuoyRope(float minLenght = 0.5f);
  // Press on the head, drag it to `target` over `frames` held frames, release there; one frame
  // each.
  void DragAndRelease(const level_builder::RopeParts& rope, Vector3 target, int frames = 90);

 private:
  std::unique_ptr<level_builder::LevelBuilder> _level;
  Journal* _journal = nullptr;
};

// Which way point the shark is at (within 0.1), frame by frame: the distinct visits in order.
class VisitWatch : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Shark;
  std::vector<engine::Ref<engine::SceneObject>> Points;
  std::vector<int> Visits;  // 1-based way point numbers
  std::vector<double> ArrivalTimes;
  std::vector<double> LeaveTimes;

 protected:
  void LateUpdate() override;

 private:
  int _at = 0;
};

}  // namespace rescue_test
