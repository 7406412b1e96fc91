#pragma once
// A handle to one running tween of a scene's TweenSystem. Copies refer to the same tween. The
// handle never dangles: once the tween has completed, been killed, lost its target, or its scene
// is gone, the handle is simply inactive and every call on it does nothing.
#include <functional>
#include <memory>

#include "platform/tween/ease.h"

namespace engine {

class Object;
class TweenSystem;

namespace detail {
struct TweenState;
}

class Tween {
 public:
  Tween() = default;  // empty: inactive

  // Running: not yet completed, killed, or ended by the loss of its target.
  bool IsActive() const;
  // Stops the tween. Without `complete` it stays where it is and its callback never runs; with
  // `complete` the target jumps to the end value and the callback runs now, inside this call.
  void Kill(bool complete = false);

  // The callback runs once, only if the tween completes (never when it is killed without
  // completing or its target is destroyed). A later call replaces an earlier callback. A callback
  // that throws is logged as an error; the other tweens go on. Ignored on an inactive tween.
  Tween& OnComplete(std::function<void()> callback);
  // As above, and skipped silently if `receiver` (the object the callback acts on) is gone by then.
  Tween& OnComplete(const Object& receiver, std::function<void()> callback);
  // The curve; may be changed while running (progress is re-read from the start values).
  Tween& SetEase(Ease ease);

  float Duration() const;  // seconds; 0 for an inactive handle
  float Elapsed() const;   // scaled seconds advanced so far; 0 for an inactive handle

 private:
  friend class TweenSystem;
  explicit Tween(std::weak_ptr<detail::TweenState> state) : _state(std::move(state)) {}
  std::shared_ptr<detail::TweenState> Live() const;

  std::weak_ptr<detail::TweenState> _state;
};

}  // namespace engine
