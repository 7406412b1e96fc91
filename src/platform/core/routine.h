#pragma once
// Resumable routines as C++20 coroutines. A function returning `Routine` does nothing until a
// component starts it with `StartRoutine`; its first stretch runs inside that call, up to its
// first wait:
//   co_await NextFrame{};           resume in the next frame
//   co_await Seconds{1.5f};         after 1.5 s of scaled game time (never at time scale 0)
//   co_await Until{[&] { ... }};    in the first later frame in which the condition holds
// A routine never resumes in the frame in which it suspended. The owning component ends it on
// deactivation of its scene object and on destruction; StopRoutine on an ended routine does
// nothing. A lambda coroutine must not capture: its captures die before it resumes.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/recycled_blocks.h"

namespace engine {

struct NextFrame {};
struct Seconds {
  float Value = 0;
};
struct Until {
  std::function<bool()> Condition;
};

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    enum class Wait { None, NextFrame, Seconds, Until };
    Wait WaitKind = Wait::None;
    int SuspendedFrame = -1;
    double TargetTime = 0;
    std::function<bool()> Condition;
    std::exception_ptr Error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Frames come from recycled blocks: a routine started per click must not allocate in play.
    static void* operator new(std::size_t size) { return detail::AcquireBlock(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::ReleaseBlock(frame, size);
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(Seconds s);
    std::suspend_always await_transform(Until u);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(_handle); }
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

 private:
  Handle _handle;
};

// Identifies a started routine; empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  // True from the start until the routine ends or is stopped.
  bool IsRunning() const;
  bool operator==(const RoutineHandle& o) const;

 private:
  friend class RoutineScheduler;
  std::weak_ptr<RoutineState> _state;
};

}  // namespace engine
