#include <gtest/gtest.h>

#include "di_fixture.h"

namespace di_test {
namespace {

using Lines = std::vector<std::string>;

class StartProtocol : public DiTest {
 protected:
  // System root plus one probe object per name, built the way a scene file is loaded.
  std::vector<Probe*> BuildScene(const std::vector<std::string>& names) {
    std::vector<Probe*> probes;
    GetScene().BeginAwakeBatch();
    BuildSystemRoot();
    for (const std::string& n : names) {
      probes.push_back(&GetScene().CreateObject(n).AddComponent<Probe>());
    }
    GetScene().EndAwakeBatch();
    return probes;
  }
};

TEST_F(StartProtocol, QueuedComponentsAllRunTheFirstStepBeforeAnyRunsTheSecond) {
  BuildScene({"A", "B", "C"});
  EXPECT_TRUE(Journal().empty()) << "nothing starts before the root's first frame";
  StepFrames(1);
  // B can rely on the first step of C in its own second step, but not on C's second. The engine's
  // Start comes after the whole protocol.
  EXPECT_EQ(Journal(), (Lines{"A.start", "B.start", "C.start", "A.after", "A.last", "B.after",
                              "B.last", "C.after", "C.last", "A.Start", "B.Start", "C.Start"}));
  EXPECT_TRUE(Root()->WasStart());
  // The third step waits for the next frame in its middle, so its last line needs one more step.
  StepFrames(1);
  EXPECT_EQ(Journal().back(), "C.lastEnd");
}

TEST_F(StartProtocol, TheFrameworksServiceFieldsComeFromTheSystemRoot) {
  Probe* probe = BuildScene({"A"}).front();
  EXPECT_EQ(probe->Bus(), &Root()->Signal());
  EXPECT_EQ(probe->Wait(), _wait);
}

TEST_F(StartProtocol, AComponentCreatedAfterTheFirstFrameStartsInsideItsCreation) {
  BuildScene({"A"});
  // The second frame lets A finish its routine, so A.lastEnd cannot land in the cleared journal.
  StepFrames(2);
  Journal().clear();
  GetScene().CreateObject("Late").AddComponent<Probe>();
  // The three steps are done before AddComponent returns, so the caller gets a started component.
  EXPECT_EQ(Journal(), (Lines{"Late.start", "Late.after", "Late.last"}));
  StepFrames(1);
  EXPECT_EQ(Journal(),
            (Lines{"Late.start", "Late.after", "Late.last", "Late.Start", "Late.lastEnd"}))
      << "its own first frame comes after the protocol";
}

TEST_F(StartProtocol, AComponentOnAnInactiveObjectStartsAtFirstActivation) {
  GetScene().BeginAwakeBatch();
  BuildSystemRoot();
  engine::SceneObject& sleeper = GetScene().CreateObject("Sleeper");
  // Switched off before the probe is added, so closing the batch neither injects nor queues it.
  sleeper.SetActive(false);
  Probe& probe = sleeper.AddComponent<Probe>();
  GetScene().EndAwakeBatch();
  StepFrames(2);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(probe.Bus(), nullptr) << "not injected before activation";
  sleeper.SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"Sleeper.start", "Sleeper.after", "Sleeper.last"}));
  EXPECT_EQ(probe.Bus(), &Root()->Signal());
}

TEST_F(StartProtocol, ActivationBeforeTheFirstFrameJoinsTheQueue) {
  GetScene().BeginAwakeBatch();
  BuildSystemRoot();
  GetScene().CreateObject("A").AddComponent<Probe>();
  engine::SceneObject& sleeper = GetScene().CreateObject("Sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<Probe>();
  GetScene().EndAwakeBatch();
  // The root has not had its first frame yet, so activation puts the probe in the queue behind A
  // and does not start it at once.
  sleeper.SetActive(true);
  EXPECT_TRUE(Journal().empty());
  StepFrames(1);
  EXPECT_EQ(Lines(Journal().begin(), Journal().begin() + 2), (Lines{"A.start", "Sleeper.start"}));
}

TEST_F(StartProtocol, AQueuedComponentSwitchedOffGetsTwoStepsAndNoThird) {
  std::vector<Probe*> probes = BuildScene({"A", "Off"});
  probes[1]->GetSceneObject().SetActive(false);
  StepFrames(2);
  // The queue still runs the two plain steps of the inactive object, but its routine is not
  // started and the engine does not call its Start, so Off.last and Off.Start are missing.
  EXPECT_EQ(Journal(), (Lines{"A.start", "Off.start", "A.after", "A.last", "Off.after", "A.Start",
                              "A.lastEnd"}));
}

TEST_F(StartProtocol, AFailingFirstStepIsLoggedAndTheOthersStillStart) {
  GetScene().BeginAwakeBatch();
  BuildSystemRoot();
  GetScene().CreateObject("Bad").AddComponent<FailingProbe>();
  GetScene().CreateObject("B").AddComponent<Probe>();
  GetScene().EndAwakeBatch();
  StepFrames(1);
  EXPECT_EQ(ErrorCount(), 1u);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "probe refuses to start"));
  // Bad goes on to its second and third steps after the throw, so the failure costs one log entry
  // and skips nothing that follows.
  EXPECT_EQ(Lines(Journal().begin(), Journal().begin() + 6),
            (Lines{"Bad.start", "B.start", "Bad.after", "Bad.last", "B.after", "B.last"}));
}

TEST_F(StartProtocol, AComponentDestroyedWhileQueuedIsNotStarted) {
  std::vector<Probe*> probes = BuildScene({"A", "Gone"});
  engine::Engine::Destroy(probes[1]);
  StepFrames(1);
  for (const std::string& line : Journal()) {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    EXPECT_EQ(line.rfind("Gone", 0), std::string::npos) << line;
  }
}

TEST_F(StartProtocol, WithoutAnActiveRootTheComponentIsLoggedAndNotStarted) {
  GetScene().BeginAwakeBatch();
  engine::SceneObject& system = BuildSystemRoot();
  system.SetActive(false);
  Probe& probe = GetScene().CreateObject("A").AddComponent<Probe>();
  GetScene().EndAwakeBatch();
  StepFrames(1);
  EXPECT_EQ(probe.Bus(), nullptr);
  // The engine still calls Start although nothing was injected, so a Start method cannot take
  // filled fields for granted.
  EXPECT_EQ(Journal(), (Lines{"A.Start"}));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no active MonoDI"));
}

TEST_F(StartProtocol, TheNextSceneFindsAndCollectsItsOwnRoot) {
  BuildScene({"A"});
  StepFrames(1);
  GetEngine().NewScene("Second");
  EXPECT_EQ(framework::MonoDI::Instance(), nullptr) << "a destroyed root counts as absent";
  Journal().clear();
  // BuildScene builds a new system root, so Root() names the second scene's root from here on.
  Probe* second = BuildScene({"B"}).front();
  EXPECT_EQ(framework::MonoDI::Instance(), Root());
  EXPECT_EQ(second->Bus(), &Root()->Signal());
  EXPECT_NE(second->Bus(), nullptr);
  StepFrames(1);
  EXPECT_EQ(Journal().front(), "B.start");
}

}  // namespace
}  // namespace di_test
