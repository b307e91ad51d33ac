#pragma once
// Work handed to the main thread from any thread: a backend or an ad network
// posts a callback, and one fixed step of the frame runs every callback posted
// before it, in posting order, on the thread that made the queue.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class CallbackQueue {
  public:
    using Callback = std::function<void()>;
    // Wraps each callback as it runs (the world runs them guarded).
    using Runner = std::function<void(const Callback&)>;

    // The calling thread becomes the one that drains.
    CallbackQueue() : owner_(std::this_thread::get_id()) {}

    // Safe from any thread; the callback runs at the next drain.
    void Post(Callback callback);
    // Main thread only. Runs what was posted before the call; callbacks those
    // post wait for the next drain, so a callback that posts itself cannot
    // keep one frame from ending. Returns how many ran.
    size_t Drain(const Runner& runner = nullptr);
    // How many wait for the next drain (any thread).
    size_t Pending() const;
    // True on the thread that made the queue.
    bool OnOwnerThread() const { return std::this_thread::get_id() == owner_; }

  private:
    mutable std::mutex mutex_;
    std::vector<Callback> posted_;
    std::thread::id owner_;
};

}  // namespace engine
