/*
 * Holds one banner at a time and drives it by events: creating it starts a load, a loaded event
 * shows it, and a failed load schedules CreateBannerView again. TakeBannerUnit has to run before
 * the first creation, which reads the unit id.
 */
#include "ads/banner_script.h"

#include "engine/world.h"

namespace ads {

void BannerScript::TakeBannerUnit() {
    if (_adUnitId.empty()) _adUnitId = world().ads().Units().banner;
}

void BannerScript::CreateBannerView() {
    // Drops a retry still waiting, so a direct call is not followed by a second replacement.
    CancelInvoke(kCreateBannerView);
    if (_bannerView) DestroyAd();
    _bannerView = world().ads().CreateBanner(_adUnitId, engine::BannerSize::SmartBanner,
                                             engine::BannerPosition::Bottom);
    _bannerView->Load(engine::AdRequest{});
    ListenToAdEvents();
}

void BannerScript::ListenToAdEvents() {
    if (!_bannerView) return;
    const engine::Ref<BannerScript> self(this);
    // Weak because the view owns this handler: a shared pointer would let the view keep itself
    // alive.
    std::weak_ptr<engine::BannerView> view = _bannerView;
    _bannerView->onLoaded = [self, view] {
        RunIfAlive<BannerScript>(self, "OnBannerLoaded", [&](BannerScript& s) {
            s.bannerPause_.Reset();
            if (auto v = view.lock()) v->Show();
        });
    };
    _bannerView->onLoadFailed = [self](const engine::AdError&) {
        RunIfAlive<BannerScript>(self, "OnBannerLoadFailed", [](BannerScript& s) {
            s.CancelInvoke(kCreateBannerView);
            s.Invoke(kCreateBannerView, s.bannerPause_.Next());
        });
    };
}

void BannerScript::DestroyAd() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

}  // namespace ads
