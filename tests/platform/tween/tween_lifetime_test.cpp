/*
 * Covers what happens when something a tween depends on goes away or changes while it runs: its
 * target, the target's parent, its scene, or the receiver of its callback. In these cases the
 * tween or callback ends silently, and handles held by the caller stay usable. The later tests let
 * callbacks throw, start, kill and destroy things in the middle of a step, which relies on tweens
 * being processed one by one in creation order.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "tween_fixture.h"

namespace {

using engine::Vector3;
using tween_test::TweenTest;

TEST_F(TweenTest, ADestroyedTargetEndsItsTweenSilently) {
  engine::SceneObject& o = Make();
  int completions = 0;
  engine::Tween t = engine::Tweens::Move(o, {4, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
  StepFrames(1, 0.25f);
  engine::Engine::Destroy(&o);
  EXPECT_FALSE(t.IsActive());  // asked to go: already over, before the end of the frame
  StepFrames(4, 0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ActiveTweens(), 0);
  t.Kill(true);  // on a deleted target: nothing to touch
  EXPECT_EQ(completions, 0);
  // Losing the target is an ordinary way for a tween to end, so it must not be logged as an error.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(TweenTest, DestroyingTheParentEndsTheChildsTween) {
  engine::SceneObject& parent = Make("Parent");
  engine::SceneObject& child = parent.CreateChild("Child");
  bool done = false;
  engine::Tween t =
      engine::Tweens::LocalMove(child, {1, 0, 0}, 0.5f).OnComplete([&] { done = true; });
  // The child is never destroyed directly; its tween must end because the parent takes the child
  // along.
  engine::Engine::Destroy(&parent);
  StepFrames(4, 0.25f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(done);
}

// Destroys its victim from Update, in the middle of a frame. The victim is held through a Ref
// because Update runs again in the next frame, when the object is already gone.
class Destroyer : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Victim;

 protected:
  void Update() override { engine::Engine::Destroy(Victim.Get()); }
};

TEST_F(TweenTest, ATargetDestroyedInTheSameFrameNeverCompletes) {
  engine::SceneObject& victim = Make("Victim");
  bool done = false;
  // The duration equals one frame, so completion falls due in the very frame in which Destroyer
  // removes the target. The destruction has to win.
  engine::Tweens::Move(victim, {1, 0, 0}, 0.25f).OnComplete([&] { done = true; });
  Make("Killer").AddComponent<Destroyer>().Victim = &victim;
  StepFrames(2, 0.25f);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, HandlesOutliveTheirScene) {
  engine::SceneObject& o = Make();
  engine::Tween t =
      engine::Tweens::Move(o, {1, 0, 0}, 1.0f).OnComplete([] { FAIL() << "completed"; });
  // Replacing the scene ends its tweens. The handle is then used on purpose: the completing kill
  // must not reach the failing callback, a new callback is accepted without effect, and elapsed
  // time reads zero.
  GetEngine().NewScene("Next");
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  t.OnComplete([] {});
  EXPECT_EQ(t.Elapsed(), 0.0f);
}

TEST_F(TweenTest, ACallbackWhoseReceiverIsGoneIsSkipped) {
  engine::SceneObject& mover = Make("Mover");
  engine::SceneObject& receiver = Make("Receiver");
  bool called = false;
  // This overload ties the callback to a second object. Destroying that receiver suppresses just
  // the callback; the move still reaches its target, because the mover is alive.
  engine::Tweens::Move(mover, {1, 0, 0}, 0.5f).OnComplete(receiver, [&] { called = true; });
  engine::Engine::Destroy(&receiver);
  StepFrames(3, 0.25f);
  EXPECT_EQ(mover.Position(), Vector3(1, 0, 0));
  EXPECT_FALSE(called);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheOthersGoOn) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  bool bDone = false;
  // Both tweens finish in the same frame and A comes first, so B completes only if the exception
  // is caught per callback. The log entry carries the exception text and the quoted name of the
  // target.
  engine::Tweens::Move(a, {1, 0, 0}, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
  engine::Tweens::Move(b, {1, 0, 0}, 0.25f).OnComplete([&] { bDone = true; });
  StepFrames(1, 0.25f);
  EXPECT_TRUE(bDone);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "boom"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "\"A\""));
}

TEST_F(TweenTest, ACallbackMayChainATweenOnTheSameTarget) {
  engine::SceneObject& o = Make();
  std::vector<int> frames;
  engine::Tween second;
  // The first move ends in frame 1 and its callback starts another on the same object. That one
  // takes its first step in frame 2, reaching 0.25 of 0.5 s, and ends in frame 3, hence the frames
  // 1 and 3.
  engine::Tweens::Move(o, {1, 0, 0}, 0.25f).OnComplete([&] {
    frames.push_back(Frame());
    second =
        engine::Tweens::Move(o, {1, 5, 0}, 0.5f).OnComplete([&] { frames.push_back(Frame()); });
  });
  StepFrames(1, 0.25f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(o.Position(), Vector3(1, 0, 0));  // the chained tween waits for the next frame
  StepFrames(2, 0.25f);
  EXPECT_EQ(frames, (std::vector<int>{1, 3}));
  EXPECT_EQ(o.Position(), Vector3(1, 5, 0));
}

TEST_F(TweenTest, ACallbackMayKillTweensDueInTheSameFrame) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  bool bDone = false;
  engine::Tween tb;
  // The lambda captures tb by reference because it is assigned only on the next line. A is
  // processed first, and its callback kills B's tween before that has moved B at all, so B stays
  // at the origin.
  engine::Tweens::Move(a, {1, 0, 0}, 0.25f).OnComplete([&] { tb.Kill(); });
  tb = engine::Tweens::Move(b, {1, 0, 0}, 0.25f).OnComplete([&] { bDone = true; });
  StepFrames(2, 0.25f);
  EXPECT_FALSE(bDone);
  EXPECT_EQ(b.Position(), Vector3(0, 0, 0));
}

TEST_F(TweenTest, ACallbackMayDestroyItsOwnTargetAndKillItself) {
  engine::SceneObject& o = Make();
  engine::Tween t;
  int calls = 0;
  t = engine::Tweens::Move(o, {1, 0, 0}, 0.25f).OnComplete([&] {
    ++calls;
    // The tween already counts as over when its callback runs. That is why the completing kill
    // below does not call the callback a second time.
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    engine::Engine::Destroy(&o);
  });
  StepFrames(3, 0.25f);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, TheCallbackIsReleasedOnceTheTweenEnds) {
  engine::SceneObject& o = Make();
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  engine::Tween t = engine::Tweens::Move(o, {1, 0, 0}, 1.0f).OnComplete([token] {});
  // From here the copy inside the callback is the only owner of the token. The token expiring
  // after the kill shows that the callback was destroyed, even though the handle t still exists.
  token.reset();
  EXPECT_FALSE(watch.expired());
  t.Kill();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
