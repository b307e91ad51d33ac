/*
 * Enters the script types in the engine's registry, each under a text equal to its class name.
 * BannerScript is left out: it is a shared base without a Reflect of its own, and its two derived
 * types are registered instead.
 */
#include "ads/register.h"

#include "ads/accept_ads.h"
#include "ads/ads_ok.h"
#include "ads/connexion_control.h"
#include "ads/new_ad_banners.h"
#include "ads/new_ad_manager.h"
#include "ads/new_ads_control.h"
#include "ads/play_pop_anim.h"
#include "engine/reflect.h"

void RegisterAdsScripts() {
    auto& registry = engine::Registry::Get();
    registry.Register<ADS_OK>("ADS_OK");
    registry.Register<AcceptAds>("AcceptAds");
    registry.Register<ConnexionControl>("ConnexionControl");
    registry.Register<PlayPopAnim>("PlayPopAnim");
    registry.Register<NewAdsControl>("NewAdsControl");
    registry.Register<NewAdManager>("NewAdManager");
    registry.Register<NewAdBanners>("NewAdBanners");
}
