#pragma once
// An ad network for tests: each kind of load is answered as the test sets it
// (fill or no fill with an error code, after some frames or seconds, inside
// the call, at the frame step, or from a worker thread), and every request,
// show and destroy is recorded.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"

namespace platform {

enum class AnswerOn {
    Call,    // inside the network call itself (the SDK still queues it)
    Update,  // in the network's frame step on the main thread
    Worker,  // from the network's worker thread
};

struct ScriptedAnswer {
    bool fill = true;
    engine::AdError error{engine::AdErrorCode::NoFill, "no fill"};  // when not filled
    int latencyFrames = 0;                                          // frame steps before the answer
    double latencySeconds = 0;  // engine seconds before the answer (both must pass)
    AnswerOn on = AnswerOn::Update;
};

enum class AdCall {
    Initialize,
    LoadBanner,
    ShowBanner,
    HideBanner,
    DestroyBanner,
    LoadInterstitial,
    ShowInterstitial,
    DestroyInterstitial
};

struct RecordedCall {
    AdCall call = AdCall::Initialize;
    engine::AdId id = 0;
    std::string unitId;
    engine::BannerSetup banner;  // LoadBanner
    engine::AdRequest request;   // loads
    double time = 0;             // engine time of the last frame step
};

class ScriptedAdNetwork : public engine::AdNetwork {
  public:
    ScriptedAdNetwork();
    ~ScriptedAdNetwork() override;

    // --- what the test sets ---
    ScriptedAnswer banner;
    ScriptedAnswer interstitial;
    ScriptedAnswer initialize;  // fill is ignored
    // Shown interstitials open at once (in the show call's answer mode).
    bool openOnShow = true;
    // Called as an interstitial is shown, before it opens.
    std::function<void(engine::AdId)> onShowInterstitial;

    // --- what the test reads ---
    const std::vector<RecordedCall>& Calls() const { return calls_; }
    std::vector<RecordedCall> CallsOf(AdCall call) const;
    int Count(AdCall call) const;
    // The sink, for tests that raise answers themselves (from any thread).
    engine::AdSink& Sink() { return *sink_; }
    // Answers not given yet (main thread).
    size_t PendingAnswers() const { return pending_.size(); }

    // --- what the test does ---
    // Closes the shown interstitial as the user would; false when none is shown.
    bool CloseInterstitial(AnswerOn on = AnswerOn::Call);
    // Waits until the worker has raised everything handed to it.
    void WaitForWorker();

    // --- engine::AdNetwork ---
    void Attach(std::shared_ptr<engine::AdSink> sink) override { sink_ = std::move(sink); }
    void Initialize() override;
    void LoadBanner(engine::AdId id, const engine::BannerSetup& setup,
                    const engine::AdRequest& request) override;
    void ShowBanner(engine::AdId id) override;
    void HideBanner(engine::AdId id) override;
    void DestroyBanner(engine::AdId id) override;
    void LoadInterstitial(engine::AdId id, const std::string& unitId,
                          const engine::AdRequest& request) override;
    void ShowInterstitial(engine::AdId id) override;
    void DestroyInterstitial(engine::AdId id) override;
    void Update(double now) override;

  private:
    struct Delayed {
        int framesLeft = 0;
        double dueTime = 0;
        AnswerOn on = AnswerOn::Update;
        std::function<void(engine::AdSink&)> raise;
    };
    void Record(AdCall call, engine::AdId id, const std::string& unitId = {},
                const engine::BannerSetup& setup = {}, const engine::AdRequest& request = {});
    void Answer(const ScriptedAnswer& how, std::function<void(engine::AdSink&)> raise);
    void Raise(AnswerOn on, std::function<void(engine::AdSink&)> raise);
    void WorkerLoop();

    std::shared_ptr<engine::AdSink> sink_;
    std::vector<RecordedCall> calls_;
    std::vector<Delayed> pending_;
    double now_ = 0;
    engine::AdId shownInterstitial_ = 0;

    std::mutex workMutex_;
    std::condition_variable workReady_, workDone_;
    std::deque<std::function<void(engine::AdSink&)>> work_;
    bool busy_ = false, stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
