/*
 * Covers ending tweens early, through a handle or through the target object. A plain kill leaves
 * the object where it is and drops the callback; a kill with completion applies the end value and
 * runs the callback inside the call. Tests step frames past the normal end afterwards to show that
 * nothing fires late.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "tween_fixture.h"

namespace {

using engine::Vector3;
using tween_test::TweenTest;

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompletion) {
  engine::SceneObject& o = Make();
  int completions = 0;
  engine::Tween t = engine::Tweens::Move(o, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  StepFrames(2, 0.25f);
  // Two of the four frames have run. The position is sampled instead of computed, so the check
  // does not depend on the ease curve.
  const Vector3 stopped = o.Position();
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  StepFrames(6, 0.25f);
  EXPECT_EQ(o.Position(), stopped);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(ActiveTweens(), 0);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallbackOnce) {
  engine::SceneObject& o = Make();
  int completions = 0;
  engine::Tween t = engine::Tweens::Move(o, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  StepFrames(1, 0.25f);
  t.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(o.Position(), Vector3(4, 0, 0));
  // The tween is already over, so a second completing kill must not run the callback again.
  t.Kill(true);
  StepFrames(6, 0.25f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithCompleteBeforeTheFirstStepStillReachesTheTarget) {
  engine::SceneObject& o = Make();
  engine::Tween t = engine::Tweens::LocalRotate(o, {0, 30, 0}, 1.0f);
  // No frame has run yet, so the end value must be applied by a tween that never stepped.
  t.Kill(true);
  tween_test::ExpectSameRotation(o.LocalRotation(), engine::Quaternion::Euler(0, 30, 0));
}

TEST_F(TweenTest, EmptyAndCopiedHandles) {
  // A default handle refers to no tween; killing it does nothing, the setters can still be
  // chained, and its duration reads as zero.
  engine::Tween empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Kill();
  empty.Kill(true);
  empty.OnComplete([] {}).SetEase(engine::Ease::Linear);
  EXPECT_EQ(empty.Duration(), 0.0f);

  engine::SceneObject& o = Make();
  engine::Tween original = engine::Tweens::Move(o, {1, 0, 0}, 1.0f);
  engine::Tween copy = original;
  EXPECT_EQ(copy.Duration(), 1.0f);
  // Copies share one tween, so a kill through the copy also ends the original.
  copy.Kill();
  EXPECT_FALSE(original.IsActive());
}

TEST_F(TweenTest, KillingATargetKillsOnlyItsTweens) {
  engine::SceneObject& a = Make("A");
  engine::SceneObject& b = Make("B");
  std::vector<char> done;
  engine::Tweens::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { done.push_back('m'); });
  engine::Tweens::Scale(a, {2, 2, 2}, 0.5f).OnComplete([&] { done.push_back('s'); });
  engine::Tweens::Move(b, {1, 0, 0}, 0.5f).OnComplete([&] { done.push_back('b'); });
  // The result is the number of tweens ended: the move and the scale of A, but not the move of B.
  EXPECT_EQ(engine::Tweens::Kill(a), 2);
  EXPECT_FALSE(engine::Tweens::IsTweening(a));
  EXPECT_TRUE(engine::Tweens::IsTweening(b));
  StepFrames(3, 0.25f);
  EXPECT_EQ(done, std::vector<char>{'b'});
  EXPECT_EQ(engine::Tweens::Kill(a), 0);
}

TEST_F(TweenTest, KillingATargetWithCompleteRunsItsCallbacksInOrder) {
  engine::SceneObject& a = Make();
  std::vector<char> done;
  engine::Tweens::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { done.push_back('m'); });
  engine::Tweens::Scale(a, {2, 2, 2}, 0.5f).OnComplete([&] { done.push_back('s'); });
  EXPECT_EQ(engine::Tweens::Kill(a, true), 2);
  // Both callbacks have run before Kill returns, in the order the tweens were created, without a
  // frame being stepped.
  EXPECT_EQ(done, (std::vector<char>{'m', 's'}));
  EXPECT_EQ(a.Position(), Vector3(1, 0, 0));
  EXPECT_EQ(a.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, KillOnATargetWithoutTweensDoesNothing) {
  engine::SceneObject& o = Make();
  EXPECT_EQ(engine::Tweens::Kill(o), 0);
  EXPECT_FALSE(engine::Tweens::IsTweening(o));
}

}  // namespace
