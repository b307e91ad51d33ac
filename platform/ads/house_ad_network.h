#pragma once
// The app's own ad network: house ads from the bundled creatives, always
// filled, drawn by the engine above every canvas. The banner sits at the
// bottom in the smart-banner height for the screen; the interstitial covers
// the screen and shows its close button only after closeDelay seconds, with
// a countdown until then. A "more" button opens nothing itself: it hands the
// configured link to the app services, whose parental gate guards it.
//
// The SDK's calls only change this network's state; the UI objects follow it
// in Update, which the world runs each frame, so nothing here touches the
// world while it is being torn down.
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
    // Above every scene canvas.
    int sortOrder = 30000;
};

class HouseAdNetwork : public engine::AdNetwork {
  public:
    HouseAdNetwork(engine::World& world, HouseAdOptions options);

    void Attach(std::shared_ptr<engine::AdSink> sink) override { sink_ = std::move(sink); }
    void Initialize() override;
    void LoadBanner(engine::AdId id, const engine::BannerSpec& spec,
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
        engine::BannerSpec spec;
        size_t creative = 0;
        bool loaded = false, shown = false;
    };
    void Build();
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

    engine::Ref<engine::GameObject> layer_, banner_, bannerTitle_, bannerLine_;
    engine::Ref<engine::GameObject> interstitial_, close_, countdown_;
};

}  // namespace platform
