#pragma once
// The ad manager of the menu scenes: keeps the screen awake, shows the bottom
// banner, loads an interstitial in advance and shows it from
// DisplayInterstitial once every third start, with the scene's sounds muted
// while it is up. Its object runs only when the device is online.
#include <array>
#include <memory>
#include <string>

#include "ads/banner_script.h"
#include "engine/audio/audio_source.h"

class NewAdManager : public ads::BannerScript {
  public:
    static void Reflect(engine::TypeBuilder<NewAdManager>& type);

    void OnFirstFrame() override;

    // Ends with a fade panel: the ad's, as a due and ready interstitial
    // starts, else the normal one.
    void DisplayInterstitial();
    // Drops a held interstitial and loads a new one.
    void LoadInterstitialAd();
    void RegisterEventHandlers(const std::shared_ptr<engine::InterstitialAd>& ad);
    void Sound_OFF();
    void Sound_ON();

    std::array<engine::Ref<engine::AudioSource>, 6> Source;  // optional, muted around the ad
    std::array<engine::Ref<engine::AudioSource>, 3> AudioS;  // optional, muted, never unmuted
    std::string _adUnitIdInters;  // the build's interstitial unit, filled on first run
    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    engine::Ref<engine::GameObject> Faid_Panel;           // after the ad closes
    engine::Ref<engine::GameObject> Faid_Panel_NORMAL;    // when no ad is shown
    engine::Ref<engine::GameObject> Faid_Panel_ads_clon;  // as the ad starts
    int newpubCounter = 0;

  private:
    void StoreCounter(int value);

    ads::RetryPause interstitialPause_;
};
