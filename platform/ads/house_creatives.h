#pragma once
// The house ads bundled with the app: banner cards for its lessons and one
// full-screen card. Plain data, drawn by HouseAdNetwork with the engine's UI.
#include <cstddef>

#include "engine/math.h"

namespace platform {

struct HouseCreative {
    const char* title;
    const char* line;
    engine::Color background;
    engine::Color ink;
};

// Banner cards, one per lesson; successive banners take the next one.
const HouseCreative& HouseBanner(size_t index);
size_t HouseBannerCount();
// The full-screen card.
const HouseCreative& HouseInterstitial();

}  // namespace platform
