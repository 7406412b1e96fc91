/*
 * Owns the tween records of a scene and steps them once per Update. Start cancels rivals on the
 * same channel, then appends a record; Update passes each record to Advance, which ends, skips,
 * completes or moves it. Ended records are only flagged and stay in the list until RemoveFinished
 * runs at the end of Update, so indices stay valid while callbacks run.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Frame times summed in double still miss an exact duration by a hair; far below any frame.
constexpr double kCompletionTolerance = 1e-6;

bool IsLive(const detail::TweenState& s) {
  if (s.Finished) {
    return false;
  }
  const SceneObject* target = s.Target.Get();
  return target && !target->IsDestroyRequested();
}

// NaN and infinity fail the finite test and -1 fails the range test; each gives 0, which completes
// on the first step with a positive delta.
float ValidDuration(float duration, TweenProperty property) {
  if (std::isfinite(duration) && duration >= 0.0f) {
    return duration;
  }
  Log::Warning(std::string(NameOf(property)) + " tween with duration " + std::to_string(duration) +
               " runs as an instant tween");
  return 0.0f;
}

}  // namespace

TweenSystem::TweenSystem(Scene& scene) : _scene(&scene) { _tweens.reserve(64); }

TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Start(SceneObject& target, TweenProperty property, Vector3 to, float duration) {
  // Must come before the new record is appended, or the tween would cancel itself.
  CancelChannel(target, ChannelOf(property));
  auto state = std::make_shared<detail::TweenState>();
  state->Target = &target;
  state->Property = property;
  if (ChannelOf(property) == TweenChannel::Rotation) {
    state->ToRotation = Quaternion::Euler(to);
  } else {
    state->ToVector = to;
  }
  state->Duration = ValidDuration(duration, property);
  state->CreatedFrame = _scene->GetEngine().GetTime().FrameCount();
  _tweens.push_back(state);
  return Tween(state);
}

void TweenSystem::Update(float deltaTime) {
  const int frame = _scene->GetEngine().GetTime().FrameCount();
  // By index, each record held: callbacks may append tweens (which wait for the next frame).
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenState> state = _tweens[i];
    Advance(*state, deltaTime, frame);
  }
  // Erasing waits until the loop is over, since removing a record earlier would shift the indices
  // still to be visited.
  RemoveFinished();
}

void TweenSystem::Advance(detail::TweenState& s, float deltaTime, int frame) {
  if (s.Finished) {
    return;
  }
  SceneObject* target = s.Target.Get();
  if (!target || target->IsDestroyRequested()) {
    detail::EndSilently(s);
    return;
  }
  // Written as a negated comparison so that a NaN delta is also rejected and cannot spoil Elapsed.
  if (s.CreatedFrame == frame || !(deltaTime > 0.0f)) {
    return;
  }
  s.Elapsed += deltaTime;
  // Five float steps of 0.02 sum to about 0.099999998, just under a float duration of 0.1. The
  // tolerance lets the fifth step complete the tween instead of a sixth.
  if (s.Elapsed + kCompletionTolerance >= s.Duration) {
    detail::CompleteTween(s, *target);
    return;
  }
  // The division cannot be by zero: a duration of 0 has already completed above, and the ratio
  // stays below 1.
  detail::ApplyProgress(s, *target,
                        EvaluateEase(s.Curve, static_cast<float>(s.Elapsed / s.Duration)));
}

int TweenSystem::Kill(const SceneObject& target, bool complete) {
  int killed = 0;
  // Snapshot by index: a completion callback may start new tweens on the same target.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenState> state = _tweens[i];
    // Liveness is tested at each turn, not in advance: the callback of one completed tween may
    // kill a later one, which is then neither killed again nor counted.
    if (IsLive(*state) && state->Target.Get() == &target) {
      Tween(state).Kill(complete);
      ++killed;
    }
  }
  return killed;
}

// Invokes no completion callbacks, so the list does not grow under this range loop.
void TweenSystem::CancelChannel(const SceneObject& target, TweenChannel channel) {
  for (const auto& state : _tweens) {
    if (!state->Finished && state->Target.Get() == &target &&
        ChannelOf(state->Property) == channel) {
      detail::EndSilently(*state);
    }
  }
}

void TweenSystem::RemoveFinished() {
  _tweens.erase(
      std::remove_if(_tweens.begin(), _tweens.end(),
                     [](const std::shared_ptr<detail::TweenState>& s) { return s->Finished; }),
      _tweens.end());
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(
      std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return IsLive(*s); }));
}

int TweenSystem::ActiveCount(const SceneObject& target) const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [&target](const auto& s) {
    return IsLive(*s) && s->Target.Get() == &target;
  }));
}

}  // namespace engine
