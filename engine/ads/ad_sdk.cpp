/*
 * Connects script-facing ad handles to a network through one shared core. Calls go straight from a
 * handle or the SDK to the network, while answers come back through a sink that posts them to the
 * callback queue. When the queue drains, the core looks the answer's id up in its maps and runs
 * the matching handler. An id missing from the maps means the handle was destroyed or the load
 * already answered, so that answer is dropped.
 */
#include "engine/ads/ad_sdk.h"

#include <unordered_map>
#include <vector>

#include "engine/callback_queue.h"
#include "engine/log.h"

namespace engine {
namespace detail {

// The SDK's state, shared by the SDK and every handle so that a handle kept
// past the SDK (a script's field at shutdown) still destroys cleanly. Answers
// reach it only through the queue, on the main thread.
struct AdCore : std::enable_shared_from_this<AdCore> {
    std::shared_ptr<CallbackQueue> queue;
    std::shared_ptr<AdNetwork> network;
    AdId nextId = 1;
    bool initStarted = false, initialized = false;
    std::vector<std::function<void()>> initWaiters;
    // Non-owning pointers: the handle's constructor adds its entry and Destroy, which the
    // destructor also runs, removes it, so an entry never outlives its handle.
    std::unordered_map<AdId, BannerView*> banners;
    std::unordered_map<AdId, InterstitialAd*> interstitials;
    // Interstitial loads still waiting for an answer; the handle object is created only when one
    // succeeds.
    std::unordered_map<AdId, InterstitialLoaded> pendingLoads;

    // Runs fn on the main thread at the next drain, if the core still exists.
    void Queue(std::function<void(AdCore&)> fn) {
        // The core owns the queue, so a strong pointer in a waiting task would form a cycle and
        // keep the core alive until the next drain.
        std::weak_ptr<AdCore> weak = weak_from_this();
        queue->Post([weak, fn = std::move(fn)] {
            if (auto core = weak.lock()) fn(*core);
        });
    }

    void OnInitialized() {
        // Set before the waiters run, so a waiter that calls Initialize again takes the queued
        // path instead of joining a list that has already been taken.
        initialized = true;
        auto waiters = std::move(initWaiters);
        initWaiters.clear();
        for (auto& w : waiters)
            if (w) w();
    }

    void OnBanner(AdId id, const AdError* error) {
        auto it = banners.find(id);
        if (it == banners.end()) return;  // destroyed meanwhile
        BannerView& view = *it->second;
        view.loaded_ = error == nullptr;
        // Copies: a handler may destroy the view that holds it.
        if (error) {
            auto handler = view.onLoadFailed;
            if (handler) handler(*error);
        } else {
            auto handler = view.onLoaded;
            if (handler) handler();
        }
    }

    void OnInterstitialLoad(AdId id, const AdError* error) {
        auto it = pendingLoads.find(id);
        if (it == pendingLoads.end()) return;
        // Taken out and erased before the call: the callback may start another load, which changes
        // this map, and a second answer for the same id then finds nothing.
        InterstitialLoaded done = std::move(it->second);
        pendingLoads.erase(it);
        if (error) {
            if (done) done(nullptr, error);
            return;
        }
        // The constructor is private, so make_shared cannot reach it. If the callback doesn't keep
        // the ad, the last reference goes when this function returns, and the destructor destroys
        // the ad at the network too.
        std::shared_ptr<InterstitialAd> ad(new InterstitialAd(shared_from_this(), id));
        if (done) done(ad, nullptr);
    }

    void OnFullScreen(AdId id, bool opened) {
        auto it = interstitials.find(id);
        if (it == interstitials.end()) return;
        // A copy, because the handler may destroy the ad and so clear the member it was called
        // from.
        auto handler = opened ? it->second->onOpened : it->second->onClosed;
        if (handler) handler();
    }

    void Refuse(const std::function<void(AdCore&, const AdError&)>& fail, AdError error) {
        Log::Error("ad request not sent: " + Describe(error));
        // Queued rather than called here, so a refusal reaches the caller the same way as a
        // network's answer. The task holds its own copy of the error, and the reference passed to
        // fail lasts only for that call.
        Queue([fail, error](AdCore& core) { fail(core, error); });
    }

