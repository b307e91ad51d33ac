/*
 * Records the calls it receives and plays back scripted answers. A load picks a success or failure
 * closure; Answer raises it at once or parks it in pending_, and Update moves parked ones on when
 * they are due. Raise then runs the closure on the calling thread or queues it for the worker.
 * workMutex_ guards only work_, busy_ and stopping_, so the other state belongs to the main
 * thread. A sink must be attached before anything is raised.
 */
#include "platform/ads/scripted_ad_network.h"

#include <algorithm>

namespace platform {

// worker_ is the last member declared, so the mutex, conditions and queue exist before the thread
// starts using them.
ScriptedAdNetwork::ScriptedAdNetwork() : worker_([this] { WorkerLoop(); }) {}

ScriptedAdNetwork::~ScriptedAdNetwork() {
    {
        std::lock_guard<std::mutex> lock(workMutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    workReady_.notify_all();
    worker_.join();
}

std::vector<RecordedCall> ScriptedAdNetwork::CallsOf(AdCall call) const {
    std::vector<RecordedCall> out;
    for (const auto& c : calls_)
        if (c.call == call) out.push_back(c);
    return out;
}

int ScriptedAdNetwork::Count(AdCall call) const {
    return static_cast<int>(std::count_if(
        calls_.begin(), calls_.end(), [call](const RecordedCall& c) { return c.call == call; }));
}

void ScriptedAdNetwork::Record(AdCall call, engine::AdId id, const std::string& unitId,
                               const engine::BannerSetup& setup, const engine::AdRequest& request) {
    calls_.push_back({call, id, unitId, setup, request, now_});
}

void ScriptedAdNetwork::Answer(const ScriptedAnswer& how,
                               std::function<void(engine::AdSink&)> raise) {
    // Update answers wait for the next frame step even without latency.
    if (how.latencyFrames <= 0 && how.latencySeconds <= 0 && how.on != AnswerOn::Update) {
        Raise(how.on, std::move(raise));
        return;
    }
    // The due time is absolute, counted from the last frame step: at 2.0 with a latency of 0.5 it
    // is 2.5.
    pending_.push_back({how.latencyFrames, now_ + how.latencySeconds, how.on, std::move(raise)});
}

void ScriptedAdNetwork::Raise(AnswerOn on, std::function<void(engine::AdSink&)> raise) {
    if (on != AnswerOn::Worker) {  // inside the call, or at the frame step
        raise(*sink_);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(workMutex_);
        work_.push_back(std::move(raise));
    }
    workReady_.notify_one();
}

void ScriptedAdNetwork::Update(double now) {
    now_ = now;
    std::vector<Delayed> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Counted down before the test, so latencies of 0 and 1 both answer at the next Update and
        // 3 at the third. The count may pass below zero while the time is still running.
        --it->framesLeft;
        // The small tolerance keeps rounding in summed frame times from delaying an answer by a
        // frame.
        if (it->framesLeft <= 0 && it->dueTime <= now_ + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Raised only after the scan, because a sink callback may start a new load, and that would add
    // to pending_ while it is being walked.
    for (auto& p : due) Raise(p.on, std::move(p.raise));
}

void ScriptedAdNetwork::Initialize() {
    Record(AdCall::Initialize, 0);
    Answer(initialize, [](engine::AdSink& s) { s.Initialized(); });
}

void ScriptedAdNetwork::LoadBanner(engine::AdId id, const engine::BannerSetup& setup,
                                   const engine::AdRequest& request) {
    Record(AdCall::LoadBanner, id, setup.unitId, setup, request);
    // The closure takes its own copy of id and error, so a test can change the script without
    // altering answers already waiting.
    if (banner.fill)
        Answer(banner, [id](engine::AdSink& s) { s.BannerLoaded(id); });
    else
        Answer(banner, [id, e = banner.error](engine::AdSink& s) { s.BannerFailed(id, e); });
}

void ScriptedAdNetwork::ShowBanner(engine::AdId id) {
    Record(AdCall::ShowBanner, id);
}
void ScriptedAdNetwork::HideBanner(engine::AdId id) {
    Record(AdCall::HideBanner, id);
}
void ScriptedAdNetwork::DestroyBanner(engine::AdId id) {
    Record(AdCall::DestroyBanner, id);
}

void ScriptedAdNetwork::LoadInterstitial(engine::AdId id, const std::string& unitId,
                                         const engine::AdRequest& request) {
    Record(AdCall::LoadInterstitial, id, unitId, {}, request);
    if (interstitial.fill)
        Answer(interstitial, [id](engine::AdSink& s) { s.InterstitialLoaded(id); });
    else
        Answer(interstitial,
               [id, e = interstitial.error](engine::AdSink& s) { s.InterstitialFailed(id, e); });
}

void ScriptedAdNetwork::ShowInterstitial(engine::AdId id) {
    Record(AdCall::ShowInterstitial, id);
    // Set before the hook runs, so the hook already finds the interstitial shown.
    shownInterstitial_ = id;
    if (onShowInterstitial) onShowInterstitial(id);
    // Goes straight to Raise, so the scripted latency does not delay opening.
    if (openOnShow) Raise(interstitial.on, [id](engine::AdSink& s) { s.Opened(id); });
}

void ScriptedAdNetwork::DestroyInterstitial(engine::AdId id) {
    Record(AdCall::DestroyInterstitial, id);
    if (shownInterstitial_ == id) shownInterstitial_ = 0;
}

bool ScriptedAdNetwork::CloseInterstitial(AnswerOn on) {
    if (!shownInterstitial_) return false;
    const engine::AdId id = shownInterstitial_;
    // Cleared before raising, so a second close, even from inside the callback, returns false.
    shownInterstitial_ = 0;
    Raise(on, [id](engine::AdSink& s) { s.Closed(id); });
    return true;
}

void ScriptedAdNetwork::WaitForWorker() {
    std::unique_lock<std::mutex> lock(workMutex_);
    // An empty queue is not enough: the worker removes a job before running it, and busy_ covers
    // that time.
    workDone_.wait(lock, [this] { return work_.empty() && !busy_; });
}

void ScriptedAdNetwork::WorkerLoop() {
    std::unique_lock<std::mutex> lock(workMutex_);
    for (;;) {
        workReady_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        // Checked after the wait, so jobs still queued at shutdown are run before the thread ends.
        if (work_.empty()) return;  // stopping with nothing left
        auto job = std::move(work_.front());
        work_.pop_front();
        busy_ = true;
        // The job runs unlocked; otherwise a callback that queues more work would block on the
        // mutex its own thread holds.
        lock.unlock();
        job(*sink_);
        lock.lock();
        busy_ = false;
        if (work_.empty()) workDone_.notify_all();
    }
}

}  // namespace platform
