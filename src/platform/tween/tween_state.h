#pragma once
// The shared record of one tween. The scene's TweenSystem owns it; `Tween` handles hold it weakly,
// so a handle outliving its scene reads as inactive instead of dangling.
#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/tween/ease.h"

namespace engine {

// What a tween drives. World and local variants of one property share a channel.
enum class TweenProperty { Position, LocalPosition, Rotation, LocalRotation, LocalScale };

enum class TweenChannel { Position, Rotation, Scale };

TweenChannel ChannelOf(TweenProperty property);
const char* NameOf(TweenProperty property);

namespace detail {

struct TweenState {
  Ref<SceneObject> Target;
  TweenProperty Property = TweenProperty::Position;
  Vector3 ToVector;         // position or scale targets
  Quaternion ToRotation;    // rotation targets
  Vector3 FromVector;       // captured at the first step
  Quaternion FromRotation;  // captured at the first step
  float Duration = 0;       // seconds of scaled time, >= 0
  double Elapsed = 0;       // double: many small frame steps must add up to the duration
  Ease Curve = Ease::OutQuad;
  int CreatedFrame = 0;  // a tween first steps in the frame after the one that made it
  bool Started = false;
  bool Finished = false;  // completed, killed, or its target went away
  std::function<void()> Callback;
  bool HasReceiver = false;
  std::weak_ptr<const void> ReceiverToken;
};

// Writes the value at eased progress `progress` (1 writes the exact target).
void ApplyProgress(TweenState& state, SceneObject& target, float progress);
// Ends the tween at its target and runs its completion callback (logged if it throws).
void CompleteTween(TweenState& state, SceneObject& target);
// Ends the tween where it stands; its callback is dropped unrun.
void EndSilently(TweenState& state);

}  // namespace detail
}  // namespace engine
