/*
 * Picks the demonstration that is due when a level starts, runs it next to the routine that hides
 * the hand during touches, and stops both on the catch that completes it. Two flags link the catch
 * handler and the coroutines: OnAttach sets _stoneAttached, which moves T2 out of its first stage,
 * and T2 sets _stoneFinished, which lets OnAttach end it. The stored key is read again at each
 * catch, so once it is 1 further catches change nothing.
 */
#include "project/tutorial/tutorial_ui.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_descriptor.h"
#include "project/tutorial/tutorial.h"
#include "template/signal/signal_bus.h"

namespace game {
namespace {

std::string_view KeyOf(TutorialUi::TutorialIndex index) {
  switch (index) {
    case TutorialUi::TutorialIndex::T1:
      return TutorialUi::kT1Key;
    case TutorialUi::TutorialIndex::T2:
      return TutorialUi::kT2Key;
    case TutorialUi::TutorialIndex::None:
      break;
  }
  // None, or a value outside the enum, yields an empty key, which ShowTutorial answers with false
  // and SetTutorial ignores.
  return {};
}

}  // namespace

void TutorialUi::OnSyncStart() {
  if (!SignalBus) {
    return;
  }
  SignalBus->Sub(
      framework::Callback<framework::StartMenu::OnStartLevel>(*this, &TutorialUi::OnStartLevel));
  SignalBus->Sub(framework::Callback<OnAttachRope>(*this, &TutorialUi::OnAttach));
}

bool TutorialUi::ShowTutorial(TutorialIndex index) {
  const std::string_view key = KeyOf(index);
  if (key.empty() || !engine::Engine::HasCurrent()) {
    return false;
  }
  // The default of 0 makes a key that was never stored count as not yet shown.
  return engine::Engine::Current().GetPreferences().GetInt(key, 0) == 0;
}

void TutorialUi::SetTutorial(TutorialIndex index) {
  const std::string_view key = KeyOf(index);
  if (key.empty() || !engine::Engine::HasCurrent()) {
    return;
  }
  engine::Engine::Current().GetPreferences().SetInt(key, 1);
}

bool TutorialUi::Shows(TutorialIndex index) const {
  // Since _tutorial->Index holds one value, at most one of T1 and T2 can be shown in a level.
  return _tutorial && _tutorial->Index == index && ShowTutorial(index);
}

void TutorialUi::OnStartLevel(framework::StartMenu::OnStartLevel /*signal*/) {
  if (Shows(TutorialIndex::T1)) {
    StartDemonstration(TutorialT1Cor());
  } else if (Shows(TutorialIndex::T2)) {
    StartDemonstration(TutorialT2Cor());
  }
}

void TutorialUi::StartDemonstration(engine::Routine demonstration) {
  if (!_cursor || !_view) {
    engine::Log::Error("TutorialUi on " + GetSceneObject().Path() +
                       ": _cursor and _view must be set; no demonstration is shown");
    return;
  }
  // _tutorial needs no test: OnStartLevel gets here only after Shows, which is false without one.
  // Checking the points before anything is shown keeps the overlay hidden when the level is set up
  // incompletely.
  if (!PointsSet(_tutorial->Index)) {
    engine::Log::Error("TutorialUi on " + GetSceneObject().Path() + ": the Tutorial on " +
                       _tutorial->GetSceneObject().Path() +
                       " lacks points of its demonstration; nothing is shown");
    return;
  }
  _view->SetActive(true);
  _hideCursorCor = StartRoutine(HideCursorCor());
  _routine = StartRoutine(std::move(demonstration));
}

void TutorialUi::StopDemonstration() {
  StopRoutine(_routine);
  StopRoutine(_hideCursorCor);
  if (_view) {
    _view->SetActive(false);
  }
}

// Three independent tests; the head type is not looked at.
void TutorialUi::OnAttach(OnAttachRope /*signal*/) {
  if (Shows(TutorialIndex::T1)) {
    StopDemonstration();
    SetTutorial(TutorialIndex::T1);
  }
  // Set for T2 only, because HideCursorCor reads the flag and would keep T1's hand hidden after a
  // touch.
  if (Shows(TutorialIndex::T2)) {
    _stoneAttached = true;
  }
  // The first catch finds _stoneFinished false, so T2 goes on to its second stage. A catch after
  // that stage has begun finds both flags true, stops the routines and stores the key.
  if (_stoneAttached && _stoneFinished && Shows(TutorialIndex::T2)) {
    StopDemonstration();
    SetTutorial(TutorialIndex::T2);
  }
}

bool TutorialUi::PointsSet(TutorialIndex index) const {
  // Requires a non-null _tutorial; callers test it first. Any index other than T1 is checked
  // against T2's four points.
  const Tutorial& t = *_tutorial;
  if (index == TutorialIndex::T1) {
    return t.T1Point1 && t.T1Point2;
  }
  return t.T2Point1 && t.T2Point2 && t.T2Point3 && t.T2Point4;
}

float TutorialUi::FrameTime() const { return GetScene().GetEngine().GetTime().DeltaTime(); }

void TutorialUi::MoveCursorTowards(engine::Vector3 target) {
  engine::Transform& hand = _cursor->GetTransform();
  // Scaled by frame time so that speed does not depend on the frame rate: 1.4 x 500 is 700 units a
  // second, or 14 in a frame of 0.02 s.
  const float step = _cursorSpeed * kScreenUnitsPerSecond * FrameTime();
  hand.SetPosition(engine::Vector3::MoveTowards(hand.Position(), target, step));
}

float TutorialUi::CursorDistanceTo(engine::Vector3 target) const {
  return engine::Vector3::Distance(_cursor->GetTransform().Position(), target);
}

void TutorialUi::Describe(engine::TypeBuilder<TutorialUi>& t) {
  t.Base<framework::InjectedMono>();
  t.Field("_cursor", &TutorialUi::_cursor);
  t.Field("_view", &TutorialUi::_view);
  t.Field("_cursorSpeed", &TutorialUi::_cursorSpeed);
  t.Field("_hookOffset", &TutorialUi::_hookOffset);
  t.Field("_tutorial", &TutorialUi::_tutorial, engine::Marker::Find);
}

}  // namespace game
