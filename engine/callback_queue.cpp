/*
 * Collects callbacks under a mutex and runs them in batches.
 */
#include "engine/callback_queue.h"

namespace engine {

void CallbackQueue::Post(Callback callback) {
    // An empty function would throw when called.
    if (!callback) return;
    std::lock_guard<std::mutex> lock(mutex_);
    posted_.push_back(std::move(callback));
}

size_t CallbackQueue::Drain(const Runner& runner) {
    std::vector<Callback> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping lets callbacks run unlocked, so they can call Post without deadlock.
        batch.swap(posted_);
    }
    for (const Callback& c : batch) {
        if (runner)
            runner(c);
        else
            c();
    }
    return batch.size();
}

size_t CallbackQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return posted_.size();
}

}  // namespace engine
