#pragma once
// The ad SDK scripts talk to: initialise, banner views and interstitials.
// Everything here is main-thread only. Whatever thread a network answers on,
// the handlers below run on the main thread, in the frame step that drains the
// world's callback queue, never inside the call that started the work.
//
// A handle that is destroyed (Destroy, or its last owner letting go) answers
// CanShow false, forgets its handlers and raises nothing more.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ads/ad_types.h"

namespace engine {

class CallbackQueue;

namespace detail {
struct AdCore;
}

class BannerView {
  public:
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Asks the network for an ad; onLoaded or onLoadFailed follows.
    void Load(const AdRequest& request);
    // Shows a loaded banner (a banner shown before it loads appears when it does).
    void Show();
    void Hide();
    void Destroy();
    bool IsLoaded() const { return loaded_; }
    bool IsShown() const { return shown_; }
    bool IsDestroyed() const { return destroyed_; }
    AdId Id() const { return id_; }
    const BannerSetup& Setup() const { return setup_; }

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;

  private:
    friend class AdSdk;
    friend struct detail::AdCore;
    BannerView(std::shared_ptr<detail::AdCore> core, AdId id, BannerSetup setup);

    std::shared_ptr<detail::AdCore> core_;
    AdId id_ = 0;
    BannerSetup setup_;
    bool loaded_ = false, shown_ = false, destroyed_ = false;
};

class InterstitialAd {
  public:
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // True while the loaded ad can still be shown: not shown yet, not destroyed.
    bool CanShow() const { return !shown_ && !destroyed_; }
    // Opens the full-screen ad when CanShow; onOpened, then onClosed follow.
    void Show();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    AdId Id() const { return id_; }

    std::function<void()> onOpened;
    std::function<void()> onClosed;

  private:
    friend class AdSdk;
    friend struct detail::AdCore;
    InterstitialAd(std::shared_ptr<detail::AdCore> core, AdId id);

    std::shared_ptr<detail::AdCore> core_;
    AdId id_ = 0;
    bool shown_ = false, destroyed_ = false;
};

// The ad, or null with the error, once an interstitial load has finished.
using InterstitialLoaded =
    std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;

class AdSdk {
  public:
    // Answers are queued on the queue; without a network every load fails
    // with "no fill".
    explicit AdSdk(std::shared_ptr<CallbackQueue> queue,
                   std::shared_ptr<AdNetwork> network = nullptr);
    ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // The build's unit ids, handed over by the app.
    void SetUnits(AdUnits units) { units_ = std::move(units); }
    const AdUnits& Units() const { return units_; }

    // Starts the network once; done runs once initialisation finished (at once
    // in the next drain when it already has).
    void Initialize(std::function<void()> done);
    bool IsInitialized() const;

    // A banner view for the unit; nothing is requested until Load.
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position);
    // Loads an interstitial in advance; done gets the ad or an error.
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoaded done);

    // Lets the network's timers follow engine time (the world calls it each frame).
    void Update(double now);

  private:
    std::shared_ptr<detail::AdCore> core_;
    AdUnits units_;
};

}  // namespace engine