    // Why a request may not go out, or null when it may.
    static const char* Fault(const std::string& unitId, const AdRequest& request,
                             AdErrorCode& code) {
        // Checked first, so a request that is unsafe and also lacks a unit id reports
        // RequestRefused. The code is written only when a fault is returned.
        if (!IsChildSafe(request)) {
            code = AdErrorCode::RequestRefused;
            return "every request must be child-directed, non-personalised and rated for "
                   "general audiences";
        }
        if (unitId.empty()) {
            code = AdErrorCode::InvalidRequest;
            return "no ad unit id";
        }
        return nullptr;
    }
};

namespace {

// Turns each network answer into a queue task. Its pointer to the core is weak because the core
// owns the network and the network keeps the sink; a strong one would close a cycle and the core
// would never be freed.
class QueueSink : public AdSink {
  public:
    QueueSink(std::weak_ptr<AdCore> core, std::shared_ptr<CallbackQueue> queue)
        : core_(std::move(core)), queue_(std::move(queue)) {}

    void Initialized() override {
        Post([](AdCore& c) { c.OnInitialized(); });
    }
    void BannerLoaded(AdId id) override {
        Post([id](AdCore& c) { c.OnBanner(id, nullptr); });
    }
    void BannerFailed(AdId id, AdError error) override {
        Post([id, error](AdCore& c) { c.OnBanner(id, &error); });
    }
    void InterstitialLoaded(AdId id) override {
        Post([id](AdCore& c) { c.OnInterstitialLoad(id, nullptr); });
    }
    void InterstitialFailed(AdId id, AdError error) override {
        Post([id, error](AdCore& c) { c.OnInterstitialLoad(id, &error); });
    }
    void Opened(AdId id) override {
        Post([id](AdCore& c) { c.OnFullScreen(id, true); });
    }
    void Closed(AdId id) override {
        Post([id](AdCore& c) { c.OnFullScreen(id, false); });
    }

  private:
    // Any thread: only the queue's lock and the weak pointer's atomics are touched.
    void Post(std::function<void(AdCore&)> fn) {
        // The weak pointer is locked inside the task, not here, so a network's thread never holds
        // the last reference and never runs the core's destructor.
        queue_->Post([core = core_, fn = std::move(fn)] {
            if (auto c = core.lock()) fn(*c);
        });
    }

    std::weak_ptr<AdCore> core_;
    std::shared_ptr<CallbackQueue> queue_;
};

// Stands in when the app set no network: initialises, never fills.
class UnfilledNetwork : public AdNetwork {
  public:
    void Attach(std::shared_ptr<AdSink> sink) override { sink_ = std::move(sink); }
    void Initialize() override { sink_->Initialized(); }
    void LoadBanner(AdId id, const BannerSetup&, const AdRequest&) override {
        // Answering inside the call is fine, since the sink only posts and the handler waits for a
        // drain.
        sink_->BannerFailed(id, {AdErrorCode::NoFill, "no ad network"});
    }
    void ShowBanner(AdId) override {}
    void HideBanner(AdId) override {}
    void DestroyBanner(AdId) override {}
    void LoadInterstitial(AdId id, const std::string&, const AdRequest&) override {
        sink_->InterstitialFailed(id, {AdErrorCode::NoFill, "no ad network"});
    }
    void ShowInterstitial(AdId) override {}
    void DestroyInterstitial(AdId) override {}

