#pragma once
#include <coroutine>
#include <utility>

namespace rubble {

// A resumable routine (a C++ coroutine). Inside it:
//   co_yield NextFrame{};          // continue next frame
//   co_yield WaitForSeconds{1.5f}; // continue after 1.5 s of game time
// It is started with Behaviour::StartRoutine and belongs to that behaviour.
struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    float waitSeconds = 0;  // 0: next frame
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(NextFrame) noexcept {
      waitSeconds = 0;
      return {};
    }
    std::suspend_always yield_value(WaitForSeconds w) noexcept {
      waitSeconds = w.seconds;
      return {};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (_handle) _handle.destroy();
  }
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  Handle _handle;
};

}  // namespace rubble
