#pragma once
// The scene's tweens, advanced in frame step 6 (after components' Update) with scaled time.
//
// Timing: a tween first advances in the frame after the one that created it, from the value its
// property has at that first step, so a tween of d seconds at a steady frame time f completes in
// the update of frame ceil(d / f) after its creation frame. While the time scale is 0 nothing
// advances and nothing completes (a zero-duration tween included).
//
// One driver per property: starting a tween on a target cancels (without completion) the target's
// running tweens of the same channel, world and local alike (Move/LocalMove share position,
// Rotate/LocalRotate share rotation), so two tweens never fight over one value.
//
// A tween whose target is destroyed (or asked to be) ends silently, without its callback. Tweens
// keep running on inactive objects. All main-thread.
#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_state.h"

namespace engine {

class TweenSystem final : public SceneSystem {
 public:
  static constexpr int kOrder = 100;  // after gameplay systems of the update phase

  explicit TweenSystem(Scene& scene);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  int Order() const override { return kOrder; }
  void Update(float deltaTime) override;

  // `to` is a position, a scale, or Euler angles in degrees for the rotation properties. A
  // negative or non-finite duration is logged and taken as 0.
  Tween Start(SceneObject& target, TweenProperty property, Vector3 to, float duration);
  // Kills every running tween of `target`; returns how many were running.
  int Kill(const SceneObject& target, bool complete = false);
  // Running tweens of the scene, or of one target.
  int ActiveCount() const;
  int ActiveCount(const SceneObject& target) const;

 private:
  void Advance(detail::TweenState& state, float deltaTime, int frame);
  void CancelChannel(const SceneObject& target, TweenChannel channel);
  void RemoveFinished();

  Scene* _scene;
  std::vector<std::shared_ptr<detail::TweenState>> _tweens;  // in creation order
};

}  // namespace engine
