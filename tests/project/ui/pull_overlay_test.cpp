// The pull overlay: registration, the button's press, hold and release forwarded to every
// registered rope, and who registers a real rope (one reeling a free catch) and when.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "project/attachments/object_attach.h"
#include "project/ui/game_info_ui.h"
#include "project/ui/pull_button.h"
#include "project/ui/rope_pull_registrar.h"
#include "tests/project/support/ui_level.h"

namespace controls_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using State = game::Data::KatushkaState;

// A rope face that writes down every call it gets, into a log shared by all of them.
class FakeRope : public game::IPullable {
 public:
  // Keeps a reference to the log, not a copy, so the log must outlive the rope.
  FakeRope(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  // Answers false on purpose: an overlay that asked would leave a log entry and might skip the
  // rope, and either would break the expected call lists.
  bool IsPullable() override {
    _log.push_back(_name + ".IsPullable");
    return false;
  }
  void StartPull() override { _log.push_back(_name + ".StartPull"); }
  // The flag is spelled out in the entry, so a list comparison also checks which kind of pull was
  // sent.
  void Pull(bool tear) override { _log.push_back(_name + (tear ? ".Pull(true)" : ".Pull(false)")); }
  void EndPull() override { _log.push_back(_name + ".EndPull"); }

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

// The same as a component, so it can be destroyed with its scene object.
class RopeComponent : public engine::Component, public game::IPullable {
 public:
  int Pulls = 0;
  bool IsPullable() override { return true; }
  void StartPull() override {}
  void Pull(bool) override { ++Pulls; }
  void EndPull() override {}
};

// The centre of the 300 x 200 button, which spans x 390 to 690 and y 200 to 400. kElsewhere, at y
// 1500, is far outside it.
constexpr Vector2 kButton{540, 300};
constexpr Vector2 kElsewhere{540, 1500};

class PullOverlay : public ui_level::UiLevelTest {
 protected:
  // Leaves the awake batch open, so a test can add its own objects before it calls EndLevel.
  void BeginOverlay() {
    BeginLevel();
    engine::SceneObject& overlay = AddPanel(Canvas(), "PullOverlay");
    _view = &AddPanel(overlay, "View");
    // Only the child is hidden. GameInfoUi sits on the overlay object, which stays active, so it
    // can still take registrations and show the view.
    _view->SetActive(false);
    engine::Image& image = AddImage(*_view, "PullButton", kButton, {300, 200});
    _button = &image.GetSceneObject().AddComponent<game::PullButton>();
    _ui = &overlay.AddComponent<game::GameInfoUi>();
    Set(*_ui, "_view", _view);
    Set(*_ui, "_pullButton", _button);
  }
  void BuildOverlay() {
    BeginOverlay();
    EndLevel();
  }
  // Empties the log as it returns it, so each check sees just the calls made since the previous
  // one. Some tests call it only to discard what the setup produced.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(_log);
    return out;
  }

  // Declared before the two ropes, which hold a reference to it: members are built in this order
  // and destroyed in reverse.
  std::vector<std::string> _log;
  FakeRope _a{"A", _log};
  FakeRope _b{"B", _log};
  engine::SceneObject* _view = nullptr;
  game::PullButton* _button = nullptr;
  game::GameInfoUi* _ui = nullptr;
};

TEST_F(PullOverlay, RegistrationKeepsOneEntryPerRopeAndTheViewFollowsTheList) {
  BuildOverlay();
  EXPECT_FALSE(_view->ActiveSelf()) << "as the scene gives it before the first rope";
  // Removing from an empty list must be harmless too, and must not show the view.
  _ui->RemoveRope(_a);
  EXPECT_FALSE(_ui->IsActive());
  _ui->AddRope(_a);
  _ui->AddRope(_a);
  EXPECT_EQ(_ui->RopeCount(), 1u);
  EXPECT_TRUE(_view->ActiveSelf());
  EXPECT_TRUE(_ui->IsActive());
  _ui->AddRope(_b);
  _ui->RemoveRope(_a);
  EXPECT_TRUE(_view->ActiveSelf());
  _ui->RemoveRope(_a);  // not registered any more: nothing changes
  EXPECT_EQ(_ui->RopeCount(), 1u);
  _ui->RemoveRope(_b);
  EXPECT_FALSE(_view->ActiveSelf());
  EXPECT_FALSE(_ui->IsActive());
  EXPECT_TRUE(TakeLog().empty()) << "registration calls nothing on the ropes";
}

TEST_F(PullOverlay, PressHoldAndReleaseReachEveryRopeInOrderWithoutAskingIsPullable) {
  BuildOverlay();
  _ui->AddRope(_a);
  _ui->AddRope(_b);
  StepFrames(1);
  PressAt(kButton);
  StepFrames(1);
  // The press comes in the frame's pointer events, its first pull in the same frame's update.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.StartPull", "B.StartPull", "A.Pull(false)",
                                                 "B.Pull(false)"}));
  EXPECT_TRUE(_ui->IsPressed());
  StepFrames(2);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.Pull(false)", "B.Pull(false)", "A.Pull(false)",
                                                 "B.Pull(false)"}));
  ReleaseAt(kElsewhere);  // a release off the button still ends the hold
  StepFrames(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.EndPull", "B.EndPull"}));
  // EndPull is sent once, at the release: further frames add neither pulls nor a second end.
  StepFrames(3);
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_FALSE(_ui->IsPressed());
}

