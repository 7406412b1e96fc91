#pragma once
// One level built in code per test, with the signals of interest journaled.
#include <memory>
#include <string>
#include <vector>

#include "project/configs/course_signals.h"
#include "project/configs/on_attach_rope.h"
#include "template/ui/finish_level_handler.h"
#include "tests/project/support/level_builder.h"
#include "tests/support/engine_fixture.h"

namespace reel_test {

using engine::Vector3;
using game::Data;
using State = game::Data::KatushkaState;

// Records what the rope gameplay fires; subscribed as a plain component of the scene.
class SignalJournal : public engine::Component {
 public:
  void Subscribe(framework::SignalBus& bus);

  std::vector<game::OnAttachRope> Attaches;
  std::vector<framework::FinishLevelHandler::FinishSignal> Finishes;
  int EndGames = 0;
  // The course signals and the finish signal in firing order: "torn", "finished(tear,0)", "finish".
  std::vector<std::string> Course;
  // Taken when OnAttachRope arrives: what the rope looked like at that moment.
  std::function<void()> OnAttach;

 private:
  void Attached(game::OnAttachRope signal);
  void Finished(framework::FinishLevelHandler::FinishSignal signal);
  void Ended(game::Data::OnEndGame signal);
};

// Samples a rope's state every frame, so a test can tell which states it passed through.
class StateWatch : public engine::Component {
 public:
  engine::Ref<game::RopeHandler> Rope;
  std::vector<State> Seen;

 protected:
  void LateUpdate() override {
    if (Rope) {
      Seen.push_back(Rope->State());
    }
  }
};

class ReelTest : public testing_support::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  level_builder::LevelBuilder& Level() { return *_level; }
  // Opens the batch with a system root, a camera, a floor at y = 0 and the input router.
  void BeginLevel();
  // Closes the batch, runs the start frame and (unless told not to) opens input.
  void EndLevel(bool startGame = true);

  // One frame of each pointer phase at a world point.
  void Press(Vector3 world);
  void Hold(Vector3 world, int frames = 1);
  void Release(Vector3 world);
  // Press on the head, drag it to `target` over `frames` held frames, release there.
  void DragAndRelease(const level_builder::RopeParts& rope, Vector3 target, int frames = 90);

  SignalJournal* Journal() const { return _journal; }
  // Every frame's state of the rope from now on; TearDown checks that none was Drag.
  void Watch(game::RopeHandler& rope);
  const std::vector<State>& Seen() const { return _watch->Seen; }

 private:
  std::unique_ptr<level_builder::LevelBuilder> _level;
  SignalJournal* _journal = nullptr;
  StateWatch* _watch = nullptr;
};

}  // namespace reel_test