  private:
    std::shared_ptr<AdSink> sink_;
};

}  // namespace
}  // namespace detail

// ---------------------------------------------------------------- banner

BannerView::BannerView(std::shared_ptr<detail::AdCore> core, AdId id, BannerSetup setup)
    : core_(std::move(core)), id_(id), setup_(std::move(setup)) {
    core_->banners[id_] = this;
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::Load(const AdRequest& request) {
    if (destroyed_) return;
    // A reload makes IsLoaded false again until the new answer arrives.
    loaded_ = false;
    AdErrorCode code{};
    if (const char* fault = detail::AdCore::Fault(setup_.unitId, request, code)) {
        // Captures the id, not the view, which may be gone by the time the queue drains.
        const AdId id = id_;
        core_->Refuse([id](detail::AdCore& c, const AdError& e) { c.OnBanner(id, &e); },
                      {code, fault});
        return;
    }
    core_->network->LoadBanner(id_, setup_, request);
}

void BannerView::Show() {
    // Only changes of state reach the network: Show, Show, Hide sends one ShowBanner and one
    // HideBanner.
    if (destroyed_ || shown_) return;
    shown_ = true;
    core_->network->ShowBanner(id_);
}

void BannerView::Hide() {
    if (destroyed_ || !shown_) return;
    shown_ = false;
    core_->network->HideBanner(id_);
}

void BannerView::Destroy() {
    if (destroyed_) return;
    // Set first, so a later call, such as the one from the destructor, returns at once and the
    // network is told only once.
    destroyed_ = true;
    loaded_ = shown_ = false;
    onLoaded = nullptr;
    onLoadFailed = nullptr;
    // Answers still queued for this id now find no view. Ids only count up, so a late answer can't
    // reach a newer banner.
    core_->banners.erase(id_);
    core_->network->DestroyBanner(id_);
}

// ---------------------------------------------------------------- interstitial

InterstitialAd::InterstitialAd(std::shared_ptr<detail::AdCore> core, AdId id)
    : core_(std::move(core)), id_(id) {
    core_->interstitials[id_] = this;
}

InterstitialAd::~InterstitialAd() {
    Destroy();
}

void InterstitialAd::Show() {
    if (!CanShow()) return;
    // Never reset, so each loaded ad shows at most once; another showing needs a new
    // LoadInterstitial.
    shown_ = true;
    core_->network->ShowInterstitial(id_);
}

void InterstitialAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    onOpened = nullptr;
    onClosed = nullptr;
    core_->interstitials.erase(id_);
    core_->network->DestroyInterstitial(id_);
}

// ---------------------------------------------------------------- sdk

AdSdk::AdSdk(std::shared_ptr<CallbackQueue> queue, std::shared_ptr<AdNetwork> network)
    : core_(std::make_shared<detail::AdCore>()) {
    // The queue must be in place before the sink is built from it, and Attach has to be the
    // network's first call.
    core_->queue = std::move(queue);
    core_->network = network ? std::move(network) : std::make_shared<detail::UnfilledNetwork>();
    core_->network->Attach(std::make_shared<detail::QueueSink>(core_, core_->queue));
}

// Releases only the SDK's own reference; handles still alive keep the core and its network until
// the last of them goes.
AdSdk::~AdSdk() = default;

void AdSdk::Initialize(std::function<void()> done) {
    if (core_->initialized) {
        // Even when initialisation is over, done goes through the queue, so callers never see it
        // run inside Initialize.
        core_->Queue([done](detail::AdCore&) {
            if (done) done();
        });
        return;
    }
    core_->initWaiters.push_back(std::move(done));
    // Callers that arrive before the answer just join the list: three early calls start the
    // network once and run three waiters, in call order.
    if (core_->initStarted) return;
    core_->initStarted = true;
    core_->network->Initialize();
}

bool AdSdk::IsInitialized() const {
    return core_->initialized;
}

std::shared_ptr<BannerView> AdSdk::CreateBanner(const std::string& unitId, BannerSize size,
                                                BannerPosition position) {
    // Banners and interstitials draw from the same counter, so an id is unique across both kinds.
    return std::shared_ptr<BannerView>(
        new BannerView(core_, core_->nextId++, BannerSetup{unitId, size, position}));
}

void AdSdk::LoadInterstitial(const std::string& unitId, const AdRequest& request,
                             InterstitialLoaded done) {
    const AdId id = core_->nextId++;
    // Stored before the check, because a refusal is delivered through OnInterstitialLoad as well
    // and needs to find the callback there.
    core_->pendingLoads[id] = std::move(done);
    AdErrorCode code{};
    if (const char* fault = detail::AdCore::Fault(unitId, request, code)) {
        core_->Refuse([id](detail::AdCore& c, const AdError& e) { c.OnInterstitialLoad(id, &e); },
                      {code, fault});
        return;
    }
    core_->network->LoadInterstitial(id, unitId, request);
}

void AdSdk::Update(double now) {
    core_->network->Update(now);
}

}  // namespace engine
