#pragma once
// The level tutorial: an animated hand that shows the drag gesture. When the level starts and
// the level's Tutorial is due (its stored key still 0), the overlay is shown and a
// demonstration runs until a catch ends it, which stores 1 under "TutorialT1" / "TutorialT2"
// so that it is never shown again.
//   T1  press at T1Point1, drag to T1Point2, release; repeated. The first catch ends it.
//   T2  first stage: press at T2Point1, drag via T2Point2 to T2Point3, release; repeated until
//       a catch. Then the hand waits hidden until T2Point3 is within _hookOffset of T2Point2
//       (the stone pulled in), one more second, and repeats a second gesture from T2Point1 to
//       T2Point4. The first catch after the second stage has begun ends it.
// A touch hides the hand at once and its release shows it again (not while T2 waits for the
// stone); the first second of a demonstration ignores touches. Nothing here reacts to the end
// of the level. The hand moves at _cursorSpeed x 500 screen units per second; screen points
// are the main camera's projections (x, y pixels, z depth) and distances use all three.
#include <cstdint>
#include <string_view>

#include "platform/core/camera.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "project/configs/on_attach_rope.h"
#include "project/tutorial/cursor.h"
#include "template/di/injected_mono.h"
#include "template/ui/start_menu.h"

namespace game {

class Tutorial;

class TutorialUi : public framework::InjectedMono {
 public:
  enum class TutorialIndex : std::int32_t { None = 0, T1 = 1, T2 = 2 };

  static constexpr std::string_view kT1Key = "TutorialT1";
  static constexpr std::string_view kT2Key = "TutorialT2";
  static constexpr float kScreenUnitsPerSecond = 500.0f;
  static constexpr float kArriveDistance = 10.0f;  // screen units

  void OnSyncStart() override;

  // Stores 1 under the demonstration's key; nothing for None.
  static void SetTutorial(TutorialIndex index);

  // Read by tests and tools.
  bool StoneAttached() const { return _stoneAttached; }
  bool StoneFinished() const { return _stoneFinished; }
  bool IsShowing() const { return _routine.IsRunning(); }

  static void Describe(engine::TypeBuilder<TutorialUi>& t);

 private:
  static bool ShowTutorial(TutorialIndex index);
  void OnStartLevel(framework::StartMenu::OnStartLevel signal);
  void OnAttach(OnAttachRope signal);
  bool Shows(TutorialIndex index) const;
  void StartDemonstration(engine::Routine demonstration);
  void StopDemonstration();

  engine::Routine HideCursorCor();
  engine::Routine TutorialT1Cor();
  engine::Routine TutorialT2Cor();
  // One frame's move of the hand towards `target`, never past it.
  void MoveCursorTowards(engine::Vector3 target);
  float CursorDistanceTo(engine::Vector3 target) const;
  float FrameTime() const;
  bool PointsSet(TutorialIndex index) const;

  engine::Ref<Cursor> _cursor;             // editor: the hand
  engine::Ref<engine::SceneObject> _view;  // editor: shown while a demonstration runs
  float _cursorSpeed = 1.4f;               // editor
  float _hookOffset = 2.0f;                // editor: world distance, T2Point3 to T2Point2
  engine::Ref<Tutorial> _tutorial;         // Find: the level's tutorial; may be absent
  engine::RoutineHandle _routine;
  engine::RoutineHandle _hideCursorCor;
  bool _stoneFinished = false;
  bool _stoneAttached = false;
};

}  // namespace game
