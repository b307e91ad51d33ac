#pragma once
// Coroutines of scripts. A coroutine runs at once up to its first wait when
// started, then the frame resumes it once its wait is over:
//   co_await WaitSeconds{0.5f};   // engine time
//   co_await NextFrame{};         // the next frame's coroutine step
//   co_await SomeOtherCoroutine(); // runs the inner one to its end first
// Coroutines stop when their script's object is deactivated or destroyed, or
// when the script stops them; a stopped coroutine is destroyed without resuming.
#include <exception>
#include <string>
#include <utility>

#include "engine/coro.h"

namespace engine {

struct WaitSeconds {
    float seconds = 0;
};
struct NextFrame {};

class Coroutine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Frame, Inner };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeTime = 0;           // for Seconds
        unsigned long long frame = 0;  // for Frame: the frame in which it waited
        Handle inner{};                // for Inner
        bool started = false;          // resumed at least once
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitSeconds w);
        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(Coroutine&& inner);
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset();
    Handle handle_{};
};

}  // namespace engine
