/*
 * Records in the promise what a coroutine waits for, and destroys coroutines together with those
 * they wait on.
 */
#include "engine/coroutine.h"

namespace engine {
namespace detail {
double CurrentTime();
unsigned long long CurrentFrame();
}  // namespace detail

coro::suspend_always Coroutine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Seconds;
    wakeTime = detail::CurrentTime() + static_cast<double>(w.seconds);
    frame = detail::CurrentFrame();
    return {};
}

coro::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    frame = detail::CurrentFrame();
    return {};
}

coro::suspend_always Coroutine::promise_type::await_transform(Coroutine&& inner) {
    // The scheduler resumes the inner routine until it ends, then this one.
    wait = WaitKind::Inner;
    // Release hands the inner frame to this promise, so the temporary's destructor doesn't destroy
    // it.
    this->inner = inner.Release();
    return {};
}

void Coroutine::Reset() {
    if (!handle_) return;
    Handle h = handle_;
    handle_ = {};
    while (h) {
        // Read before destroy, which ends the promise holding it.
        Handle next = h.promise().inner;
        h.destroy();
        h = next;
    }
}

}  // namespace engine
