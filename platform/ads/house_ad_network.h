#pragma once
// The app's own ad network: house ads from the bundled creatives, always
// filled, drawn on the engine's overlay layer above every canvas. The banner
// is a non-modal strip at the bottom in the smart-banner height for the
// screen; the interstitial is a modal overlay covering the screen, so nothing
// behind it sees the pointer or keys, and it shows its close button only
// after closeDelay seconds, with a countdown until then. A "more" button
// opens nothing itself: it hands the configured link to the app services,
// whose parental gate guards it.
//
// The SDK's calls only change this network's state; the overlays follow it
// in Update, which the world runs each frame, so nothing here touches the
// world while it is being torn down. Showing the interstitial is the one
// exception: its overlay goes up at once, so not one frame of taps reaches
// the scene behind it.
#include <map>
#include <memory>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/ref.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace platform {

struct HouseAdOptions {
    std::string link;  // where "more" leads
    float closeDelay = 5;
};

class HouseAdNetwork : public engine::AdNetwork {
  public:
    HouseAdNetwork(engine::World& world, HouseAdOptions options);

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

    // --- the drawn parts, once Update has made them (tests, screenshots) ---
    engine::GameObject* BannerView() const;
    engine::GameObject* InterstitialView() const;
    engine::GameObject* CloseButton() const;
    engine::GameObject* Countdown() const;

  private:
    struct Banner {
        engine::BannerSetup setup;
        size_t creative = 0;
        bool loaded = false, shown = false;
    };
    void BuildBanner();
    void BuildInterstitial();
    // Puts the overlays up or takes them down to match the state.
    void Sync();
    void Close();
    void More();
    // The banner to draw: the newest shown and loaded one, or 0.
    engine::AdId VisibleBanner() const;

    engine::World& world_;
    HouseAdOptions options_;
    std::shared_ptr<engine::AdSink> sink_;
    std::map<engine::AdId, Banner> banners_;
    size_t nextCreative_ = 0;
    std::map<engine::AdId, bool> interstitials_;  // loaded, by id
    engine::AdId shown_ = 0;
    double shownAt_ = 0, now_ = 0;

    // The banner's overlay root, made the first time a banner shows and kept.
    engine::Ref<engine::GameObject> bannerLayer_, banner_, bannerTitle_, bannerLine_;
    // The interstitial's overlay root, up only while an interstitial shows.
    engine::Ref<engine::GameObject> interstitialLayer_, interstitial_, close_, countdown_;
};

}  // namespace platform
