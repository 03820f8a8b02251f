#pragma once
// Step routines as C++20 coroutines. A routine runs until its first wait when it is
// started, then once per frame whenever its wait is over:
//   co_await WaitSeconds{2};      // scaled game time: a time scale of 0 freezes it
//   co_await WaitRealSeconds{2};  // unscaled time, as the player's wall clock
//   co_await NextFrame{};         // the next frame's routine step
//   co_await WaitUntil{[&] { return done; }};
// A routine ends with its component (destroyed) or its object (hidden).

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

// What a suspended routine waits for; read by the engine's routine step.
struct RoutineWait {
  enum class Kind { None, GameTime, RealTime, Frame, Condition };
  Kind kind = Kind::None;
  double until = 0;          // game or real time, in seconds, when the wait is over
  long long afterFrame = 0;  // a Frame wait ends in any frame after this one
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitRealSeconds w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Names one started routine so that its owner can stop it.
struct RoutineHandle {
  unsigned long long id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace engine
