#pragma once
// One start of the app for the ad tests: a fresh world on a store that
// survives the start, with the scripted ad network behind the SDK.
#include <array>
#include <memory>

#include "ads/new_ad_manager.h"
#include "engine/ads/ad_sdk.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "platform/ads/scripted_ad_network.h"

namespace adskit {

inline constexpr float kStep = 0.02f;

class Start {
  public:
    explicit Start(std::shared_ptr<engine::MemoryPrefsBackend> store);
    void Step(int frames = 1);
    // Steps until at least that much more engine time has passed.
    void StepSeconds(double seconds);
    int Stored(const char* key) const { return world.prefs().GetInt(key); }

    engine::World world;
    std::shared_ptr<platform::ScriptedAdNetwork> network;
    std::shared_ptr<engine::NullAppServices> services;
};

// The ad manager on its object with its three fade panels (off) and its
// sources, all set.
struct AdManagerScene {
    explicit AdManagerScene(engine::World& world);
    // The fade panels that are on, as names, in field order.
    std::string ActivePanels() const;

    NewAdManager* manager = nullptr;
    engine::GameObject* faidPanel = nullptr;
    engine::GameObject* faidNormal = nullptr;
    engine::GameObject* faidAds = nullptr;
    std::array<engine::AudioSource*, 6> sources{};
    std::array<engine::AudioSource*, 3> audioS{};
};

inline constexpr const char* kBannerUnit = "test-banner-unit";
inline constexpr const char* kInterstitialUnit = "test-interstitial-unit";

}  // namespace adskit
