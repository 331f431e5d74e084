#pragma once
// Waiting routines: C++20 coroutines owned by a behaviour and resumed by the
// engine on the main thread between frames.
//
//   platform::Routine Spinner::blink() {
//     co_await platform::WaitForSeconds{0.5f};
//     co_await platform::WaitForEndOfFrame{};
//     co_await otherRoutine();   // runs to its end first
//   }
//
// A routine ends when it returns, when its behaviour's object is destroyed or
// stops being active, or when the behaviour stops its routines.
#include <coroutine>
#include <memory>

namespace platform {

enum class WaitKind { None, NextFrame, Seconds, QuietSeconds, RealSeconds, EndOfFrame, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double seconds = 0;
    std::coroutine_handle<promise_type> child;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return bool(handle_); }
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine runs it as a child: the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle caller) noexcept {
    caller.promise().wait = WaitKind::Child;
    caller.promise().child = release();
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Resume on the next frame, after the per-frame hooks.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// Resume once `seconds` have passed, counted as Kind says; the three waits
// below differ only in that.
template <WaitKind Kind>
struct TimedWait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Kind;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

// Resume once this many seconds of game time (following the time scale) have passed.
using WaitForSeconds = TimedWait<WaitKind::Seconds>;

// Resume on the first frame run once this many seconds of game time have
// passed, without waking a loop that sleeps because nothing moves: for a
// check that can only find work after some other frame made it (the frame
// came anyway). It may resume later than a WaitForSeconds would.
using WaitForSecondsQuietly = TimedWait<WaitKind::QuietSeconds>;

// Resume once this many real seconds have passed, whatever the time scale.
using WaitForSecondsRealtime = TimedWait<WaitKind::RealSeconds>;

// Resume at the end of the current frame, after it has been drawn.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

}  // namespace platform
