/*
 * Ties an interstitial to a stored count of starts. The first frame raises the count, creates the
 * banner and starts loading the interstitial; the result either keeps the ad and attaches its
 * handlers or schedules another load. DisplayInterstitial later picks the ad or the normal panel,
 * and closing the ad clears the count, shows Faid_Panel and unmutes Source.
 */
#include "ads/new_ad_manager.h"

#include <string>

#include "ads/ad_keys.h"
#include "engine/world.h"

namespace {
constexpr const char* kLoadInterstitial = "LoadInterstitialAd";

void MuteAll(const auto& sources, bool mute) {
    for (const auto& source : sources)
        if (auto* s = source.TryGet()) s->SetMute(mute);
}
}  // namespace

void NewAdManager::Reflect(engine::TypeBuilder<NewAdManager>& type) {
    // Field names count from 1: Source[0] is "Source1" and Source[5] is "Source6".
    type.Family(&NewAdManager::Source, [](int i) { return "Source" + std::to_string(i + 1); })
        .Family(&NewAdManager::AudioS, [](int i) { return "AudioS" + std::to_string(i + 1); })
        .Field("Faid_Panel", &NewAdManager::Faid_Panel)
        .Field("Faid_Panel_NORMAL", &NewAdManager::Faid_Panel_NORMAL)
        .Field("Faid_Panel_ads_clon", &NewAdManager::Faid_Panel_ads_clon)
        .Operation("DisplayInterstitial", &NewAdManager::DisplayInterstitial)
        .Operation(kLoadInterstitial, &NewAdManager::LoadInterstitialAd)
        .Operation("Sound_OFF", &NewAdManager::Sound_OFF)
        .Operation("Sound_ON", &NewAdManager::Sound_ON);
    ReflectBanner(type);
}

void NewAdManager::OnFirstFrame() {
    world().services().SetKeepAwake(true);
    newpubCounter = world().prefs().GetInt(ads::kCounterKey);
    // Stored counts of 0, 1 and 2 become 1, 2 and 3. At 3 the count stays put, so an interstitial
    // that could not be shown is still due at the next start.
    if (newpubCounter < ads::kInterstitialDue) StoreCounter(newpubCounter + 1);
    TakeBannerUnit();
    if (_adUnitIdInters.empty()) _adUnitIdInters = world().ads().Units().interstitial;
    world().ads().Initialize([] {});
    CreateBannerView();
    LoadInterstitialAd();
}

void NewAdManager::StoreCounter(int value) {
    newpubCounter = value;
    world().prefs().SetInt(ads::kCounterKey, value);
    world().prefs().Save();
}

void NewAdManager::LoadInterstitialAd() {
    // Also cancels a waiting retry when called directly, so two loads do not follow one another.
    CancelInvoke(kLoadInterstitial);
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    const engine::Ref<NewAdManager> self(this);
    world().ads().LoadInterstitial(
        _adUnitIdInters, engine::AdRequest{},
        [self](std::shared_ptr<engine::InterstitialAd> ad, const engine::AdError* error) {
            RunIfAlive<NewAdManager>(self, "OnInterstitialLoaded", [&](NewAdManager& s) {
                // A missing ad counts as a failure even without an error. The field was emptied
                // before the load, so DisplayInterstitial takes the normal branch until a retry
                // succeeds.
                if (!ad || error) {
                    // From a later frame, after a growing pause: see BannerScript.
                    s.Invoke(kLoadInterstitial, s.interstitialPause_.Next());
                    return;
                }
                s.interstitialPause_.Reset();
                s.interstitialAd = ad;
                s.RegisterEventHandlers(ad);
            });
        });
}

void NewAdManager::RegisterEventHandlers(const std::shared_ptr<engine::InterstitialAd>& ad) {
    const engine::Ref<NewAdManager> self(this);
    // The ad owns its handlers, so a shared pointer captured in one would form a cycle and keep
    // the ad from being freed.
    std::weak_ptr<engine::InterstitialAd> weakAd = ad;
    ad->onOpened = [self] {
        RunIfAlive<NewAdManager>(self, "OnAdOpened", [](NewAdManager& s) { s.newpubCounter = 0; });
    };
    ad->onClosed = [self, weakAd] {
        RunIfAlive<NewAdManager>(self, "OnAdClosed", [&](NewAdManager& s) {
            // The field keeps the destroyed ad: later calls in this scene
            // find it unable to show and take the normal branch.
            if (auto held = weakAd.lock()) held->Destroy();
            s.StoreCounter(0);
            s.Faid_Panel->SetActive(true);
            s.Sound_ON();
        });
    };
}

void NewAdManager::DisplayInterstitial() {
    // The pointer is tested first because the field is empty while a load is pending. The count
    // must be exactly 3, so a second call after a shown ad, with the count at 0, takes the normal
    // branch.
    if (interstitialAd && interstitialAd->CanShow() && newpubCounter == ads::kInterstitialDue) {
        MuteAll(AudioS, true);
        Faid_Panel_ads_clon->SetActive(true);
        // Stored before the ad opens, so a run killed during the ad counts anew.
        StoreCounter(0);
        Sound_OFF();
        interstitialAd->Show();
        return;
    }
    // Also reached when an ad is due but not ready; the count is left at 3 for the next start.
    Faid_Panel_NORMAL->SetActive(true);
    Sound_ON();
}

void NewAdManager::Sound_OFF() {
    MuteAll(Source, true);
}

void NewAdManager::Sound_ON() {
    MuteAll(Source, false);
}
