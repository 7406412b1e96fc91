// The level's win/lose rule: registering patients, counting finishes, the order of the signals.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/project/support/rescue_fixture.h"

namespace rescue_test {
namespace {

class GameCoreRule : public RescueTest {
 protected:
  // A level with `count` bare patients (no lifebuoy: each logs a scene error and still registers).
  void Build(int count) {
    BeginLevel();
    for (int i = 0; i < count; ++i) {
      // A patient's position in _pacients is the index that the case tables use.
      _pacients.push_back(
          &GetScene().CreateObject("Pacient" + std::to_string(i)).AddComponent<game::Pacient>());
    }
    // Patients register when the level starts, so PacientCount is only meaningful after this call.
    EndLevel();
  }
  std::vector<game::Pacient*> _pacients;
};

// An empty Expected means that the level must not be won; the test derives the expected IsFinished
// from that.
struct FinishCase {
  const char* Name;
  int Pacients;
  std::vector<int> Finishes;  // indices of the patients reporting, in order
  std::vector<std::string> Expected;
};

class GameCoreFinishes : public GameCoreRule, public testing::WithParamInterface<FinishCase> {};

TEST_P(GameCoreFinishes, CountDistinctFinishesAgainstTheRegister) {
  const FinishCase& c = GetParam();
  Build(c.Pacients);
  // Stops the test if registration went wrong, since the win depends on the size of the register.
  ASSERT_EQ(Core().PacientCount(), static_cast<std::size_t>(c.Pacients));
  for (int index : c.Finishes) {
    Core().OnPacientFinish(*_pacients[static_cast<std::size_t>(index)]);
  }
  EXPECT_EQ(Signals().Entries, c.Expected);
  EXPECT_EQ(Core().IsFinished(), !c.Expected.empty());
  // Holds one entry per finish signal, so the loop has nothing to check in the rows without a win.
  for (bool finishedThen : Signals().CoreFinishedAtFinish) {
    EXPECT_FALSE(finishedThen) << "the finish signal runs before the core counts itself finished";
  }
}

const std::vector<std::string> kWon{"finish(win,22,shown)", "end-game"};

// Distinct patients count, not reports. In ARepeatedPatientIsNotASecondOne three reports of
// patient 1 still make one of two, so nothing fires. In ThreeTheSecondTwice the reports 0, 1, 1
// make two of three and only the 2 completes the level. Reports after the win add no further
// signals.
INSTANTIATE_TEST_SUITE_P(
    Register, GameCoreFinishes,
    testing::Values(FinishCase{"OnePatient", 1, {0}, kWon},
                    FinishCase{"TheSamePatientTwice", 1, {0, 0}, kWon},
                    FinishCase{"ThreeTheSecondTwice", 3, {0, 1, 1, 2}, kWon},
                    FinishCase{"ThreeThenRepeatsAfterTheWin", 3, {2, 1, 0, 0, 1}, kWon},
                    FinishCase{"TwoOfThree", 3, {0, 1}, {}},
                    FinishCase{"ARepeatedPatientIsNotASecondOne", 2, {1, 1, 1}, {}}),
    [](const testing::TestParamInfo<FinishCase>& row) { return std::string(row.param.Name); });

TEST_F(GameCoreRule, APatientRegistersOnce) {
  Build(1);
  // The patient has already registered itself at the start, so this is a second registration of
  // the same one.
  Core().AddPacient(*_pacients[0]);
  EXPECT_EQ(Core().PacientCount(), 1u);
}

TEST_F(GameCoreRule, ALevelWithoutPatientsNeverWins) {
  Build(0);
  // With zero patients registered and zero finished the counts are equal, yet this must not be
  // taken for a win.
  StepFrames(120);
  // A patient that never started (inactive) is not registered; its finish cannot win the level.
  engine::SceneObject& stray = GetScene().CreateObject("Stray");
  // Deactivated before the component is added, so the patient never starts and never registers
  // itself.
  stray.SetActive(false);
  auto& pacient = stray.AddComponent<game::Pacient>();
  Core().OnPacientFinish(pacient);
  EXPECT_TRUE(Signals().Entries.empty());
  EXPECT_FALSE(Core().IsFinished());
}

struct KillCase {
  const char* Name;
  std::vector<std::string> Steps;  // "kill" or "finish <index>"
  std::vector<std::string> Expected;
};

class GameCoreKills : public GameCoreRule, public testing::WithParamInterface<KillCase> {};

TEST_P(GameCoreKills, LoseUntilTheLevelIsWon) {
  const KillCase& c = GetParam();
  // Two patients, so that a single finish step does not win the level.
  Build(2);
  for (const std::string& step : c.Steps) {
    if (step == "kill") {
      Core().OnKillPacient();
    } else {
      // Skips the seven characters of "finish " and parses the rest: "finish 1" gives index 1.
      Core().OnPacientFinish(*_pacients[static_cast<std::size_t>(std::stoi(step.substr(7)))]);
    }
  }
  EXPECT_EQ(Signals().Entries, c.Expected);
}

const std::vector<std::string> kLost{"finish(lost,0,shown)", "end-game"};

// A loss does not latch: the second kill sends the same pair of signals again. A win does latch,
// so a kill after it sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Rule, GameCoreKills,
    testing::Values(KillCase{"OneKill", {"kill"}, kLost},
                    KillCase{
                        "TwoKills",
                        {"kill", "kill"},
                        {"finish(lost,0,shown)", "end-game", "finish(lost,0,shown)", "end-game"}},
                    KillCase{"AKillAfterTheWin", {"finish 0", "finish 1", "kill"}, kWon},
                    KillCase{"NoWinAfterAKill", {"kill", "finish 1"}, kLost}),
    [](const testing::TestParamInfo<KillCase>& row) { return std::string(row.param.Name); });

// The course signals say what happened before the finish signal they lead to: each rescue with
// the count on board, a kill, and the finish with its cause; nothing after the level is won.
TEST_F(GameCoreRule, TheCourseSignalsLeadTheFinish) {
  Build(2);
  Core().OnPacientFinish(*_pacients[0]);
  Core().OnPacientFinish(*_pacients[0]);
  Core().OnPacientFinish(*_pacients[1]);
  Core().OnKillPacient();
  EXPECT_EQ(Signals().Course,
            (std::vector<std::string>{"rescued(1)", "rescued(2)", "finished(win,22)", "finish"}));
}

TEST_F(GameCoreRule, TheCourseSignalsTellAKillAndItsCause) {
  Build(2);
  Core().OnPacientFinish(*_pacients[1]);
  Core().OnKillPacient();
  EXPECT_EQ(Signals().Course,
            (std::vector<std::string>{"rescued(1)", "killed", "finished(shark,0)", "finish"}));
}

TEST_F(GameCoreRule, ALossLeavesTheCoreUnfinished) {
  Build(1);
  // IsFinished stands for a win only, which is why another kill can still report a loss.
  Core().OnKillPacient();
  EXPECT_FALSE(Core().IsFinished());
}

TEST_F(GameCoreRule, EachStartOfLevelStartsTheGame) {
  Build(1);
  framework::SignalBus& bus = Level().System().Root->Signal();
  // Fired straight on the bus without a menu, to show that the core answers every start signal and
  // keeps no "already started" state.
  bus.Fire(framework::StartMenu::OnStartLevel{});
  bus.Fire(framework::StartMenu::OnStartLevel{});
  EXPECT_EQ(Signals().Entries,
            (std::vector<std::string>{"start-level", "start-game", "start-level", "start-game"}));
}

}  // namespace
}  // namespace rescue_test
