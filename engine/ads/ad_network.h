#pragma once
// What an ad network implements for the SDK (backends in platform/ads). The
// SDK calls a network on the main thread only; a network answers through the
// sink, from any thread, at any later time (or inside the call). The sink
// queues each answer for the main thread, so nothing a network does runs a
// script's handler directly.
#include <memory>
#include <string>

#include "engine/ads/ad_types.h"

namespace engine {

class AdSink {
  public:
    virtual ~AdSink() = default;
    virtual void Initialized() = 0;
    virtual void BannerLoaded(AdId id) = 0;
    virtual void BannerFailed(AdId id, AdError error) = 0;
    virtual void InterstitialLoaded(AdId id) = 0;
    virtual void InterstitialFailed(AdId id, AdError error) = 0;
    virtual void Opened(AdId id) = 0;
    virtual void Closed(AdId id) = 0;
};

struct BannerSetup {
    std::string unitId;
    BannerSize size = BannerSize::SmartBanner;
    BannerPosition position = BannerPosition::Bottom;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    // Called once, before any other call; the sink outlives every answer.
    virtual void Attach(std::shared_ptr<AdSink> sink) = 0;
    virtual void Initialize() = 0;
    // Requests reaching a network always carry the child-safety flags.
    virtual void LoadBanner(AdId id, const BannerSetup& setup, const AdRequest& request) = 0;
    virtual void ShowBanner(AdId id) = 0;
    virtual void HideBanner(AdId id) = 0;
    virtual void DestroyBanner(AdId id) = 0;
    virtual void LoadInterstitial(AdId id, const std::string& unitId, const AdRequest& request) = 0;
    // Opens the full-screen ad; Opened and, once the user closes it, Closed follow.
    virtual void ShowInterstitial(AdId id) = 0;
    virtual void DestroyInterstitial(AdId id) = 0;
    // Each frame, with the engine time, before the queued answers run.
    virtual void Update(double /*now*/) {}
};

}  // namespace engine
