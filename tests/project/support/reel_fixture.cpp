#include "tests/project/support/reel_fixture.h"

#include "template/signal/signal_bus.h"
#include "tests/project/support/course_text.h"

namespace reel_test {

void SignalJournal::Subscribe(framework::SignalBus& bus) {
  bus.Sub(framework::Callback<game::OnAttachRope>(*this, &SignalJournal::Attached));
  bus.Sub(framework::Callback<framework::FinishLevelHandler::FinishSignal>(
      *this, &SignalJournal::Finished));
  bus.Sub(framework::Callback<game::Data::OnEndGame>(*this, &SignalJournal::Ended));
  bus.Sub<game::OnRopeTorn>(framework::Callback<game::OnRopeTorn>::Closure(
      [this](game::OnRopeTorn) { Course.push_back("torn"); }));
  bus.Sub<game::OnLevelFinished>(framework::Callback<game::OnLevelFinished>::Closure(
      [this](game::OnLevelFinished s) { Course.push_back(course_text::Finished(s)); }));
}

void SignalJournal::Attached(game::OnAttachRope signal) {
  // Stored before the callback runs, so OnAttach already finds this signal as the last entry of
  // Attaches.
  Attaches.push_back(signal);
  if (OnAttach) {
    OnAttach();
  }
}

void SignalJournal::Finished(framework::FinishLevelHandler::FinishSignal signal) {
  Finishes.push_back(signal);
  Course.push_back("finish");
}

void SignalJournal::Ended(game::Data::OnEndGame /*signal*/) { ++EndGames; }

void ReelTest::SetUp() {
  EngineTest::SetUp();
  engine::Physics::ResetSettings();
  _level = std::make_unique<level_builder::LevelBuilder>(GetScene());
}

void ReelTest::TearDown() {
  if (_watch) {
    for (State s : _watch->Seen) {
      EXPECT_NE(s, State::Drag) << "no sequence of operations enters Drag";
    }
  }
  EngineTest::TearDown();
  // The system root's configs hold a raw pointer to tuning owned by the builder, so the builder
  // must outlive the base teardown.
  _level.reset();
}

void ReelTest::BeginLevel() {
  Level().Begin();
  Level().AddSystemRoot();
  Level().AddCamera();
  Level().AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Level().AddSystemInput();
}

void ReelTest::EndLevel(bool startGame) {
  Level().End();
  _journal = &GetScene().CreateObject("Journal").AddComponent<SignalJournal>();
  // Subscribed before the start frame, so signals fired during that frame are recorded too.
  _journal->Subscribe(Level().System().Root->Signal());
  StepFrames(1);
  if (startGame) {
    Level().StartGame();
  }
}

void ReelTest::Watch(game::RopeHandler& rope) {
  _watch = &GetScene().CreateObject("Watch").AddComponent<StateWatch>();
  _watch->Rope = &rope;
}

void ReelTest::Press(Vector3 world) {
  Level().PressAt(world);
  StepFrames(1);
}

void ReelTest::Hold(Vector3 world, int frames) {
  for (int i = 0; i < frames; ++i) {
    Level().MoveTo(world);
    StepFrames(1);
  }
}

void ReelTest::Release(Vector3 world) {
  Level().ReleaseAt(world);
  StepFrames(1);
}

void ReelTest::DragAndRelease(const level_builder::RopeParts& rope, Vector3 target, int frames) {
  Press(rope.HeadObject->Position());
  Hold(target, frames);
  Release(target);
}

}  // namespace reel_test
