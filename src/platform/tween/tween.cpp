/*
 * Reads and changes a tween through the record its handle holds weakly. Each operation first calls
 * Live, so a stale handle ends in a no-op or a zero. OnComplete and SetEase only store values for
 * later steps, while Kill ends the tween inside the call.
 */
#include "platform/tween/tween.h"

#include <utility>

#include "platform/core/object.h"
#include "platform/tween/tween_state.h"

namespace engine {

std::shared_ptr<detail::TweenState> Tween::Live() const {
  std::shared_ptr<detail::TweenState> state = _state.lock();
  return state && !state->Finished ? state : nullptr;
}

// A record can outlast its target until the next Advance marks it finished, so the target is
// checked here as well.
bool Tween::IsActive() const {
  std::shared_ptr<detail::TweenState> state = Live();
  if (!state) {
    return false;
  }
  SceneObject* target = state->Target.Get();
  return target && !target->IsDestroyRequested();
}

void Tween::Kill(bool complete) {
  // Held for the whole call: the callback may make the system drop its own reference.
  std::shared_ptr<detail::TweenState> state = Live();
  if (!state) {
    return;
  }
  SceneObject* target = state->Target.Get();
  // With the target gone there is nothing to move, so even a completing kill ends silently and
  // drops the callback.
  if (complete && target && !target->IsDestroyRequested()) {
    detail::CompleteTween(*state, *target);
  } else {
    detail::EndSilently(*state);
  }
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (std::shared_ptr<detail::TweenState> state = Live()) {
    state->Callback = std::move(callback);
    // Without this reset, the expired token of an earlier receiver would suppress the new
    // callback.
    state->HasReceiver = false;
    state->ReceiverToken.reset();
  }
  return *this;
}

Tween& Tween::OnComplete(const Object& receiver, std::function<void()> callback) {
  if (std::shared_ptr<detail::TweenState> state = Live()) {
    state->Callback = std::move(callback);
    state->HasReceiver = true;
    state->ReceiverToken = receiver.LifeToken();
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (std::shared_ptr<detail::TweenState> state = Live()) {
    state->Curve = ease;
  }
  return *this;
}

float Tween::Duration() const {
  std::shared_ptr<detail::TweenState> state = Live();
  return state ? state->Duration : 0.0f;
}

float Tween::Elapsed() const {
  std::shared_ptr<detail::TweenState> state = Live();
  return state ? static_cast<float>(state->Elapsed) : 0.0f;
}

}  // namespace engine
