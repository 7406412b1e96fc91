// The level's win/lose rule: registering patients, counting finishes, the order of the signals.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rescue_fixture.h"

namespace rescue_test {
namespace {

class GameCoreRule : public RescueTest {
 protected:
  // A level with `count` bare patients (no lifebuoy: each logs a scene error and still registers).
  void Build(int count) {
    BeginLevel();
    for (int i = 0; i < count; ++i) {
      _pacients.push_back(
          &GetScene().CreateObject("Pacient" + std::to_string(i)).AddComponent<game::Pacient>());
    }
    // The patients are registered by the time EndLevel returns: tests read the count right after
    // Build without stepping a frame.
    EndLevel();
  }
  // The scene owns the patients; these pointers go stale when the level is torn down and must be
  // cleared before the next Build.
  std::vector<game::Pacient*> _pacients;
};

struct FinishCase {
  const char* Name;
  int Pacients;
  std::vector<int> Finishes;  // indices of the patients reporting, in order
  std::vector<std::string> Expected;
};

TEST_F(GameCoreRule, CountsDistinctFinishesAgainstTheRegister) {
  const std::vector<FinishCase> cases = {
      {"one patient", 1, {0}, {"finish(win,22,shown)", "end-game"}},
      {"the same patient twice", 1, {0, 0}, {"finish(win,22,shown)", "end-game"}},
      {"three, the second twice", 3, {0, 1, 1, 2}, {"finish(win,22,shown)", "end-game"}},
      {"three, then repeats after the win",
       3,
       {2, 1, 0, 0, 1},
       {"finish(win,22,shown)", "end-game"}},
      {"two of three", 3, {0, 1}, {}},
      {"a repeated patient is not a second one", 2, {1, 1, 1}, {}},
  };
  for (const FinishCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // One test body runs many levels, so each case gets a fresh one; otherwise the patients and
    // signals of the case before would count in this one. The SetUp and TearDown that gtest calls
    // itself still pair up around the loop.
    TearDown();
    SetUp();
    _pacients.clear();
    Build(c.Pacients);
    ASSERT_EQ(Core().PacientCount(), static_cast<std::size_t>(c.Pacients));
    for (int index : c.Finishes) {
      // Repeats do not count: with three patients, 0, 1, 1 makes two distinct finishes and the
      // following 2 wins. In 2, 1, 0, 0, 1 the third report wins and the last two fire nothing.
      Core().OnPacientFinish(*_pacients[static_cast<std::size_t>(index)]);
    }
    EXPECT_EQ(Signals().Entries, c.Expected);
    EXPECT_EQ(Core().IsFinished(), !c.Expected.empty());
    for (bool finishedThen : Signals().CoreFinishedAtFinish) {
      EXPECT_FALSE(finishedThen) << "the finish signal runs before the core counts itself finished";
    }
  }
}

TEST_F(GameCoreRule, APatientRegistersOnce) {
  Build(1);
  Core().AddPacient(*_pacients[0]);
  EXPECT_EQ(Core().PacientCount(), 1u);
}

TEST_F(GameCoreRule, ALevelWithoutPatientsNeverWins) {
  // With no patients, finished and registered are both 0; that equality must not count as a win.
  Build(0);
  StepFrames(120);
  // A patient that never started (inactive) is not registered; its finish cannot win the level.
  engine::SceneObject& stray = GetScene().CreateObject("Stray");
  // Switched off before the patient is added, so the component has no chance to start and
  // register.
  stray.SetActive(false);
  auto& pacient = stray.AddComponent<game::Pacient>();
  Core().OnPacientFinish(pacient);
  EXPECT_TRUE(Signals().Entries.empty());
  EXPECT_FALSE(Core().IsFinished());
}

TEST_F(GameCoreRule, KillsLoseUntilTheLevelIsWon) {
  struct KillCase {
    const char* Name;
    std::vector<std::string> Steps;  // "kill" or "finish <index>"
    std::vector<std::string> Expected;
  };
  const std::vector<KillCase> cases = {
      {"one kill", {"kill"}, {"finish(lost,0,shown)", "end-game"}},
      {"two kills",
       {"kill", "kill"},
       {"finish(lost,0,shown)", "end-game", "finish(lost,0,shown)", "end-game"}},
      {"a kill after the win",
       {"finish 0", "finish 1", "kill"},
       {"finish(win,22,shown)", "end-game"}},
      {"no win after a kill", {"kill", "finish 1"}, {"finish(lost,0,shown)", "end-game"}},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    _pacients.clear();
    Build(2);
    for (const std::string& step : c.Steps) {
      if (step == "kill") {
        // A loss leaves IsFinished false, so a second kill fires its pair of signals again; after
        // a win a kill fires nothing.
        Core().OnKillPacient();
      } else {
        // Dropping the 7 characters of "finish " leaves the index: "finish 1" gives 1.
        Core().OnPacientFinish(*_pacients[static_cast<std::size_t>(std::stoi(step.substr(7)))]);
      }
    }
    EXPECT_EQ(Signals().Entries, c.Expected);
  }
}

TEST_F(GameCoreRule, ALossLeavesTheCoreUnfinished) {
  Build(1);
  Core().OnKillPacient();
  EXPECT_FALSE(Core().IsFinished());
}

TEST_F(GameCoreRule, EachStartOfLevelStartsTheGame) {
  Build(1);
  framework::SignalBus& bus = Level().System().Root->Signal();
  // Fires the menu's signal directly. Each one starts the game before the next is fired, so the
  // entries alternate; a game already started does not hold back a second start.
  bus.Fire(framework::StartMenu::OnStartLevel{});
  bus.Fire(framework::StartMenu::OnStartLevel{});
  EXPECT_EQ(Signals().Entries,
            (std::vector<std::string>{"start-level", "start-game", "start-level", "start-game"}));
}

}  // namespace
}  // namespace rescue_test
