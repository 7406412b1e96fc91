/*
 * Drives a state machine through whole frames and checks when states are exited, entered and
 * updated. The fixture builds one machine object with five child states. The states write their
 * enter and exit calls to one shared journal, while update calls are counted per state. Tests
 * request a state by name, step frames and then compare the journal and the active state, so the
 * order of requests and steps matters.
 */
#include "template/state_machine/state_machine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "tests/support/engine_fixture.h"

namespace {

using framework::StateMachine;

// One list serves the whole process and outlives a single test, so SetUp empties it before
// building the scene.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Named : public framework::State {
 public:
  // The entry carries the scene object's name, not the key used in the machine's list, so the two
  // "Twin" states would show up as Dup1 and Dup2.
  void StateEnter() override { Journal().push_back(GetSceneObject().Name() + ".enter"); }
  void StateUpdate() override { ++Updates; }
  void StateFixedUpdate() override { ++FixedUpdates; }
  void StateExit() override { Journal().push_back(GetSceneObject().Name() + ".exit"); }
  int Updates = 0;
  int FixedUpdates = 0;
};

class StateMachineTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
    GetScene().BeginAwakeBatch();
    engine::SceneObject& o = GetScene().CreateObject("Machine");
    _machine = &o.AddComponent<StateMachine>();
    for (const char* name : {"Idle", "Walk", "Run", "Dup1", "Dup2"}) {
      _states.push_back(&o.CreateChild(name).AddComponent<Named>());
    }
    // The list is filled before the awake batch ends, so the machine already has its states when
    // creation completes. Indexes 3 and 4 share a key on purpose.
    _machine->states = {{"Idle", _states[0]},
                        {"Walk", _states[1]},
                        {"Run", _states[2]},
                        {"Twin", _states[3]},
                        {"Twin", _states[4]}};
    GetScene().EndAwakeBatch();
  }
  Named* Idle() const { return _states[0]; }
  Named* Walk() const { return _states[1]; }
  Named* Run() const { return _states[2]; }

  StateMachine* _machine = nullptr;
  std::vector<Named*> _states;
};

TEST_F(StateMachineTest, CreationHandsEveryStateItsMachine) {
  for (Named* s : _states) {
    EXPECT_EQ(s->StateMachine.Get(), _machine);
  }
}

// At 60 frames a second, 20 frames are about 0.33 s, short of the 0.5 s wait, and 40 frames are
// about 0.67 s, past it.
TEST_F(StateMachineTest, TheNameIsReportedAtOnceAndTheStateEnteredAfterTheWait) {
  _machine->SetState("Idle", 0.5f);
  EXPECT_EQ(_machine->ActiveStateName(), "Idle");
  EXPECT_EQ(_machine->ActiveState(), nullptr);
  StepFrames(20);
  EXPECT_EQ(_machine->ActiveState(), nullptr);
  StepFrames(20);
  EXPECT_EQ(_machine->ActiveState(), Idle());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle.enter"}));
}

TEST_F(StateMachineTest, AZeroWaitIsNeverEnteredInsideTheCall) {
  _machine->SetState("Idle", 0);
  EXPECT_TRUE(Journal().empty());
  StepFrames(1);
  EXPECT_EQ(_machine->ActiveState(), Idle());
}

// Idle stays active during the wait, so both requests exit it, and the second replaces the pending
// Walk. Walk is therefore neither entered nor updated.
TEST_F(StateMachineTest, TwoRequestsDuringOneWaitExitTwiceAndEnterOnlyTheSecond) {
  _machine->SetState("Idle", 0);
  StepFrames(1);
  Journal().clear();
  _machine->SetState("Walk", 0.5f);
  _machine->SetState("Run", 0.5f);
  StepFrames(5);
  EXPECT_EQ(_machine->ActiveState(), Idle()) << "the old state keeps its calls until the entry";
  int updates = Idle()->Updates;
  StepFrames(40);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle.exit", "Idle.exit", "Run.enter"}));
  EXPECT_EQ(_machine->ActiveState(), Run());
  EXPECT_GT(updates, 0);
  EXPECT_GT(Run()->Updates, 0);
  EXPECT_GT(Run()->FixedUpdates, 0);
  EXPECT_EQ(Walk()->Updates, 0);
}

TEST_F(StateMachineTest, RequestingTheActiveStateChangesNothingAndAPendingTransitionCompletes) {
  _machine->SetState("Idle", 0);
  StepFrames(1);
  Journal().clear();
  // The 0.2 s wait is about 12 frames, so the 30 frames below are enough for Walk to be entered.
  _machine->SetState("Walk", 0.2f);
  _machine->SetState("Idle", 0);  // Idle is still the active state
  EXPECT_EQ(_machine->ActiveStateName(), "Walk");
  StepFrames(30);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Idle.exit", "Walk.enter"}));
}

TEST_F(StateMachineTest, AnUnknownNameIsLoggedAndChangesNothing) {
  _machine->SetState("Idle", 0);
  // Idle is still waiting for its entry here, so this also checks that a failed request does not
  // cancel a pending one.
  _machine->SetState("Fly", 0);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "State does not exist"));
  EXPECT_EQ(_machine->ActiveStateName(), "Idle");
  StepFrames(1);
  EXPECT_EQ(_machine->ActiveState(), Idle());
}

TEST_F(StateMachineTest, TheLaterOfTwoEntriesWithOneNameIsUsed) {
  _machine->SetState("Twin", 0);
  StepFrames(1);
  EXPECT_EQ(_machine->ActiveState(), _states[4]);
}

}  // namespace