TEST_F(PullOverlay, APressWithNoRopeOnlyMarksTheHold) {
  BuildOverlay();
  // With an empty list the overlay keeps the view hidden, and a hidden button could not be
  // pressed.
  _view->SetActive(true);  // shown by the scene although nothing is registered
  PressAt(kButton);
  StepFrames(3);
  EXPECT_TRUE(_ui->IsPressed());
  EXPECT_FALSE(_ui->IsActive());
  ReleaseAt(kButton);
  StepFrames(1);
  EXPECT_FALSE(_ui->IsPressed());
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PullOverlay, ARopeRegisteredDuringAHoldIsPulledButNotStartedUntilTheNextPress) {
  BuildOverlay();
  _ui->AddRope(_a);
  PressAt(kButton);
  StepFrames(1);
  TakeLog();
  // The hold began before B was known, so B has missed its StartPull. A rope must therefore accept
  // Pull, and later EndPull, without a start before them.
  _ui->AddRope(_b);
  StepFrames(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.Pull(false)", "B.Pull(false)"}));
  ReleaseAt(kButton);
  StepFrames(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.EndPull", "B.EndPull"}));
  PressAt(kButton);
  StepFrames(1);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"A.StartPull", "B.StartPull", "A.Pull(false)",
                                                 "B.Pull(false)"}));
}

TEST_F(PullOverlay, RemovingTheLastRopeDuringAHoldStopsThePullingAndItGetsNoEndPull) {
  BuildOverlay();
  _ui->AddRope(_a);
  PressAt(kButton);
  StepFrames(2);
  TakeLog();
  // Emptying the list hides the view in the middle of the hold, so the button goes away while the
  // pointer is still down.
  _ui->RemoveRope(_a);
  StepFrames(2);
  EXPECT_TRUE(TakeLog().empty()) << "no pulls once the list is empty";
  EXPECT_FALSE(_view->ActiveSelf());
  // The hidden button can no longer be released: its hold ended when it went away.
  EXPECT_FALSE(_ui->IsPressed());
  // The pointer really goes up only now, after the hold has ended, and this late release must not
  // send EndPull.
  ReleaseAt(kButton);
  StepFrames(1);
  EXPECT_TRUE(TakeLog().empty());
  // A rope registered later is not pulled by a hold that is over.
  _ui->AddRope(_b);
  StepFrames(3);
  EXPECT_TRUE(TakeLog().empty());
}

TEST_F(PullOverlay, ADestroyedRopeDropsOutOfTheList) {
  BeginOverlay();
  auto& rope = GetScene().CreateObject("Rope").AddComponent<RopeComponent>();
  EndLevel();
  _ui->AddRope(rope);
  PressAt(kButton);
  StepFrames(2);
  // Two frames give two pulls, because the frame of the press already pulls.
  EXPECT_EQ(rope.Pulls, 2);
  // The rope is destroyed without RemoveRope while the button is still held, so the next frames
  // run the pulling with a dead entry. The local reference must not be used after this.
  engine::Engine::Destroy(&rope.GetSceneObject());
  StepFrames(2);
  EXPECT_EQ(_ui->RopeCount(), 0u);
  EXPECT_FALSE(_view->ActiveSelf());
}

