/*
 * Captures start values, writes interpolated values to the target and ends tweens. ApplyProgress
 * reads the start on its first call and writes one step; CompleteTween uses it to write the final
 * value, marks the record finished and then runs the callback. EndSilently marks the record
 * finished without touching the target. Finished is the flag other code tests, and it is not
 * cleared here.
 */
#include "platform/tween/tween_state.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/log.h"

namespace engine {

TweenChannel ChannelOf(TweenProperty property) {
  switch (property) {
    case TweenProperty::Position:
    case TweenProperty::LocalPosition:
      return TweenChannel::Position;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation:
      return TweenChannel::Rotation;
    case TweenProperty::LocalScale:
      break;
  }
  return TweenChannel::Scale;
}

const char* NameOf(TweenProperty property) {
  switch (property) {
    case TweenProperty::Position:
      return "Move";
    case TweenProperty::LocalPosition:
      return "LocalMove";
    case TweenProperty::Rotation:
      return "Rotate";
    case TweenProperty::LocalRotation:
      return "LocalRotate";
    case TweenProperty::LocalScale:
      break;
  }
  return "Scale";
}

namespace detail {
namespace {

// Only the From field that matches the property is filled; the other one stays unused by
// ApplyProgress. World and local variants read different getters, so the start lies in the same
// space as the end value.
void CaptureStart(TweenState& s, const SceneObject& target) {
  switch (s.Property) {
    case TweenProperty::Position:
      s.FromVector = target.Position();
      break;
    case TweenProperty::LocalPosition:
      s.FromVector = target.LocalPosition();
      break;
    case TweenProperty::Rotation:
      s.FromRotation = target.Rotation();
      break;
    case TweenProperty::LocalRotation:
      s.FromRotation = target.LocalRotation();
      break;
    case TweenProperty::LocalScale:
      s.FromVector = target.LocalScale();
      break;
  }
  s.Started = true;
}

void RunCallback(TweenState& s, const SceneObject& target) {
  // Moved out first: the callback may start or kill tweens, and must not be destroyed mid-call.
  std::function<void()> callback = std::move(s.Callback);
  s.Callback = nullptr;
  // The flag is needed because an empty weak token also reads as expired: without it, a callback
  // registered with no receiver would be skipped.
  if (!callback || (s.HasReceiver && s.ReceiverToken.expired())) {
    return;
  }
  // Built before the call, because the callback may destroy the target whose path is used in the
  // log message.
  std::string where = std::string(NameOf(s.Property)) + " tween on \"" + target.Path() + "\"";
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error("Exception in the completion of a " + where + ": " + e.what());
  } catch (...) {
    Log::Error("Exception in the completion of a " + where);
  }
}

}  // namespace

// Progress 0.25 from x = 0 to x = 10 writes 2.5. The start is captured on demand, so completing a
// tween that has not stepped yet also works.
void ApplyProgress(TweenState& s, SceneObject& target, float progress) {
  if (!s.Started) {
    CaptureStart(s, target);
  }
  // At the end the stored target value is written directly, so interpolation rounding cannot leave
  // the object slightly off.
  const bool end = progress >= 1.0f;
  switch (s.Property) {
    case TweenProperty::Position:
      target.SetPosition(end ? s.ToVector
                             : Vector3::LerpUnclamped(s.FromVector, s.ToVector, progress));
      break;
    case TweenProperty::LocalPosition:
      target.SetLocalPosition(end ? s.ToVector
                                  : Vector3::LerpUnclamped(s.FromVector, s.ToVector, progress));
      break;
    case TweenProperty::Rotation:  // Slerp takes the shorter of the two arcs
      target.SetRotation(end ? s.ToRotation
                             : Quaternion::Slerp(s.FromRotation, s.ToRotation, progress));
      break;
    case TweenProperty::LocalRotation:
      target.SetLocalRotation(end ? s.ToRotation
                                  : Quaternion::Slerp(s.FromRotation, s.ToRotation, progress));
      break;
    case TweenProperty::LocalScale:
      target.SetLocalScale(end ? s.ToVector
                               : Vector3::LerpUnclamped(s.FromVector, s.ToVector, progress));
      break;
  }
}

void CompleteTween(TweenState& s, SceneObject& target) {
  // A second completion must not write the target again or reach the callback.
  if (s.Finished) {
    return;
  }
  ApplyProgress(s, target, 1.0f);
  s.Finished = true;  // before the callback: it may ask IsActive or kill this tween again
  RunCallback(s, target);
}

void EndSilently(TweenState& s) {
  s.Finished = true;
  s.Callback = nullptr;
}

}  // namespace detail
}  // namespace engine