// A hook rope from (0, 5, 0) and a loose stone on the floor to its right, with the overlay and
// its registrar; input open.
class PullRegistration : public PullOverlay {
 protected:
  void Build(bool stoneHeld) {
    BeginOverlay();
    Level().AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    Level().AddSystemInput();
    _rope = Level().AddRope({});
    _stone = Level().AddLooseObject({"Stone", {3, 0.25f, 0}});
    // The detector at the stone's first collision point is what makes the stone count as held, so
    // that reeling it in is not a free reel.
    if (stoneHeld) {
      Level().AddDetectorAt(_stone.CollisionPoints.front()->GetSceneObject().Position());
    }
    _ui->GetSceneObject().AddComponent<game::RopePullRegistrar>();
    EndLevel();
    Level().StartGame();
    // Half a second for the rope and the stone to settle before a test acts on them.
    StepFrames(30);
  }
  // Drags the rope's head to just above the stone and lets go there. The target is repeated for 90
  // frames, 1.5 s, to give the head time to follow. Whether a catch came of it is for the caller
  // to assert.
  void CatchTheStone() {
    Level().PressAt(_rope.HeadObject->Position());
    StepFrames(1);
    for (int i = 0; i < 90; ++i) {
      Level().MoveTo({3, 0.8f, 0});
      StepFrames(1);
    }
    Level().ReleaseAt({3, 0.8f, 0});
    StepFrames(1);
  }
  game::RopeHandler& Rope() { return *_rope.Handler; }
  // The rope length held by the controller. Reeling shortens it, so an earlier value minus a later
  // one is the length taken in.
  float Rest() { return _rope.Controller->RopeLenght(); }

  level_builder::RopeParts _rope;
  level_builder::PointParts<game::ObjectAttach> _stone;
};

TEST_F(PullRegistration, ARopeReelingAFreeCatchIsRegisteredAndHoldingReelsItFaster) {
  Build(false);
  EXPECT_EQ(_ui->RopeCount(), 0u);
  CatchTheStone();
  ASSERT_TRUE(Rope().IsReelingFree());
  EXPECT_TRUE(_ui->Holds(Rope()));
  EXPECT_TRUE(_view->ActiveSelf()) << "the button appears while the rope reels";

  float before = Rest();
  StepFrames(10);
  // The baseline: what the rope reels in over 10 frames with nobody pressing.
  const float alone = before - Rest();
  PressAt(kButton);
  StepFrames(1);
  // Read after the frame of the press, so both measurements cover 10 full frames.
  before = Rest();
  StepFrames(10);
  const float held = before - Rest();
  // A ratio, so the test does not depend on the reel's absolute speed: if the rope alone took in
  // 0.10, holding must take in more than 0.16.
  EXPECT_GT(held, alone * 1.6f) << "alone " << alone << ", held " << held;

  ReleaseAt(kButton);
  StepFrames(1);
  EXPECT_EQ(Rope().State(), State::Pull) << "still reeling by itself: never Attached meanwhile";
  EXPECT_TRUE(Rope().IsReeling());

  ASSERT_TRUE(StepUntil([&] { return !Rope().IsReeling(); }, 900));
  // Gives the registrar a frame in which to notice that the reel has ended.
  StepFrames(1);
  EXPECT_EQ(Rope().State(), State::Attached);
  EXPECT_FALSE(_ui->Holds(Rope())) << "home: removed";
  EXPECT_FALSE(_view->ActiveSelf());
}

TEST_F(PullRegistration, AReleaseDuringTheReelLeavesTheRopeReelingAndItEndsAttached) {
  Build(false);
  CatchTheStone();
  // Up to three short holds of five frames. The reel may come home during any of them, so the loop
  // condition and the check after the release both ask again before expecting Pull.
  for (int round = 0; round < 3 && Rope().IsReeling(); ++round) {
    PressAt(kButton);
    StepFrames(5);
    ReleaseAt(kButton);
    StepFrames(1);
    if (Rope().IsReeling()) {
      EXPECT_EQ(Rope().State(), State::Pull) << "round " << round;
    }
  }
  ASSERT_TRUE(StepUntil([&] { return !Rope().IsReeling(); }, 900));
  EXPECT_EQ(Rope().State(), State::Attached);
  EXPECT_TRUE(Rope().IsMovable());
}

TEST_F(PullRegistration, ARopeReelingAgainstAHeldObjectIsNeverRegistered) {
  Build(true);
  CatchTheStone();
  ASSERT_TRUE(Rope().IsReeling());
  EXPECT_FALSE(Rope().IsReelingFree());
  // Looks after every frame, since a registration lasting a single frame would be missed by a
  // check at the end. Stops early if the reel ends.
  for (int i = 0; i < 60 && Rope().IsReeling(); ++i) {
    StepFrames(1);
    EXPECT_FALSE(_ui->Holds(Rope()));
  }
  EXPECT_FALSE(_view->ActiveSelf());
}

}  // namespace
}  // namespace controls_test
